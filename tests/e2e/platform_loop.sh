#!/usr/bin/env bash
# The platform layer's loop end to end, through the harness program that
# sits beside the game program: the default settings file, key scripts on
# exact ticks, the exit limit, and a captured window frame that equals the
# screen bitmap pixel for pixel.
set -u
exe="$1"; work="$2"
harness="$(dirname "$exe")/skyhop_plat_harness"
fixture="$(cd "$(dirname "$0")/../platform/data" && pwd)/default-settings.ini"
rm -rf "$work"; mkdir -p "$work"
. "$(dirname "$0")/../support/script_scratch.sh"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$harness" ] || fail "no harness at $harness"
run() { timeout -k 5 60 "$harness" "$@"; }

# Windowed (offscreen driver): the default settings file, byte for byte.
run --user-dir "$work/u1" --exit-after-ticks 3 >/dev/null 2>"$work/err1" || fail "windowed run: $(cat "$work/err1")"
cmp -s "$work/u1/skyhopper-port.ini" "$fixture" || fail "default settings file differs"
grep -q '^window 1280x720, drawable 1280x720 pixels' "$work/err1" || fail "no window line: $(cat "$work/err1")"

# Headless: no settings file; the script's keys land on the ticks their
# times give (20 ms per tick), the same on every run; the exit limit holds.
script="0+75,100-75,140+1,160-1,160+28,161-28"
run --headless --user-dir "$work/u2" --keys "$script" --exit-after-ticks 20 >"$work/keys1" 2>/dev/null || fail "headless run"
[ ! -e "$work/u2/skyhopper-port.ini" ] || fail "headless run wrote a settings file"
cat >"$work/want" <<'TXT'
tick 1 key 75 down
tick 1 buffer 19232
tick 5 key 75 up
tick 7 key 1 down
tick 7 buffer 353
tick 8 key 1 up
tick 8 key 28 down
tick 8 buffer 7217
tick 9 key 28 up
simulation ticks 20
TXT
diff "$work/want" "$work/keys1" || fail "scripted keys on the wrong ticks"
printf '0+75\n100-75\n140+1\n160-1\n160+28\n161-28\n' >"$work/script.txt"
run --headless --user-dir "$work/u2" --keys "$work/script.txt" --exit-after-ticks 20 >"$work/keys2" 2>/dev/null || fail "second headless run"
cmp -s "$work/keys1" "$work/keys2" || fail "a script file gave another run: $(diff "$work/keys1" "$work/keys2")"

# The faithful frame of a 640x480 window is the screen bitmap: the window's
# captured frame and the headless capture of the bitmap are the same file.
# The window run goes on well past the capture tick: on a loaded machine the
# scheduler may run a few ticks back to back before the next frame is shown.
run --static --renderer faithful --window 640x480 --user-dir "$work/u3" --capture "$work/win" \
    --capture-ticks 3 --exit-after-ticks 50 >/dev/null 2>"$work/err3" || fail "capture run: $(cat "$work/err3")"
run --static --headless --user-dir "$work/u3" --capture "$work/bmp" --capture-ticks 3 --exit-after-ticks 5 \
    >/dev/null 2>&1 || fail "headless capture run"
[ -s "$work/win/frame_00_tick3.png" ] || fail "no window capture: $(cat "$work/err3")"
grep -q "^captured $work/win/frame_00_tick3.png (640x480)$" "$work/err3" || fail "no capture line"
cmp -s "$work/win/frame_00_tick3.png" "$work/bmp/frame_00_tick3.png" || fail "captured frame differs from the bitmap"

# The same under an X server, when one can be started.
if command -v xvfb-run >/dev/null 2>&1; then
  SDL_VIDEO_DRIVER=x11 timeout -k 5 60 xvfb-run -a -s "-screen 0 1920x1080x24" \
      "$harness" --user-dir "$work/u4" --renderer faithful --exit-after-ticks 10 >/dev/null 2>"$work/err4" \
      || fail "X run: $(cat "$work/err4")"
  grep -q '^window 1280x720, drawable 1280x720 pixels, density 1.00, display 1920x1080 scale 1.00$' "$work/err4" \
      || fail "X window line: $(cat "$work/err4")"
fi
echo ok
