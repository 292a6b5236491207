#!/usr/bin/env bash
# Start-up failures end to end: each broken data file gives its message and
# the generic one, status 1, a clean log ending and no saved files. A data
# folder is made of links to the generated data set with one file replaced;
# a copy of the program runs from a folder of its own, so that the data set
# beside the build is not found as well.
set -u
. "$(dirname "$0")/../support/game_script.sh"
mkdir -p "$work/bin"; cp "$exe" "$work/bin/skyhopper"; exe="$work/bin/skyhopper"
unset SKYHOP_DATA_DIR

# data folder $1 with every data file linked, then $2 (data/x.dat) replaced
# by the file $3 ("" removes it).
make_data() {
    local dir="$1"
    mkdir -p "$dir/data"
    for f in "$build"/data/*; do ln -s "$f" "$dir/data/$(basename "$f")"; done
    ln -s "$build/characters" "$dir/characters"
    rm -f "$dir/$2"
    [ -n "$3" ] && cp "$3" "$dir/$2"
    return 0
}

printf 'garbage, not a datafile' >"$work/garbage"
# Case: name | replaced file | replacement | message
while IFS='|' read -r name file with message; do
    [ -n "$name" ] || continue
    make_data "$work/$name/game" "$file" "$with"
    user="$work/$name/user"
    timeout -k 5 60 "$exe" --headless --data "$work/$name/game" --user-dir "$user" --exit-after-ms 5000 \
        >"$work/$name/out" 2>"$work/$name/err"
    status=$?
    [ $status -eq 1 ] || fail "$name: status $status"
    grep -qF "Sky Hopper v1.5.1: $message" "$work/$name/err" || fail "$name: no message: $(cat "$work/$name/err")"
    grep -qF "Sky Hopper v1.5.1: Failed to initialize the game." "$work/$name/err" || fail "$name: no generic message"
    grep -q '^\* Failed to initialize the game \*$' "$user/log.txt" || fail "$name: no failure line in the log"
    grep -q '^Cleaning up Allegro$' "$user/log.txt" || fail "$name: no clean-up line"
    [ "$(tail -n 1 "$user/log.txt")" = "Done..." ] || fail "$name: log does not end with Done..."
    grep -q '^Saving config$' "$user/log.txt" && fail "$name: a failed start saved the config"
    [ ! -e "$user/hopper.cfg" ] || fail "$name: a failed start wrote hopper.cfg"
done <<CASES
garbage_data|data/data.dat|$work/garbage|Failed to load datafile.
wrong_password|data/data.dat|$build/data/loading.dat|Failed to load datafile.
too_few_objects|data/data.dat|$build/data/sfx15.dat|Failed to load datafile.
garbage_loader|data/loading.dat|$work/garbage|Failed to load loader datafile.
loader_short|data/loading.dat|$build/data/sfx15.dat|Failed to load loader datafile.
CASES

# No characters at all: the characters folder is empty.
make_data "$work/nochars/game" data/none ""
rm "$work/nochars/game/characters"; mkdir "$work/nochars/game/characters"
timeout -k 5 60 "$exe" --headless --data "$work/nochars/game" --user-dir "$work/nochars/user" --exit-after-ms 5000 \
    >/dev/null 2>"$work/nochars/err"
[ $? -eq 1 ] || fail "no characters: wrong status"
grep -q 'No characters available.' "$work/nochars/err" || fail "no characters: $(cat "$work/nochars/err")"
grep -q '^ \*\*\* no characters available$' "$work/nochars/user/log.txt" || fail "no characters: log"

# A plain file where the profiles folder belongs is no folder: the start
# fails with the folder message rather than a failed profile later.
make_data "$work/profilesfile/game" data/none ""
mkdir -p "$work/profilesfile/user"; printf 'x' >"$work/profilesfile/user/profiles"
timeout -k 5 60 "$exe" --headless --data "$work/profilesfile/game" --user-dir "$work/profilesfile/user" \
    --exit-after-ms 5000 >/dev/null 2>"$work/profilesfile/err"
[ $? -eq 1 ] || fail "profiles file: wrong status"
grep -q 'Failed to create profile directory profiles' "$work/profilesfile/err" ||
    fail "profiles file: $(cat "$work/profilesfile/err")"
grep -q '^  \*\*\* failed!$' "$work/profilesfile/user/log.txt" || fail "profiles file: log"

# Without the sound datafile the game runs silently.
make_data "$work/nosfx/game" data/sfx15.dat ""
timeout -k 5 60 "$exe" --headless --data "$work/nosfx/game" --user-dir "$work/nosfx/user" --exit-after-ms 5000 \
    >/dev/null 2>"$work/nosfx/err" || fail "no sfx15.dat: start failed: $(cat "$work/nosfx/err")"
grep -q '^ could not load data/sfx15.dat$' "$work/nosfx/user/log.txt" || fail "no sfx15.dat: log"
grep -q '^ no sounds loaded$' "$work/nosfx/user/log.txt" || fail "no sfx15.dat: no-sounds line"
[ "$(tail -n 1 "$work/nosfx/user/log.txt")" = "Done..." ] || fail "no sfx15.dat: no clean end"
echo "ok"
