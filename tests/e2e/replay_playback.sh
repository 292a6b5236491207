#!/usr/bin/env bash
# A replay named on the command line plays back with drawing, sound and
# waiting after the start-up: its trace equals the one of check mode (one
# simulation whatever the mode), the run ends cleanly, and F1 during the
# playback saves one screenshot as an RGB PNG.
set -u
. "$(dirname "$0")/../support/game_script.sh"
bot="$build/replaybot"
"$bot" game.qzr 7 >/dev/null || fail "bot could not record"

SKYHOP_TRACE_VERBOSE=1 "$exe" --user-dir "$work/check" --sim-trace "$work/check.txt" -check -tiny game.qzr \
    >/dev/null || fail "check mode failed"
# F1 held from 5.0 s to 5.1 s of the virtual clock, inside the playback.
SKYHOP_TRACE_VERBOSE=1 timeout -k 5 300 "$exe" --headless --data "$build" --user-dir "$work/user" \
    --sim-trace "$work/play.txt" --keys "5000+47,5100-47" --exit-after-ms 600000 game.qzr \
    >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "playback: status $status: $(cat "$work/err")"
cmp -s "$work/check.txt" "$work/play.txt" || fail "playback trace differs from check mode"
grep -q '^Running replay.$' "$work/user/log.txt" || fail "replay not run"
grep -q '^  replay ended after death$' "$work/user/log.txt" || fail "replay did not play to its end"
grep -q '^ freeing custom data$' "$work/user/log.txt" || fail "character not released"
[ "$(tail -n 1 "$work/user/log.txt")" = "Done..." ] || fail "no clean end"
shots=("$work"/user/screenshots/skyhopper_*.png)
[ ${#shots[@]} -eq 1 ] && [ "$(basename "${shots[0]}")" = "skyhopper_0000.png" ] || fail "screenshots: ${shots[*]}"
python3 - "${shots[0]}" <<'PY' || fail "screenshot is not a 640x480 RGB PNG"
import struct, sys
b = open(sys.argv[1], 'rb').read()
w, h, depth, colour = struct.unpack('>IIBB', b[16:26])
sys.exit(0 if b[:8] == b'\x89PNG\r\n\x1a\n' and (w, h, colour) == (640, 480, 2) else 1)
PY
echo "ok"
