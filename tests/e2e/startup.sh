#!/usr/bin/env bash
# Start-up and shutdown end to end on the generated data set: a first start
# logs its steps in order, shows the loader with its bar and the welcome
# wait, and ends cleanly with "hopper.cfg" and the "guest" profile written;
# a second start counts on; a key ends the welcome wait early; an unreadable
# "hopper.cfg" is kept aside instead of being overwritten.
set -u
. "$(dirname "$0")/../support/game_script.sh"
run() { timeout -k 5 120 "$exe" --headless --data "$build" "$@"; }

# The lines of the log that come in this order on a first start (others,
# such as the characters found, may come between them).
cat >"$work/want_first" <<'TXT'
INIT GAME
Creating hiscore tables
Initiating controls
Loading config file
 *** failed
Resetting to default config
Game started 1 times
Setting windowed mode 640x480
Loading loader
Putting QBT Logo on screen
Setting focus modes
Setting focus callbacks
Installing timers
Installing keyboard
Installing sound
Installing joystick/gamepad
Reserving memory
Loading data
Initiating player
Checking profile directory
  does not exist, trying to create
Checking available profiles
Loading profile
 loading 'guest'
 profile not found 'guest'
 trying to load default profile 'guest'
 profile not found 'guest'
 created profile 'guest'
Checking available characters
Loading SFX
 loading sounds
 sfx15.dat loaded
Getting sounds from data file
Releasing ogg datafile.
Setting menu values
Cleaning up
Welcome to Sky Hopper
MAIN MENU LOOP
UNINIT
Saving config
  saving config and scores
Saving profile 'guest'
Freeing sound memory
Freeing custom character memory
Unloading datafile
Free buffer memory
Free highscore tables
Free player
Exiting Allegro
Done...
TXT
# Pixel checks on a captured PNG: "x,y=r,g,b" or "x,y!=r,g,b" ... ; also "band" checks the
# status band under the bar (rows 420-430 white and grey only, grey within
# the centred text).
pixels() {
    python3 - "$support" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv.pop(1))
from png_read import load
path = sys.argv[1]
w, h, px = load(path)
ok = True
for check in sys.argv[2:]:
    if check == 'band':
        seen = {px(x, y) for x in range(640) for y in range(420, 431)}
        grey = [x for x in range(640) for y in range(420, 431) if px(x, y) != (255, 255, 255)]
        if not seen <= {(255, 255, 255), (150, 150, 150)} or not grey or min(grey) < 236 or max(grey) > 403:
            print("%s: status band wrong: %s" % (path, sorted(seen))); ok = False
        continue
    negated = '!=' in check
    where, colour = check.split('!=' if negated else '=')
    x, y = map(int, where.split(',')); want = tuple(map(int, colour.split(',')))
    if (px(x, y) == want) == negated:
        print("%s: pixel %d,%d is %s, %s %s" % (path, x, y, px(x, y), "yet must not be" if negated else "not", want))
        ok = False
sys.exit(0 if ok else 1)
PY
}

# First start: the loader shows with its bar and the welcome line until the
# welcome wait ends (150 counts of 20 ms), then the run ends cleanly.
user="$work/first"
run --user-dir "$user" --exit-after-ms 5000 --capture "$work/cap1" --capture-ms 500,2900,4000 \
    >"$work/out1" 2>"$work/err1"
status=$?
[ $status -eq 0 ] || fail "first start: status $status: $(cat "$work/err1")"
mapfile -t want_first <"$work/want_first"
lines_in_order "$user/log.txt" "${want_first[@]}" || fail "first start log: $(cat "$user/log.txt")"
[ "$(tail -n 1 "$user/log.txt")" = "Done..." ] || fail "log does not end with Done..."
grep -q 'Failed' "$user/log.txt" && fail "a failure was logged"
[ -s "$user/hopper.cfg" ] || fail "no hopper.cfg written"
[ -s "$user/profiles/guest/guest.qzp" ] || fail "no guest profile written"
[ "$(stat -c %s "$user/profiles/guest/guest.qzp")" -eq 1396 ] || fail "guest profile has the wrong size"
# At 500 ms the bar is part way (its ends still outline only); at 2900 ms
# the welcome wait still shows the full bar; at 4000 ms the loader is gone
# (the main menu shows).
pixels "$work/cap1/frame_00_500ms.png" 320,405=100,100,100 108,405=150,150,150 band ||
    fail "loader picture at 500 ms"
pixels "$work/cap1/frame_01_2900ms.png" 320,405=100,100,100 108,405=100,100,100 10,10=255,255,255 band ||
    fail "loader picture at 2900 ms"
pixels "$work/cap1/frame_02_4000ms.png" 10,10!=255,255,255 108,405!=100,100,100 ||
    fail "the welcome wait outlasted 150 counts"

# Second start on the same folder: the configuration is read, not reset.
run --user-dir "$user" --exit-after-ms 5000 >/dev/null 2>&1 || fail "second start failed"
grep -q '^Game started 2 times$' "$user/log.txt" || fail "start counter did not count on"
grep -q 'Resetting to default config' "$user/log.txt" && fail "second start reset the config"
grep -q "^ loading 'guest'$" "$user/log.txt" || fail "guest not loaded"
grep -q "created profile" "$user/log.txt" && fail "guest created again"

# A profile file named on the command line becomes the current profile; a
# file that is neither replay nor profile is refused with status 1.
run --user-dir "$user" --exit-after-ms 5000 "$user/profiles/guest/guest.qzp" >/dev/null 2>&1 ||
    fail "profile file start failed"
grep -q '^Setting last profile$' "$user/log.txt" || fail "profile file not taken"
printf 'neither' >"$work/other.qzp"
run --user-dir "$user" --exit-after-ms 5000 "$work/other.qzp" >/dev/null 2>"$work/err_other"
[ $? -eq 1 ] || fail "unknown file accepted"
grep -q 'other.qzp' "$work/err_other" && grep -q 'is not a valid Sky Hopper profile.' "$work/err_other" ||
    fail "unknown file message: $(cat "$work/err_other")"
grep -q 'Failed to initialize the game' "$work/err_other" && fail "generic message after a refused file"

# A key ends the welcome wait at once: the loader is gone soon after it.
run --user-dir "$work/key" --exit-after-ms 5000 --keys "1000+75,1100-75" \
    --capture "$work/cap2" --capture-ms 500,2000 >/dev/null 2>&1 || fail "key run failed"
[ -e "$work/cap2/frame_00_500ms.png" ] || fail "no loader capture before the key"
pixels "$work/cap2/frame_01_2000ms.png" 10,10!=255,255,255 108,405!=100,100,100 ||
    fail "the welcome wait ignored the key"
[ "$(tail -n 1 "$work/key/log.txt")" = "Done..." ] || fail "key run did not end cleanly"

# An unreadable hopper.cfg is kept aside before the defaults are saved.
mkdir -p "$work/bad"
printf 'not a packed file at all' >"$work/bad/hopper.cfg"
run --user-dir "$work/bad" --exit-after-ms 5000 >/dev/null 2>&1 || fail "bad config run failed"
[ "$(cat "$work/bad/hopper.cfg.bad")" = "not a packed file at all" ] || fail "unreadable config not kept aside"
grep -q 'Resetting to default config' "$work/bad/log.txt" || fail "bad config not reset"
[ -s "$work/bad/hopper.cfg" ] || fail "no new hopper.cfg"
echo "ok"
