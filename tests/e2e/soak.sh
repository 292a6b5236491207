#!/usr/bin/env bash
# The whole game, headless, scripted, over and over: starts on hostile
# files of every kind the player's folder can hold, replays watched from the
# command line, and sessions through the menus. Every run must end cleanly
# (status 0, "Done..." last in the log) and, in the sanitizer build, without
# a single report (errors, undefined behaviour, leaks).
#
# SOAK_ROUNDS (default 1) repeats everything; the long run is made by hand:
#   SOAK_ROUNDS=20 bash tests/e2e/soak.sh build-san/skyhopper /tmp/soak
set -u
. "$(dirname "$0")/../support/game_script.sh"
bot="$build/replaybot"
rounds="${SOAK_ROUNDS:-1}"
[ -x "$bot" ] || fail "no replay bot beside $exe"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

runs=0
# run NAME USERDIR ARGS...: one headless run that must end cleanly.
run() {
    local name="$1" user="$2"; shift 2
    timeout -k 5 600 "$exe" --headless --data "$build" --user-dir "$user" "$@" \
        >"$work/$name.out" 2>"$work/$name.err"
    local status=$?
    runs=$((runs + 1))
    if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer' "$work/$name.err"; then
        fail "$name: sanitizer report: $(grep -m3 -E 'Sanitizer|runtime error' "$work/$name.err")"
    fi
    [ $status -eq 0 ] || fail "$name: status $status: $(tail -5 "$work/$name.err")"
    [ "$(tail -n 1 "$user/log.txt")" = "Done..." ] || fail "$name: no clean end: $(tail -3 "$user/log.txt")"
}

# Bytes of a file, changed at a few places, or cut short: hostile versions
# of the player's own files.
mangle() {
    python3 - "$@" <<'PY'
import random, sys
src, dst, seed = sys.argv[1], sys.argv[2], int(sys.argv[3])
rng = random.Random(seed)
b = bytearray(open(src, 'rb').read())
kind = seed % 3
if kind == 0 and b:
    for _ in range(1 + rng.randrange(8)):
        b[rng.randrange(len(b))] = rng.randrange(256)
elif kind == 1:
    b = b[:rng.randrange(len(b) + 1)]
else:
    b = bytearray(rng.randrange(256) for _ in range(rng.randrange(4096)))
open(dst, 'wb').write(bytes(b))
PY
}

for round in $(seq 1 "$rounds"); do
    # A first start makes the player's files, a second one reads them.
    good="$work/good$round"
    run "first$round" "$good" --exit-after-ms 5000
    run "second$round" "$good" --exit-after-ms 5000
    for f in hopper.cfg profiles/guest/guest.qzp; do
        [ -s "$good/$f" ] || fail "first start did not write $f"
    done
    # Headless runs write no settings file of their own.
    printf '[display]\nmode = windowed\nwidth = 800\n[render]\nrenderer = modern\n[audio]\nfrequency = 22050\n[input]\ntouch_scheme = slide\n' \
        >"$good/skyhopper-port.ini"
    printf 'up = up\nb1 = jump\n' >"$good/gamepad.txt"

    # Starts on hostile copies of every file of the folder.
    for seed in 1 2 3; do
        s=$((round * 10 + seed))
        bad="$work/bad$s"
        cp -r "$good" "$bad"
        for f in hopper.cfg profiles/guest/guest.qzp profiles/guest/guest_stats.txt skyhopper-port.ini gamepad.txt; do
            mangle "$good/$f" "$bad/$f" "$s"
        done
        run "hostile$s" "$bad" --exit-after-ms 5000
        [ -s "$bad/profiles/guest/guest.qzp" ] || fail "hostile$s: no guest profile after the start"
    done

    # Replays recorded by the bot, watched from the command line, and a
    # hostile copy of one refused.
    for seed in 3 8; do
        s=$((round * 100 + seed))
        "$bot" "$work/game$s.qzr" "$s" >/dev/null || fail "the bot could not record"
        run "watch$s" "$good" --exit-after-ms 900000 "$work/game$s.qzr"
        grep -q '^  replay ended after death$' "$good/log.txt" || fail "watch$s: the replay did not play to its end"
        mangle "$work/game$s.qzr" "$work/bad$s.qzr" "$s"
        timeout -k 5 120 "$exe" --headless --data "$build" --user-dir "$good" --exit-after-ms 5000 \
            "$work/bad$s.qzr" >"$work/badreplay$s.out" 2>"$work/badreplay$s.err"
        grep -qE 'Sanitizer|runtime error:' "$work/badreplay$s.err" && fail "bad replay $s: sanitizer report"
        runs=$((runs + 1))
    done

    # A session through the menus on a fresh folder, from keys at fixed
    # times (a headless run plays the same games on every machine, so the
    # screens come at the same times): the first start's profile "soak", a
    # classic game with a climbing pattern, "Play Again", the after-game
    # menu's "Watch Replay", "Save Replay" (as "...keep") and "View Profile",
    # the high scores, the replay browser (all four sorts, the saved replay
    # watched, then deleted after the question), the profile viewer, a new
    # profile "soak2" made in the selector and a game with it, "Exit".
    user="$work/menus$round"
    steps="w:3500 t:soak k:enter w:500 k:enter w:1000
        k:enter k:enter w:1500 climb:12000 w:3000
        k:enter w:1500 climb:12000 w:3000
        k:down k:enter w:20000 k:down w:1000
        k:down k:enter w:1000 t:keep k:enter w:1000 k:enter w:1000 k:enter w:1000
        k:down k:enter w:1500 k:esc w:1000
        k:down k:enter w:2000
        k:down k:down k:down k:enter w:2000 k:esc w:1000
        k:down k:enter w:2000 k:s w:300 k:f w:300 k:c w:300 k:n w:300
        k:down k:down k:enter w:20000 k:down w:1500
        k:down k:down k:del w:1000 k:left w:300 k:enter w:1000 k:esc w:2000
        k:up k:up k:enter w:500 k:enter w:1500 k:esc w:1000
        k:down k:enter w:1500 k:enter w:1000 t:soak2 k:enter w:1000 k:enter w:1000 k:enter w:1000
        k:esc w:300 k:enter w:1000 k:up k:up k:enter k:enter w:1500 climb:12000 w:3000
        k:down k:down k:down k:down k:enter w:2000 k:up k:enter"
    limit=$(python3 "$support/soak_keys.py" "$work/menus$round.keys" $steps) ||
        fail "session $round: the key script does not fit"
    run "menus$round" "$user" --keys "$work/menus$round.keys" --exit-after-ms "$limit"
    # Every step of the session, from the log, in its order.
    got=$(grep -E '^ (new game|high scores|load replay) selected$|^  (play again|view replay|save replay) selected$|^  replay ended after death$|^Showing credits$' \
        "$user/log.txt" | tr -s ' ' | tr '\n' '/')
    want=' new game selected/ play again selected/ view replay selected/ replay ended after death/ save replay selected/ high scores selected/ load replay selected/ replay ended after death/ new game selected/Showing credits/'
    [ "$got" = "$want" ] || fail "session $round: the steps were
  $got
expected
  $want"
    saved=$(sed -n 's|^  saving replay: profiles/soak/replays/\(.*keep\.qzr\)$|\1|p' "$user/log.txt")
    [ -n "$saved" ] || fail "session $round: no replay saved from the after-game menu"
    [ ! -e "$user/profiles/soak/replays/$saved" ] || fail "session $round: $saved not deleted in the browser"
    [ -s "$user/profiles/soak2/replays/last_game.qzr" ] || fail "session $round: no game played as soak2"
    grep -q "^Saving profile 'soak2'$" "$user/log.txt" || fail "session $round: soak2 was not the profile at exit"
    echo "session $round: $(grep -c '^ init new game' "$user/log.txt") games and replays played," \
        "$(ls "$user"/profiles | wc -l) profiles, $saved saved and deleted"
done
echo "ok: $rounds round(s), $runs runs, no sanitizer report"
