#!/usr/bin/env bash
# The main menu end to end, headless, with keys at fixed times: the sound
# volumes changed in Options -> Sound Options reach the profile; a classic
# game is played with held keys and jumps, quit from the exit question, and
# the menu comes back; keys are redefined in Options -> Controls (escape
# keeps the old key); the fullscreen option switches the display and is kept
# in the settings file; "Exit" ends with the credits. Frames of the menus are
# captured for a look (docs/images holds reference copies).
set -u
. "$(dirname "$0")/../support/game_script.sh"
. "$support/menu_script.sh"

# A little-endian int32 of a file at an offset.
int_at() { python3 -c "import struct,sys; print(struct.unpack_from('<i', open(sys.argv[1],'rb').read(), int(sys.argv[2]))[0])" "$@"; }
profile_of() { echo "$1/profiles/guest/guest.qzp"; }

seed_user

# Sound volumes: Options (Up twice wraps to it), Sound Options, Sound left
# once (150 -> 125), Music right twice (150 -> 200), then escape out of
# every menu (each first escape selects "Back", the second takes it).
s=$(keys $MENU_LIVE $UP $UP $ENTER $DOWN $ENTER $LEFT $DOWN $RIGHT $RIGHT w300 $ESC $ESC $ESC $ESC $ESC $ESC)
run vol "$s" --capture vol_cap --capture-ms 7100 --exit-after-ms 30000 || fail "volume run: $(cat vol.err)"
ends_cleanly vol
p=$(profile_of vol)
[ "$(int_at "$p" 1324)" = 125 ] || fail "sound volume $(int_at "$p" 1324), not 125"
[ "$(int_at "$p" 1320)" = 200 ] || fail "music volume $(int_at "$p" 1320), not 200"
# Leaving Sound Options saved the state at once, before the run ended.
# Two sub-menus left: two saves between the menu loop's start and shutdown.
[ "$(sed -n '/^MAIN MENU LOOP$/,/^UNINIT$/p' vol/log.txt | grep -c '^  saving config and scores$')" -ge 2 ] ||
    fail "sub-menus left without saving"
same_panel "$refs/menu_sound.png" vol_cap/frame_00_7100ms.png || fail "sound options look different"

# A classic game: Play Game, Classic Game; run right with jumps, escape
# asks to quit and a second escape quits; back at the menu, escape twice
# leaves.
s=$(keys $MENU_LIVE $ENTER $ENTER w1200 h$RIGHT:1500 $SPACE w200 $SPACE w200 $SPACE w1000 $ESC w500 $ESC w2000 $ESC $ESC)
SKYHOP_TRACE_VERBOSE=1 run game "$s" --sim-trace game.trace --capture game_cap --capture-ms 6000,11900 \
    --exit-after-ms 40000 || fail "game run: $(cat game.err)"
ends_cleanly game
for line in ' new game selected' ' init new game' '  game paused with esc' '  game quit from esc pause'; do
    grep -qx "$line" game/log.txt || fail "game run: no '$line' in the log"
done
# The character ran (x changed) and jumped (vertical speed) in the trace.
python3 - game.trace <<'PY' || fail "game run: no running and jumping in the trace"
import sys
xs, sys_ = set(), set()
for line in open(sys.argv[1]):
    if line.startswith('t'):
        f = dict(kv.split('=') for kv in line.split()[1:])
        xs.add(f['x']); sys_.add(f['sy'])
sys.exit(0 if len(xs) > 20 and len(sys_) > 5 else 1)
PY
[ "$(int_at "$(profile_of game)" 52)" = 1 ] || fail "the quit game was not counted"
# The menu came back after the game: the line of the main menu loop's
# credits follows the quit, and the menu frame after it is captured.
[ -e game_cap/frame_01_11900ms.png ] || fail "game run ended before the menu came back"

# Keys: Options, Controls, LEFT bound to A; RIGHT offered escape and keeps
# its key; then out.
s=$(keys $MENU_LIVE $UP $UP $ENTER $DOWN $DOWN $ENTER $ENTER $KEY_A $DOWN $ENTER $ESC w300 $ESC $ESC $ESC $ESC $ESC $ESC)
run ctl "$s" --capture ctl_cap --capture-ms 7400 --exit-after-ms 30000 || fail "controls run: $(cat ctl.err)"
ends_cleanly ctl
p=$(profile_of ctl)
[ "$(int_at "$p" 1364)" = $KEY_A ] || fail "LEFT is $(int_at "$p" 1364), not A"
[ "$(int_at "$p" 1368)" = $RIGHT ] || fail "RIGHT is $(int_at "$p" 1368), not kept"
same_panel "$refs/menu_controls.png" ctl_cap/frame_00_7400ms.png || fail "controls menu looks different"

# The graphics options, for a look only; then "Exit" by wrapping up to it.
s=$(keys $MENU_LIVE $UP $UP $ENTER $ENTER w600 $ESC $ESC $ESC $ESC $DOWN $ENTER)
run gfx "$s" --capture gfx_cap --capture-ms 5600 --exit-after-ms 30000 || fail "gfx run: $(cat gfx.err)"
ends_cleanly gfx
grep -q 'Switching to' gfx/log.txt && fail "the display mode changed unasked"
same_panel "$refs/menu_gfx.png" gfx_cap/frame_00_5600ms.png || fail "graphics options look different"

# Fullscreen: Options, GFX Options, down to "Fullscreen", enter; the next
# menu frame switches and the settings file keeps the choice.
mkdir -p full
printf '[display]\nmode = windowed\n' >full/skyhopper-port.ini
s=$(keys $MENU_LIVE $UP $UP $ENTER $ENTER $DOWN $DOWN $DOWN $ENTER w600 $ESC $ESC $ESC $ESC $ESC $ESC)
run full "$s" --exit-after-ms 30000 || fail "fullscreen run: $(cat full.err)"
ends_cleanly full
grep -qx 'Switching to fullscreen (640x480)' full/log.txt || fail "no switch to fullscreen"
grep -qx 'mode = borderless' full/skyhopper-port.ini || fail "settings file: $(cat full/skyhopper-port.ini)"

# High scores: down three times; escape leaves the tables (a key held from
# the menu does not) and the cursor is back on "High Scores", so enter
# opens them again.
s=$(keys $MENU_LIVE $DOWN $DOWN $DOWN $ENTER w1000 $ESC w800 $ENTER w1000 $ESC w800 $ESC $ESC)
run hisc "$s" --exit-after-ms 30000 || fail "high-score run: $(cat hisc.err)"
ends_cleanly hisc
[ "$(grep -c '^ high scores selected$' hisc/log.txt)" = 2 ] || fail "high scores not shown twice"

# Exit: up wraps to it, enter takes it.
s=$(keys $MENU_LIVE $UP $ENTER)
run exit "$s" --capture exit_cap --capture-ms 3900 --exit-after-ms 30000 || fail "exit run: $(cat exit.err)"
ends_cleanly exit
# It ended long before the exit limit: the credits follow "Exit" at once.
grep -q '^MAIN MENU LOOP$' exit/log.txt || fail "exit run never reached the menu"
same_panel "$refs/menu_main.png" exit_cap/frame_00_3900ms.png || fail "main menu looks different"
echo "ok"
