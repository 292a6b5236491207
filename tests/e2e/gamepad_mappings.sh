#!/usr/bin/env bash
# Gamepad mappings at start-up: "gamecontrollerdb.txt" in the user folder,
# then the file of --gamepad-mappings. The log says what each file gave;
# a bad line is logged with its number and skipped, lines for other
# systems are left out, a file over 1 MB is refused unread, and a named
# file that is not there is logged. (That a mapping makes a pad usable is
# shown with a virtual joystick in tests/platform/input_test.cpp.)
set -u
. "$(dirname "$0")/../support/game_script.sh"
run() { timeout -k 5 120 "$exe" --headless --data "$build" --exit-after-ms 5000 "$@" >/dev/null 2>"$work/err"; }
guid() { printf '030000005e0400000000000000%06d' "$1"; }

user="$work/user"
mkdir -p "$user"
{
    echo "# pads of this machine"
    echo "$(guid 1),Pad One,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,"
    echo "$(guid 2),Pad Two,a:b1,b:b0,platform:Windows,"
    echo "not-a-guid,Pad Three,a:b0,platform:Linux,"
    echo "$(guid 4),Pad Four,a:b0,b:b1,"
} >"$user/gamecontrollerdb.txt"
printf '%s,Named Pad,a:b2,\n%s,Named Pad,x\n' "$(guid 5)" "$(guid 6)" >"$work/named.txt"
run --user-dir "$user" --gamepad-mappings "$work/named.txt" || fail "run: $(cat "$work/err")"
lines_in_order "$user/log.txt" 'Installing joystick/gamepad' \
    " gamepad mappings: $user/gamecontrollerdb.txt line 4 skipped: no GUID of 32 hexadecimal digits" \
    " gamepad mappings: $user/gamecontrollerdb.txt: 2 added, 1 for other systems, 1 bad lines skipped" \
    " gamepad mappings: $work/named.txt line 2 skipped: 'x' is not name:value" \
    " gamepad mappings: $work/named.txt: 1 added, 0 for other systems, 1 bad lines skipped" \
    'Reserving memory' || fail "log: $(grep -A8 'Installing joystick' "$user/log.txt")"

# Over 1 MB: refused unread; a named file that is missing: logged; without
# any file nothing is said.
python3 -c "import sys; open(sys.argv[1], 'w').write('#' * (1024 * 1024) + '\n')" "$work/big.txt"
run --user-dir "$work/u2" --gamepad-mappings "$work/big.txt" || fail "big run: $(cat "$work/err")"
grep -qxF " gamepad mappings: $work/big.txt is larger than 1 MB, not read" "$work/u2/log.txt" ||
    fail "big file: $(grep 'gamepad mappings' "$work/u2/log.txt")"
run --user-dir "$work/u3" --gamepad-mappings "$work/none.txt" || fail "missing run: $(cat "$work/err")"
grep -qxF " gamepad mappings: $work/none.txt not found" "$work/u3/log.txt" ||
    fail "missing file: $(grep 'gamepad mappings' "$work/u3/log.txt")"
run --user-dir "$work/u4" || fail "plain run: $(cat "$work/err")"
grep -q 'gamepad mappings' "$work/u4/log.txt" && fail "mappings logged without a file"
echo "ok"
