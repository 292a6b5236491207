#!/usr/bin/env bash
# Print Screen takes the same screenshot as F1: in the main menu (sent as
# the window system's key event) and in a game (a scripted key), one
# picture a press; F1 still does.
set -u
. "$(dirname "$0")/../support/game_script.sh"
. "$support/menu_script.sh"
K_PRINTSCREEN=70 PRTSCR=92 F1=47

seed_user
s=$(keys $MENU_LIVE k+$K_PRINTSCREEN k-$K_PRINTSCREEN w300 $ENTER $ENTER w3000 $PRTSCR w500 $F1 w500 $ESC w500 $ESC)
run shots "$s" --exit-after-ms 20000 || fail "run: $(cat shots.err)"
ends_cleanly shots
dir=shots/screenshots
for n in 0 1 2; do
    [ -s "$dir/skyhopper_000$n.png" ] || fail "no screenshot $n: $(ls -R shots)"
done
[ ! -e "$dir/skyhopper_0003.png" ] || fail "a held key took more than one screenshot"
python3 - "$support" "$dir" <<'PY' || fail "screenshots"
import sys
sys.path.insert(0, sys.argv[1])
from png_read import load
d = sys.argv[2]
shots = [load('%s/skyhopper_000%d.png' % (d, n)) for n in range(3)]
for w, h, _ in shots:
    assert (w, h) == (640, 480), (w, h)
menu, game1, game2 = (s[2] for s in shots)
def differ(a, b):
    return any(a(x, y) != b(x, y) for y in range(0, 480, 4) for x in range(0, 640, 4))
# The menu's picture is not the game's: each key shot what was on the screen.
if not differ(menu, game1) or not differ(menu, game2):
    print("a game screenshot shows the menu"); sys.exit(1)
PY
echo "ok"
