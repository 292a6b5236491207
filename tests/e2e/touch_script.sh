#!/usr/bin/env bash
# Finger entries of a key script, end to end through the platform harness:
# pushed onto SDL's queue at their times in a headless run, they press the
# menu buttons as keys, and during gameplay give the zones', the jump's and
# the pause button's control bits, on the same ticks in every run.
set -u
exe="$1"; work="$2"
harness="$(dirname "$exe")/skyhop_plat_harness"
rm -rf "$work"; mkdir -p "$work"
. "$(dirname "$0")/../support/script_scratch.sh"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$harness" ] || fail "no harness at $harness"
run() { timeout -k 5 60 "$harness" --headless --user-dir "$work/u" "$@" 2>/dev/null; }

# Menus: OK held for 60 ms, then a 20 ms tap on back, which is held for
# 30 ms like any key.
run --keys "100t0+0.915/0.83,160t0-,200t1+0.955/0.08,220t1-" --exit-after-ticks 20 >"$work/menu" \
    || fail "menu run"
cat >"$work/want_menu" <<'TXT'
tick 5 key 67 down
tick 5 buffer 17165
tick 8 key 67 up
tick 10 key 59 down
tick 10 buffer 15131
tick 12 key 59 up
simulation ticks 20
TXT
diff "$work/want_menu" "$work/menu" || fail "menu buttons"

# Gameplay: a 5 ms jump tap still gives fire for a tick, a left-zone
# finger slides into the right zone, the pause button pauses once, and a
# finger in the middle does nothing.
script="100t0+0.9/0.74,105t0-,200t1+0.05/0.74,300t1=0.2/0.74,400t1-,500t2+0.955/0.08,520t2-,600t3+0.5/0.5"
run --gameplay --keys "$script" --exit-after-ticks 40 >"$work/game1" || fail "gameplay run"
cat >"$work/want_game" <<'TXT'
tick 5 touch 16
tick 7 touch 0
tick 10 touch 1
tick 15 touch 2
tick 20 touch 0
tick 25 touch 64
tick 26 touch 0
simulation ticks 40
TXT
diff "$work/want_game" "$work/game1" || fail "gameplay controls"
printf '%s\n' "${script//,/$'\n'}" >"$work/script.txt"
run --gameplay --keys "$work/script.txt" --exit-after-ticks 40 >"$work/game2" || fail "second gameplay run"
cmp -s "$work/game1" "$work/game2" || fail "a script file gave another run: $(diff "$work/game1" "$work/game2")"
echo ok
