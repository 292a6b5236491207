# Sourced after game_script.sh by the end-to-end scripts that drive the menus
# with timed keys on a user folder the game has been started in once.
#
# On a fresh user folder a headless run's menu takes keys from about 3.7 s
# on: the welcome wait (3 s), the loader's fade out and the first start's
# fade in.
MENU_LIVE=4000
# The reference frames of the menus.
refs="$(cd "$support/../../docs/images" && pwd)"
UP=84 DOWN=85 LEFT=82 RIGHT=83 ENTER=67 ESC=59 SPACE=75 KEY_A=1

# A key script from tokens, starting at the time $1: a key code is pressed
# for 100 ms, the next one 300 ms later; "wN" waits N ms more; "hCODE:MS"
# holds a key for MS ms; any other token (such as "f-" or "k+68") is an
# entry of its own at the current time, and the next token follows 100 ms
# later.
keys() {
    python3 - "$@" <<'PY'
import sys
t = int(sys.argv[1]); out = []
for tok in sys.argv[2:]:
    if tok.startswith('w'):
        t += int(tok[1:]); continue
    if tok.startswith('h'):
        code, ms = map(int, tok[1:].split(':'))
        out += ['%d+%d' % (t, code), '%d-%d' % (t + ms, code)]; t += ms + 200; continue
    if not tok.isdigit():
        out.append('%d%s' % (t, tok)); t += 100; continue
    code = int(tok)
    out += ['%d+%d' % (t, code), '%d-%d' % (t + 100, code)]; t += 300
print(','.join(out))
PY
}
ends_cleanly() {
    local log="$1/log.txt"
    grep -q '^Showing credits$' "$log" || fail "$1: no credits in the log"
    [ "$(tail -n 1 "$log")" = "Done..." ] || fail "$1: log does not end with Done..."
}
# The folder "seed": started once, the first start's profile welcome left
# with escape (the guest profile stays), the notice that follows closed,
# and "Exit" taken.
seed_user() {
    timeout -k 5 120 "$exe" --headless --data "$build" --user-dir seed \
        --keys "$(keys $MENU_LIVE $ESC w300 $ENTER w1500 $UP $ENTER)" --exit-after-ms 30000 >seed.out 2>seed.err ||
        fail "seed run: $(cat seed.err)"
    ends_cleanly seed
}
# A copy of the seed folder as $1 (its log removed).
user_from_seed() {
    mkdir -p "$1"; cp -R seed/. "$1/"; rm -f "$1/log.txt"
}
# A headless run on a copy of the seed folder: run USER SCRIPT [options...]
run() {
    local user="$1" script="$2"; shift 2
    user_from_seed "$user"
    timeout -k 5 120 "$exe" --headless --data "$build" --user-dir "$user" --keys "$script" "$@" \
        >"$user.out" 2>"$user.err"
}
# The menu panel of a captured frame (left of the character preview, above
# the greeting line: nothing there moves) against a reference frame in
# docs/images. After a deliberate change of the menus or the artwork, copy
# the new captures over the references and look at them.
same_panel() {
    python3 - "$support" "$1" "$2" <<'PY'
import sys
sys.path.insert(0, sys.argv.pop(1))
from png_read import load
ref, got = load(sys.argv[1])[2], load(sys.argv[2])[2]
bad = [(x, y) for y in range(280, 460) for x in range(335, 500) if ref(x, y) != got(x, y)]
if bad:
    print("%s: %d panel pixels differ from %s, first at %s" % (sys.argv[2], len(bad), sys.argv[1], bad[0]))
    sys.exit(1)
PY
}
