#!/usr/bin/env bash
# The same headless command line plays the same games: a first start, a
# classic game and "Play Again", run twice in fresh folders, must leave the
# same simulation trace (map seeds, every tick), while the two games of one
# run differ (each new game takes a new seed from the run's own calendar).
set -u
. "$(dirname "$0")/../support/game_script.sh"

limit=$(python3 "$support/soak_keys.py" session.keys w:3500 t:same k:enter w:500 k:enter w:1000 \
    k:enter k:enter w:1500 climb:12000 w:3000 k:enter w:1500 climb:12000 w:3000) ||
    fail "the key script does not fit"
for n in 1 2; do
    timeout -k 5 300 "$exe" --headless --data "$build" --user-dir "user$n" --keys session.keys \
        --sim-trace "trace$n.txt" --exit-after-ms "$limit" >"run$n.out" 2>"run$n.err" ||
        fail "run $n: $(tail -3 "run$n.err")"
done
[ "$(grep -c '^play ' trace1.txt)" -eq 2 ] || fail "run 1 did not play two games: $(cat trace1.txt)"
cmp -s trace1.txt trace2.txt || fail "the two runs played differently:
$(diff trace1.txt trace2.txt)"
[ "$(sed -n 1p trace1.txt)" != "$(sed -n 2p trace1.txt)" ] || fail "both games of a run were the same: $(cat trace1.txt)"
echo ok
