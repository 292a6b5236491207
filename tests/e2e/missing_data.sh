#!/usr/bin/env bash
# Without game data the program says so and ends with status 1; check mode
# needs no game data. Runs a copy of the program from an empty folder so that
# no data set beside the build is found.
set -u
exe="$1"; work="$2"
rm -rf "$work"; mkdir -p "$work/bin" "$work/cwd" "$work/user"
. "$(dirname "$0")/../support/script_scratch.sh"
cp "$exe" "$work/bin/skyhopper"
cd "$work/cwd"
fail() { echo "FAIL: $*"; exit 1; }

unset SKYHOP_DATA_DIR
"$work/bin/skyhopper" --headless --data "$work/nonexistent" --user-dir "$work/user" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "missing data: status $status"
grep -q '^Sky Hopper: The Sky Hopper game data was not found.$' "$work/err" || fail "no missing-data message: $(cat "$work/err")"
grep -q -- '--data "<your Sky Hopper folder>"' "$work/err" || fail "message lacks the --data hint"
[ ! -s "$work/out" ] || fail "unexpected standard output"
[ ! -e "$work/user/log.txt" ] || fail "the game main ran without data"

# SKYHOP_HEADLESS with any value, even empty, makes the run headless.
SKYHOP_HEADLESS= "$work/bin/skyhopper" --user-dir "$work/user" >/dev/null 2>"$work/err2"
[ $? -eq 1 ] || fail "SKYHOP_HEADLESS run: wrong status"
grep -q 'game data was not found' "$work/err2" || fail "SKYHOP_HEADLESS run did not report missing data"

# Check mode skips the data check: the game main writes its log header.
"$work/bin/skyhopper" -check "$work/none.qzr" --user-dir "$work/user" >/dev/null 2>"$work/err3"
grep -q 'game data was not found' "$work/err3" && fail "check mode looked for game data"
head -n 1 "$work/user/log.txt" | grep -q '^Sky Hopper v1.5.1 - log file$' || fail "no log header in check mode"
echo "ok"
