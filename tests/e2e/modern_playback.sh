#!/usr/bin/env bash
# A replay played back in a window with the modern renderer: every drawn
# game frame leaves one underlay in the screen's draw list, so the list stays
# valid and one frame long for the whole game (it used to grow to its cap and
# fall back to the faithful frame); the captured frame shows the widescreen
# surroundings where the faithful renderer leaves black side bars.
set -u
. "$(dirname "$0")/../support/game_script.sh"
replay="$(cd "$support/../fixtures/replays" && pwd)/bot_seed5.qzr"

for r in modern faithful; do
  SKYHOP_DEBUG_DL=1 timeout -k 5 120 "$exe" --data "$build" --user-dir "$work/$r" --renderer "$r" --window 1280x720 \
      --capture "$work/cap_$r" --capture-ticks 300,450,600 --exit-after-ticks 620 "$replay" >/dev/null 2>"$work/err_$r" \
      || fail "$r playback: $(tail -n 5 "$work/err_$r")"
  [ -s "$work/cap_$r/frame_02_tick600.png" ] || fail "$r: no capture: $(tail -n 5 "$work/err_$r")"
done

# No invalidation during the game, and the screen's list held the underlay.
! grep -q '^dl invalidate' "$work/err_modern" || fail "the draw list was invalidated: $(grep -m 3 '^dl invalidate' "$work/err_modern")"
grep -q 'frame: dl=.* valid=1 n=1 underlay=1$' "$work/err_modern" || fail "no underlay frame: $(grep -m 5 'frame:' "$work/err_modern")"
! grep -E 'frame: dl=.* underlay=1$' "$work/err_modern" | grep -qv ' valid=1 n=[1-9] ' \
    || fail "an underlay frame with a long or invalid list: $(grep -E 'underlay=1$' "$work/err_modern" | grep -v ' valid=1 n=[1-9] ' | head -3)"

# The captures are taken on ticks; on a loaded machine start-up (the loader
# and its fade) can last into the first of them, so the game must show in
# at least one of the modern ones.
python3 - "$work"/cap_modern/frame_0*.png -- "$work"/cap_faithful/frame_0*.png <<'PY' || fail "captured frames"
import struct, sys, zlib

def load(path):
    b = open(path, 'rb').read()
    assert b[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, w = 8, b'', 0
    while pos < len(b):
        n, kind = struct.unpack('>I4s', b[pos:pos + 8])
        body = b[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour in (2, 6)
            bpp = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw, rows, prev = zlib.decompress(idat), [], bytearray(w * bpp)
    stride = w * bpp
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            c = prev[i - bpp] if i >= bpp else 0
            p = prev[i]
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + p) & 255
            elif f == 3: line[i] = (line[i] + (a + p) // 2) & 255
            elif f == 4:
                q = a + p - c
                pa, pb, pc = abs(q - a), abs(q - p), abs(q - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else p if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows

def px(img, x, y):
    w, h, bpp, rows = img
    return tuple(rows[y][x * bpp:x * bpp + 3])

split = sys.argv.index('--')
modern = [load(p) for p in sys.argv[1:split]]
faithful = [load(p) for p in sys.argv[split + 1:]]
assert modern and faithful, "no captures"
assert all(f[:2] == (1280, 720) for f in modern + faithful), "frame sizes"
# The faithful frame is pillar-boxed; the modern one continues the tower.
side = [(x, y) for x in (5, 60, 1220, 1275) for y in (100, 360, 600)]
for f in faithful:
    assert all(px(f, x, y) == (0, 0, 0) for x, y in side), "faithful side bars are not black"
lit = max(sum(px(m, x, y) != (0, 0, 0) for x, y in side) for m in modern)
assert lit == len(side), "modern side bars: at best %d of %d pixels drawn" % (lit, len(side))
PY
echo ok
