#!/usr/bin/env bash
# Alt+Enter and F11, sent as the window system's key events (headless, so
# the times are exact): in the main menu Alt+Enter switches to fullscreen
# and chooses no menu item; in a game F11 switches back while the game goes
# on. Each switch logs the options menu's line and is kept in the settings
# file, and the next start opens in the mode chosen last.
set -u
. "$(dirname "$0")/../support/game_script.sh"
. "$support/menu_script.sh"
# SDL scancodes of the window system's key events.
K_ALT=226 K_RETURN=40 K_F11=68
alt_enter="k+$K_ALT k+$K_RETURN k-$K_RETURN k-$K_ALT"
windowed_settings() { mkdir -p "$1"; printf '[display]\nmode = windowed\n' >"$1/skyhopper-port.ini"; }

seed_user

# In the menu: the switch, and the main menu still shows with its cursor on
# the first item (an Enter would have opened "Play Game").
windowed_settings menu
# shellcheck disable=SC2086
s=$(keys $MENU_LIVE $alt_enter)
run menu "$s" --capture menu_cap --capture-ms 4800 --exit-after-ms 6000 || fail "menu run: $(cat menu.err)"
ends_cleanly menu
grep -qx 'Switching to fullscreen (640x480)' menu/log.txt || fail "menu run: no switch: $(cat menu/log.txt)"
grep -qx 'mode = borderless' menu/skyhopper-port.ini || fail "menu run: settings: $(cat menu/skyhopper-port.ini)"
grep -q 'selected$' menu/log.txt && fail "menu run: Alt+Enter chose a menu item"
same_panel "$refs/menu_main.png" menu_cap/frame_00_4800ms.png || fail "menu run: the main menu changed"

# The next start opens in fullscreen.
timeout -k 5 60 "$exe" --headless --data "$build" --user-dir menu --exit-after-ms 5000 >/dev/null 2>&1 ||
    fail "second start failed"
grep -qx 'Setting fullscreen mode 640x480' menu/log.txt || fail "second start: $(grep -i mode menu/log.txt)"

# In a game: Play Game, Classic Game, then F11 while running; the game goes
# on until escape asks and a second escape quits.
windowed_settings game
# shellcheck disable=SC2086
s=$(keys $MENU_LIVE $alt_enter w300 $ENTER $ENTER w3000 k+$K_F11 k-$K_F11 w1000 $ESC w500 $ESC w2000 $ESC $ESC)
run game "$s" --exit-after-ms 30000 || fail "game run: $(cat game.err)"
ends_cleanly game
lines_in_order game/log.txt 'Switching to fullscreen (640x480)' ' new game selected' ' init new game' \
    'Switching to window (640x480)' '  game paused with esc' '  game quit from esc pause' ||
    fail "game run: $(cat game/log.txt)"
grep -q 'paused with pause key' game/log.txt && fail "game run: F11 paused the game"
grep -qx 'mode = windowed' game/skyhopper-port.ini || fail "game run: settings: $(cat game/skyhopper-port.ini)"
echo "ok"
