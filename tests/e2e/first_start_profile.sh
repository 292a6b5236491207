#!/usr/bin/env bash
# A first start asks for a profile name before the main menu: letters and
# digits typed by a key script (two words joined by an underscore) create
# the profile, which becomes the current one: its folder and file exist,
# the configuration names it, and a second start asks nothing.
set -u
. "$(dirname "$0")/../support/game_script.sh"
run() { timeout -k 5 120 "$exe" --headless --data "$build" "$@"; }

# The loader ends on a key (Space at 1 s); the welcome's field opens soon
# after. Then "ann 7", Enter, and Enter again for the "Welcome" notice.
keys="1000+75,1100-75"
t=3000
for code in 1 14 14 75 34; do  # a n n space 7
    keys="$keys,$t+$code,$((t + 40))-$code"
    t=$((t + 120))
done
keys="$keys,4000+67,4060-67,4600+67,4660-67"

user="$work/user"
run --user-dir "$user" --keys "$keys" --exit-after-ms 8000 \
    --capture "$work/cap" --capture-ms 2800,3800,4300 >"$work/out" 2>&1 || fail "first start failed: $(tail -5 "$work/out")"
log="$user/log.txt"
grep -q "MAIN MENU LOOP" "$log" || fail "no main menu"
[ -d "$user/profiles/ann_7" ] || fail "no profile folder: $(ls "$user/profiles")"
[ -f "$user/profiles/ann_7/ann_7.qzp" ] || fail "no profile file"
size=$(stat -c %s "$user/profiles/ann_7/ann_7.qzp")
[ "$size" = 1396 ] || fail "profile file of $size bytes"
[ -f "$user/profiles/ann_7/ann_7_stats.txt" ] || fail "no statistics file"
grep -q "Saving profile 'ann_7'" "$log" || fail "the new profile was not the current one at exit"
for f in frame_00_2800ms frame_01_3800ms frame_02_4300ms; do
    [ -s "$work/cap/$f.png" ] || fail "no capture $f"
done

# The second start loads it and asks nothing.
run --user-dir "$user" --exit-after-ms 6000 >/dev/null 2>&1 || fail "second start failed"
grep -q " loading 'ann_7'" "$user/log.txt" || fail "second start did not load ann_7"
grep -q "Saving profile 'ann_7'" "$user/log.txt" || fail "second start did not keep ann_7"
[ "$(ls "$user/profiles" | sort | tr '\n' ' ')" = "ann_7 guest " ] || fail "profiles: $(ls "$user/profiles")"
echo "PASS"
