#!/usr/bin/env bash
# Check mode end to end: bot-recorded replays say "match", a replay with one
# claim changed and re-saved says "mismatch", flags shape the report, a
# broken or missing file gives the error line and status 1, and two traced
# runs write the same lines.
set -u
exe="$1"; work="$2"
bot="$(dirname "$exe")/replaybot"
rm -rf "$work"; mkdir -p "$work/user"
. "$(dirname "$0")/../support/script_scratch.sh"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
check() { "$exe" --user-dir "$work/user" -check "$@"; }

"$bot" game.qzr 7 >/dev/null || fail "bot could not record"
out=$(check -tiny game.qzr); status=$?
[ $status -eq 0 ] || fail "status $status"
[ "$(echo "$out" | wc -l)" -eq 3 ] || fail "tiny report is not 3 lines: $out"
echo "$out" | grep -q '^  <result>match</result>$' || fail "no match: $out"

# The same replay by absolute path, with every section.
out=$(check -all "$work/game.qzr")
for tag in '<combos>' '<jumps>' '<keys>' '<sd>' '<claimed_results>' '<actual_results>'; do
    echo "$out" | grep -q "$tag" || fail "-all lacks $tag"
done
out=$(check game.qzr -keys)
echo "$out" | grep -q '<keys>' || fail "-keys lacks keys"
echo "$out" | grep -q '<combos>' && fail "-keys has combos"

# A changed claim, re-saved with a valid checksum: mismatch.
"$bot" --bump-score game.qzr claimed.qzr || fail "could not re-save"
out=$(check -tiny claimed.qzr); status=$?
[ $status -eq 0 ] || fail "re-saved file: status $status"
echo "$out" | grep -q '^  <result>mismatch</result>$' || fail "no mismatch: $out"

# The same change without a new checksum: the file is refused.
cp game.qzr changed.qzr
python3 - "$work/changed.qzr" <<'PY' || fail "could not edit"
import sys, struct
p = sys.argv[1]; b = bytearray(open(p, 'rb').read())
struct.pack_into('<i', b, 74, struct.unpack_from('<i', b, 74)[0] + 1)
open(p, 'wb').write(b)
PY
out=$(check -tiny changed.qzr); status=$?
[ $status -eq 1 ] || fail "a tampered file loaded (status $status)"
echo "$out" | grep -q '^<qzrcheck_results status="error">changed.qzr</qzrcheck_results>$' || fail "error line: $out"

# Missing file, and no file at all: error line, status 1, nothing logged.
out=$(check -tiny "$work/sub/none.qzr"); status=$?
[ $status -eq 1 ] || fail "missing file: status $status"
[ "$out" = '<qzrcheck_results status="error">none.qzr</qzrcheck_results>' ] || fail "missing: $out"
out=$(check -tiny); [ $? -eq 1 ] || fail "no file: wrong status"
[ "$(wc -l < "$work/user/log.txt")" -eq 2 ] || fail "check mode wrote log lines"

# Traced twice: the same lines.
SKYHOP_TRACE_VERBOSE=1 "$exe" --user-dir "$work/user" --sim-trace "$work/t1.txt" -check -tiny game.qzr >/dev/null
SKYHOP_TRACE_VERBOSE=1 "$exe" --user-dir "$work/user" --sim-trace "$work/t2.txt" -check -tiny game.qzr >/dev/null
cmp -s t1.txt t2.txt || fail "trace lines differ"
tail -n 1 t1.txt | grep -q '^play ticks=[0-9]* hash=[0-9a-f]\{16\} level=[0-9]* score=[0-9]*$' || fail "final trace line"
echo "ok"
