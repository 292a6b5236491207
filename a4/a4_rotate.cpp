// rotate_sprite and rotate_scaled_sprite: the sprite is mapped onto the
// parallelogram of its rotated corners, row by row, in 16.16 fixed point.
//
// The per-pixel sprite steps are the one extended-precision value of the
// drawing code: they come from the software model of the x87 quotient so
// that every machine draws the same pixels. Positions are summed in
// wrapping 32-bit arithmetic (as 16.16 hardware sums wrap) without
// undefined behaviour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "a4/a4_convert.h"
#include "a4/a4_sprite.h"
#include "x87/x87.h"
#include "a4/a4_dl.h"

namespace {

inline fixed wadd(fixed a, fixed b) { return fixed(uint32_t(a) + uint32_t(b)); }
inline fixed wsub(fixed a, fixed b) { return fixed(uint32_t(a) - uint32_t(b)); }
inline int64_t round_row(fixed y) { return (int64_t(y) + 0x8000) >> 16; }

struct corner {
    fixed x, y, u, v;  // destination position and sprite position
};

// One edge of the parallelogram: destination x and sprite position at the
// current row, and their steps per row.
struct edge {
    fixed x = 0, dx = 0, u = 0, du = 0, v = 0, dv = 0;
    int64_t end = 0;

    void start(const corner& a, const corner& b, int64_t row) {
        const fixed dy = wsub(b.y, a.y);
        const fixed f = fixed(uint32_t(row) * 65536u + 0x8000u - uint32_t(a.y));
        dx = fixdiv(wsub(b.x, a.x), dy);
        du = fixdiv(wsub(b.u, a.u), dy);
        dv = fixdiv(wsub(b.v, a.v), dy);
        x = wadd(a.x, fixmul(f, dx));
        u = wadd(a.u, fixmul(f, du));
        v = wadd(a.v, fixmul(f, dv));
    }
    void step() {
        x = wadd(x, dx);
        u = wadd(u, du);
        v = wadd(v, dv);
    }
};

// Moves the scan-line end `pos` (a destination x, 16.16) inward until the
// sprite coordinate `s` lies in [0, size). `dir` is +1 from the left end,
// -1 from the right end; `ds` the sprite step per destination pixel. False
// when the coordinate moves away from the sprite (or does not move at all,
// which would loop for ever) or the run becomes empty.
bool bring_inside(fixed& s, fixed& other, fixed ds, fixed dother, int64_t& pos, int64_t limit, int dir,
                  int64_t size) {
    auto outside = [&] { return int64_t(s) < 0 || int64_t(s) >= size; };
    if (!outside()) return true;
    const int64_t toward = int64_t(ds) * dir;  // change of s per inward pixel
    if ((int64_t(s) < 0 && toward <= 0) || (int64_t(s) >= size && toward >= 0)) return false;
    while (outside()) {
        s = fixed(uint32_t(s) + uint32_t(int32_t(toward)));
        other = fixed(uint32_t(other) + uint32_t(dir > 0 ? dother : -int64_t(dother)));
        pos += 0x10000LL * dir;
        if (dir > 0 ? pos > limit : pos < limit) return false;
    }
    return true;
}

template <int SD, int DD>
void scan_line(BITMAP* dst, BITMAP* spr, int y, int x0, int x1, fixed u, fixed v, fixed du, fixed dv) {
    unsigned char* d = dst->line[y];
    const int64_t sw = int64_t(spr->w) << 16, sh = int64_t(spr->h) << 16;
    for (int x = x0; x <= x1; ++x) {
        if (u >= 0 && v >= 0 && u < sw && v < sh) {
            const uint32_t c = a4_rd<SD>(spr->line[v >> 16], u >> 16);
            if constexpr (SD == DD) {
                if (c != a4_mask_of<SD>()) a4_wr<DD>(d, x, c);
            } else {
                // The converting drawer compares the raw value with the
                // destination's mask colour.
                if (c != a4_mask_of<DD>() && x >= 0 && x < dst->w)
                    a4_wr<DD>(d, x, uint32_t(a4_convert_color(int(c), SD, DD)));
            }
        }
        u = wadd(u, du);
        v = wadd(v, dv);
    }
}

void map_parallelogram(BITMAP* dst, BITMAP* spr, const fixed xs[4], const fixed ys[4]) {
    corner c[4];
    const fixed umax = fixed((int64_t(spr->w) << 16) - 1), vmax = fixed((int64_t(spr->h) << 16) - 1);
    for (int i = 0; i < 4; ++i) {
        c[i].x = xs[i];
        c[i].y = ys[i];
        c[i].u = (i == 0 || i == 3) ? 0 : umax;
        c[i].v = (i == 0 || i == 1) ? 0 : vmax;
    }
    int top = 0;
    for (int i = 1; i < 4; ++i)
        if (c[i].y < c[top].y) top = i;
    const corner& t = c[top];
    const corner& next = c[(top + 1) & 3];
    const corner& prev = c[(top + 3) & 3];
    const bool forward = (int64_t(next.x) - t.x) * (int64_t(prev.y) - t.y) >
                         (int64_t(prev.x) - t.x) * (int64_t(next.y) - t.y);
    const corner& right = forward ? next : prev;
    const corner& bottom = c[(top + 2) & 3];
    const corner& left = forward ? prev : next;

    const a4_bounds bd = a4_draw_bounds(dst);
    const int64_t clip_l = int64_t(bd.l) << 16, clip_r = (int64_t(bd.r) << 16) - 1;
    if (left.x > clip_r && t.x > clip_r && bottom.x > clip_r) return;
    if (right.x < clip_l && t.x < clip_l && bottom.x < clip_l) return;
    const int64_t limit = std::min<int64_t>(round_row(bottom.y), bd.b);
    const int64_t first = std::max<int64_t>(round_row(t.y), bd.t);
    if (first >= limit) return;

    const fixed spr_dx = x87_quot_trunc(wsub(c[3].y, c[0].y), spr->w, wsub(c[1].x, c[0].x), wsub(c[3].y, c[0].y),
                                        wsub(c[3].x, c[0].x), wsub(c[1].y, c[0].y));
    const fixed spr_dy = x87_quot_trunc(wsub(c[1].y, c[0].y), spr->h, wsub(c[3].x, c[0].x), wsub(c[1].y, c[0].y),
                                        wsub(c[1].x, c[0].x), wsub(c[3].y, c[0].y));

    edge le, re;
    le.start(t, left, first);
    le.end = std::min<int64_t>(round_row(left.y), limit);
    re.start(t, right, first);
    re.end = round_row(right.y);
    const int64_t usize = int64_t(spr->w) << 16, vsize = int64_t(spr->h) << 16;

    a4_with_depths(spr->depth, dst->depth, [&](auto s, auto d) {
        constexpr int SD = decltype(s)::value, DD = decltype(d)::value;
        for (int64_t row = first; row < limit; ++row) {
            if (row >= le.end) {
                le.start(left, bottom, row);
                le.end = std::min<int64_t>(round_row(bottom.y), limit);
            }
            if (row >= re.end) {
                re.start(right, bottom, row);
                re.end = round_row(bottom.y);
            }
            int64_t l = std::max<int64_t>((int64_t(le.x) + 0x8000) & ~int64_t(0xFFFF), clip_l);
            int64_t r = std::min<int64_t>((int64_t(re.x) - 0x8000) & ~int64_t(0xFFFF), clip_r);
            const fixed off = fixed(uint32_t(uint64_t(l + 0x7FFF - le.x)));
            fixed u = wadd(le.u, fixmul(off, spr_dx));
            fixed v = wadd(le.v, fixmul(off, spr_dy));
            if (l <= r) {
                // The sprite position at the right end, from the left one.
                const int64_t n = (r - l) >> 16;
                fixed ur = fixed(uint32_t(u) + uint32_t(n) * uint32_t(spr_dx));
                fixed vr = fixed(uint32_t(v) + uint32_t(n) * uint32_t(spr_dy));
                bool ok = bring_inside(u, v, spr_dx, spr_dy, l, r, +1, usize) &&
                          bring_inside(ur, vr, spr_dx, spr_dy, r, l, -1, usize) &&
                          bring_inside(v, u, spr_dy, spr_dx, l, r, +1, vsize) &&
                          bring_inside(vr, ur, spr_dy, spr_dx, r, l, -1, vsize);
                if (ok && l <= r && row >= 0 && row < dst->h)
                    scan_line<SD, DD>(dst, spr, int(row), int(l >> 16), int(r >> 16), u, v, spr_dx, spr_dy);
            }
            le.step();
            re.step();
        }
    });
}

void rotate_any(BITMAP* dst, BITMAP* spr, fixed px, fixed py, fixed cx, fixed cy, fixed angle, fixed scale) {
    int32_t a = angle & 0xFFFFFF;
    if (a >= 0x800000) a -= 0x1000000;
    const double rad = double(a) * std::numbers::pi / double(0x800000);
    const fixed cosv = fixed(std::lround(std::cos(rad) * 65536.0));
    const fixed sinv = fixed(std::lround(std::sin(rad) * 65536.0));
    const fixed w2 = fixmul(fixed(uint32_t(spr->w) << 16), scale);
    const fixed h2 = fixmul(fixed(uint32_t(spr->h) << 16), scale);
    const fixed cx2 = fixmul(cx, scale), cy2 = fixmul(cy, scale);
    const fixed xofs = wadd(wsub(px, fixmul(cx2, cosv)), fixmul(cy2, sinv));
    const fixed yofs = wsub(wsub(py, fixmul(cx2, sinv)), fixmul(cy2, cosv));
    fixed xs[4], ys[4];
    xs[0] = xofs;
    ys[0] = yofs;
    xs[1] = wadd(xofs, fixmul(w2, cosv));
    ys[1] = wadd(yofs, fixmul(w2, sinv));
    xs[3] = wsub(xofs, fixmul(h2, sinv));
    ys[3] = wadd(yofs, fixmul(h2, cosv));
    xs[2] = wsub(wadd(xs[1], xs[3]), xs[0]);
    ys[2] = wsub(wadd(ys[1], ys[3]), ys[0]);
    map_parallelogram(dst, spr, xs, ys);
    a4_touch(dst);
}

fixed wrap64(int64_t v) { return fixed(uint32_t(uint64_t(v))); }

}  // namespace

void rotate_sprite(BITMAP* dst, BITMAP* sprite, int x, int y, fixed angle) {
    if (!dst) return;
    a4_dl_rotate(dst, sprite, x, y, angle, 0x10000);
    if (sprite) {
        const fixed px = wrap64(int64_t(x) * 65536 + int64_t(sprite->w) * 32768);
        const fixed py = wrap64(int64_t(y) * 65536 + int64_t(sprite->h) * 32768);
        rotate_any(dst, sprite, px, py, wrap64(int64_t(sprite->w) * 32768), wrap64(int64_t(sprite->h) * 32768),
                   angle, 0x10000);
    }
    a4_dl_unhook();
}

void rotate_scaled_sprite(BITMAP* dst, BITMAP* sprite, int x, int y, fixed angle, fixed scale) {
    if (!dst) return;
    a4_dl_rotate(dst, sprite, x, y, angle, scale);
    if (sprite) {
        const fixed px = wrap64(int64_t(x) * 65536 + int64_t(scale) * sprite->w / 2);
        const fixed py = wrap64(int64_t(y) * 65536 + int64_t(scale) * sprite->h / 2);
        rotate_any(dst, sprite, px, py, wrap64(int64_t(sprite->w) * 32768), wrap64(int64_t(sprite->h) * 32768),
                   angle, scale);
    }
    a4_dl_unhook();
}
