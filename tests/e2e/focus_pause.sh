#!/usr/bin/env bash
# Losing the window's focus during a game opens the game's own pause
# screen: the real program in a window (the offscreen driver, real time),
# the focus taken away and given back by the window system's events, then a
# key resumes. The log has the pause key's lines and the picture is the
# darkened pause screen. The same script on a headless run, or with the
# settings file's "pause_on_focus_loss = off", does not pause; a replay
# being watched plays on.
set -u
. "$(dirname "$0")/../support/game_script.sh"
. "$support/menu_script.sh"
replay="$(cd "$support/../fixtures/replays" && pwd)/bot_seed5.qzr"
# In a window the start takes real time (3.7 s on an idle machine, more
# than 6.5 s on a busy one): the menu is given 12 s before the first key.
START=12000
# Play Game, Classic Game; the focus goes 3 s into the game and comes back
# a second later; a key resumes; escape asks whether to quit. Menus and the
# game read keys once a frame, and a frame of a busy machine can take a
# few tenths of a second: every key is held for 300 ms or more.
script=$(keys $START h$ENTER:300 w300 h$ENTER:300 w3000 f- w1000 f+ w1000 h$SPACE:400 w1000 h$ESC:400)
paused_at=$((START + 4900))  # the focus goes at START + 4300 ms
windowed() {
    local user="$1"; shift
    timeout -k 5 120 "$exe" --data "$build" --user-dir "$user" --renderer faithful --window 640x480 \
        --keys "$script" "$@" >"$user.out" 2>"$user.err"
}
# The darkened picture of the pause screens: every other row is black
# (but where the screen's text is written over it).
darkened() {
    python3 - "$support" "$1" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from png_read import load
w, h, px = load(sys.argv[2])
rows = [y for y in range(0, h, 2) if all(px(x, y) == (0, 0, 0) for x in range(0, w, 3))]
sys.exit(0 if len(rows) >= 0.8 * (h // 2) and w == 640 else 1)
PY
}

seed_user

user_from_seed win
windowed win --capture win_cap --capture-ms $paused_at --exit-after-ms $((START + 10500)) || fail "windowed run: $(tail -5 win.err)"
ends_cleanly win
grep -qx ' new game selected' win/log.txt || fail "windowed run: the game did not start (start-up slower than ${START} ms?)"
lines_in_order win/log.txt ' new game selected' '  game paused with pause key' '  game unpaused' \
    '  game paused with esc' || fail "windowed run: $(cat win/log.txt)"
darkened win_cap/frame_00_${paused_at}ms.png || fail "windowed run: no pause screen at ${paused_at} ms"

# Headless runs are unaffected: the same script plays on until escape.
run headless "$script" --exit-after-ms $((START + 10500)) || fail "headless run: $(cat headless.err)"
ends_cleanly headless
lines_in_order headless/log.txt ' new game selected' '  game paused with esc' || fail "headless run: $(cat headless/log.txt)"
grep -q 'paused with pause key' headless/log.txt && fail "headless run paused on the focus"

# The settings file turns it off.
user_from_seed off
printf '[display]\npause_on_focus_loss = off\n' >off/skyhopper-port.ini
windowed off --exit-after-ms $((START + 10500)) || fail "setting off: $(tail -5 off.err)"
lines_in_order off/log.txt ' new game selected' '  game paused with esc' || fail "setting off: $(cat off/log.txt)"
grep -q 'paused with pause key' off/log.txt && fail "paused with the setting off"

# A replay being watched plays on without the focus: two frames taken
# while the window has none differ.
user_from_seed replay
timeout -k 5 120 "$exe" --data "$build" --user-dir replay --renderer faithful --window 640x480 \
    --keys "${START}f-,$((START + 3000))f+" --capture replay_cap --capture-ms $((START + 1000)),$((START + 2000)) \
    --exit-after-ms $((START + 3000)) "$replay" >replay.out 2>replay.err || fail "replay run: $(tail -5 replay.err)"
grep -qx 'Running replay.' replay/log.txt || fail "replay run: no replay"
grep -q 'paused' replay/log.txt && fail "replay run: the replay paused"
cmp -s replay_cap/frame_00_$((START + 1000))ms.png replay_cap/frame_01_$((START + 2000))ms.png && fail "replay run: the replay stood still"
echo "ok"
