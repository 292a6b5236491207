#!/usr/bin/env bash
# The game on a disk that is really full (a small tmpfs filled to the last
# page): start-up and shutdown try to save "hopper.cfg" and the profile,
# every save fails, the old files stay byte for byte, no temporary is left
# behind and the game still ends cleanly; a game played there tells the
# player its replay could not be saved. A read-only mount of the same disk
# is a folder the game cannot write at all: the same. Once there is room again, the
# next run saves as usual. Skipped (status 77) where no tmpfs can be
# mounted (no privilege for it).
set -u
. "$(dirname "$0")/../support/game_script.sh"
disk="$work/disk"
mkdir -p "$disk"
mount -t tmpfs -o size=512k tmpfs "$disk" 2>/dev/null || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
trap 'umount "$disk" 2>/dev/null' EXIT
run() { timeout -k 5 120 "$exe" --headless --data "$build" --user-dir "$disk/user" --exit-after-ms 5000 \
        >"$work/$1.out" 2>"$work/$1.err"; }

run first || fail "first start: $(cat "$work/first.err")"
files="hopper.cfg profiles/guest/guest.qzp profiles/guest/guest_stats.txt"
mkdir -p "$work/before"
for f in $files; do
    [ -s "$disk/user/$f" ] || fail "the first start did not write $f"
    cp "$disk/user/$f" "$work/before/$(basename "$f")"
done
# Truncating the old log at the next start would free its pages.
rm -f "$disk/user/log.txt"
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
[ "$(df --output=avail "$disk" | tail -n 1)" -eq 0 ] || fail "the disk is not full"

run full
status=$?
[ $status -eq 0 ] || fail "run on the full disk: status $status: $(cat "$work/full.err")"
for f in $files; do
    cmp -s "$disk/user/$f" "$work/before/$(basename "$f")" || fail "$f changed on the full disk"
done
left=$(find "$disk/user" -name '*.tmp-*' | wc -l)
[ "$left" -eq 0 ] || fail "$left temporaries left: $(find "$disk/user" -name '*.tmp-*')"

# A classic game on the full disk (start-up fades in, then Play Game,
# Classic Game, a climbing pattern until the character falls): its replays
# cannot be saved, and the player is told so before the results.
python3 "$support/soak_keys.py" game.keys w:4000 k:enter w:1000 k:enter w:1500 climb:20000 w:20000 \
    k:enter w:3000 >/dev/null
timeout -k 5 300 "$exe" --headless --data "$build" --user-dir "$disk/user" --keys game.keys \
    --capture game_cap --capture-ms 45000 --exit-after-ms 56000 >game.out 2>game.err ||
    fail "game on the full disk: $(cat game.err)"
for f in $files; do
    cmp -s "$disk/user/$f" "$work/before/$(basename "$f")" || fail "$f changed by the game on the full disk"
done
[ -z "$(find "$disk/user" -name '*.qzr' -o -name '*.tmp-*')" ] ||
    fail "the full disk holds: $(find "$disk/user" -name '*.qzr' -o -name '*.tmp-*')"
# The alert "Failed to save replay." / "(last_game.qzr)", pixel for pixel
# as in the reference picture (taken from this run and looked at).
python3 - "$support" "$support/../../docs/figures/full_disk_alert.png" game_cap/frame_00_45000ms.png <<'PY' ||
import sys
sys.path.insert(0, sys.argv.pop(1))
from png_read import load
ref, got = load(sys.argv[1])[2], load(sys.argv[2])[2]
bad = [(x, y) for y in range(135, 250) for x in range(110, 530) if ref(x, y) != got(x, y)]
if bad:
    print("%d pixels of the alert differ from %s, first at %s" % (len(bad), sys.argv[1], bad[0]))
    sys.exit(1)
PY
    fail "no \"Failed to save replay.\" alert after the game"

rm -f "$disk/filler"

# A folder that cannot be written at all (the file system mounted read-only,
# which stops root too): the same, every save fails and nothing changes.
if mount -o remount,ro "$disk" 2>/dev/null; then
    ! touch "$disk/user/probe" 2>/dev/null || fail "the read-only disk took a write"
    run readonly || fail "run on the read-only disk: $(cat "$work/readonly.err")"
    for f in $files; do
        cmp -s "$disk/user/$f" "$work/before/$(basename "$f")" || fail "$f changed on the read-only disk"
    done
    mount -o remount,rw "$disk" || fail "cannot make the disk writable again"
else
    echo "read-only run skipped: the tmpfs cannot be remounted read-only"
fi

run room || fail "run with room again: $(cat "$work/room.err")"
grep -q '^Game started 2 times$' "$disk/user/log.txt" ||
    fail "the start counter of the failed run was kept: $(grep 'Game started' "$disk/user/log.txt")"
cmp -s "$disk/user/hopper.cfg" "$work/before/hopper.cfg" && fail "hopper.cfg not saved once there was room"
[ "$(tail -n 1 "$disk/user/log.txt")" = "Done..." ] || fail "no clean end with room again"
echo "ok"
