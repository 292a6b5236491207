// Lines, rectangles and filled rectangles.
//
// Each public call records itself into the draw list with its unclipped
// arguments, then draws through the raw helpers below (which neither record
// nor touch), and touches once if it wrote anything.
#include "a4/a4_draw.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "a4/a4_dl.h"

namespace {

template <class F>
void each_depth(BITMAP* b, F&& f) {
    a4_with_depth(b->depth, std::forward<F>(f));
}

}  // namespace

bool a4_hline_raw(BITMAP* b, int x1, int y, int x2, int col, const a4_pen& pen) {
    const a4_bounds bd = a4_draw_bounds(b);
    if (x1 > x2) std::swap(x1, x2);
    if (y < bd.t || y >= bd.b) return false;
    x1 = std::max(x1, bd.l);
    x2 = std::min(x2, bd.r - 1);
    if (x1 > x2) return false;
    each_depth(b, [&](auto d) { a4_span<decltype(d)::value>(b->line[y], x1, x2, uint32_t(col), pen); });
    return true;
}

bool a4_vline_raw(BITMAP* b, int x, int y1, int y2, int col, const a4_pen& pen) {
    const a4_bounds bd = a4_draw_bounds(b);
    if (y1 > y2) std::swap(y1, y2);
    if (x < bd.l || x >= bd.r) return false;
    y1 = std::max(y1, bd.t);
    y2 = std::min(y2, bd.b - 1);
    if (y1 > y2) return false;
    each_depth(b, [&](auto d) {
        constexpr int D = decltype(d)::value;
        for (int y = y1; y <= y2; ++y) a4_plot<D>(b->line[y], x, uint32_t(col), pen);
    });
    return true;
}

bool a4_rectfill_raw(BITMAP* b, int x1, int y1, int x2, int y2, int col, const a4_pen& pen) {
    const a4_bounds bd = a4_draw_bounds(b);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, bd.l);
    y1 = std::max(y1, bd.t);
    x2 = std::min(x2, bd.r - 1);
    y2 = std::min(y2, bd.b - 1);
    if (x1 > x2 || y1 > y2) return false;
    each_depth(b, [&](auto d) {
        constexpr int D = decltype(d)::value;
        for (int y = y1; y <= y2; ++y) a4_span<D>(b->line[y], x1, x2, uint32_t(col), pen);
    });
    return true;
}

void hline(BITMAP* b, int x1, int y, int x2, int col) {
    if (!b) return;
    a4_dl_line(b, x1, y, x2, y, col);
    if (a4_hline_raw(b, x1, y, x2, col, a4_current_pen())) a4_touch(b);
    a4_dl_unhook();
}

void vline(BITMAP* b, int x, int y1, int y2, int col) {
    if (!b) return;
    a4_dl_line(b, x, y1, x, y2, col);
    if (a4_vline_raw(b, x, y1, y2, col, a4_current_pen())) a4_touch(b);
    a4_dl_unhook();
}

namespace {

// Bresenham from (x1, y1) to (x2, y2) inclusive. The minor coordinate after
// k major steps is floor((2mk + M) / 2M), which lets the loop start at the
// first point inside the bounds: the points are the same as stepping from
// the first end, but a line far outside the bitmap costs nothing. All
// arithmetic is 64-bit because the differences of int ends overflow int.
bool line_raw(BITMAP* b, int x1, int y1, int x2, int y2, int col, const a4_pen& pen) {
    const a4_bounds bd = a4_draw_bounds(b);
    const bool y_major = std::llabs(int64_t(y2) - y1) > std::llabs(int64_t(x2) - x1);
    // Major/minor views of the coordinates and bounds.
    const int64_t a1 = y_major ? y1 : x1, a2 = y_major ? y2 : x2;
    const int64_t b1 = y_major ? x1 : y1, b2 = y_major ? x2 : y2;
    const int64_t alo = y_major ? bd.t : bd.l, ahi = y_major ? bd.b : bd.r;  // [alo, ahi)
    const int64_t blo = y_major ? bd.l : bd.t, bhi = y_major ? bd.r : bd.b;
    const int64_t M = std::llabs(a2 - a1), m = std::llabs(b2 - b1);
    const int64_t sa = a2 >= a1 ? 1 : -1, sb = b2 >= b1 ? 1 : -1;
    // k range whose major coordinate a1 + sa*k lies inside [alo, ahi).
    int64_t k0, k1;
    if (sa > 0) {
        k0 = alo - a1;
        k1 = ahi - 1 - a1;
    } else {
        k0 = a1 - (ahi - 1);
        k1 = a1 - alo;
    }
    k0 = std::max<int64_t>(k0, 0);
    k1 = std::min<int64_t>(k1, M);
    if (k0 > k1) return false;
    int64_t s = (2 * m * k0 + M) / (2 * M);
    int64_t e = 2 * m * (k0 + 1) - M - 2 * M * s;
    bool wrote = false;
    each_depth(b, [&](auto d) {
        constexpr int D = decltype(d)::value;
        for (int64_t k = k0; k <= k1; ++k) {
            const int64_t a = a1 + sa * k, bb = b1 + sb * s;
            if (bb >= blo && bb < bhi) {
                const int px = int(y_major ? bb : a), py = int(y_major ? a : bb);
                a4_plot<D>(b->line[py], px, uint32_t(col), pen);
                wrote = true;
            }
            if (e >= 0) {
                ++s;
                e += 2 * m - 2 * M;
            } else {
                e += 2 * m;
            }
        }
    });
    return wrote;
}

}  // namespace

void line(BITMAP* b, int x1, int y1, int x2, int y2, int col) {
    if (!b) return;
    a4_dl_line(b, x1, y1, x2, y2, col);
    const a4_pen pen = a4_current_pen();
    bool wrote;
    if (x1 == x2) {
        wrote = a4_vline_raw(b, x1, y1, y2, col, pen);
    } else if (y1 == y2) {
        wrote = a4_hline_raw(b, x1, y1, x2, col, pen);
    } else {
        const a4_bounds bd = a4_draw_bounds(b);
        if (std::min(x1, x2) >= bd.r || std::min(y1, y2) >= bd.b || std::max(x1, x2) < bd.l ||
            std::max(y1, y2) < bd.t)
            wrote = false;
        else
            wrote = line_raw(b, x1, y1, x2, y2, col, pen);
    }
    if (wrote) a4_touch(b);
    a4_dl_unhook();
}

void rect(BITMAP* b, int x1, int y1, int x2, int y2, int col) {
    if (!b) return;
    a4_dl_line(b, x1, y1, x2, y1, col);
    a4_dl_line(b, x1, y2, x2, y2, col);
    a4_dl_line(b, x1, y1, x1, y2, col);
    a4_dl_line(b, x2, y1, x2, y2, col);
    // Both pairs are ordered (not only x), and the inner column range is
    // tested for emptiness before drawing, so that no pixel is written
    // twice and an XOR rectangle drawn twice restores the bitmap.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const a4_pen pen = a4_current_pen();
    bool wrote = a4_hline_raw(b, x1, y1, x2, col, pen);
    if (y2 != y1) wrote |= a4_hline_raw(b, x1, y2, x2, col, pen);
    if (int64_t(y2) - y1 >= 2) {
        wrote |= a4_vline_raw(b, x1, y1 + 1, y2 - 1, col, pen);
        if (x2 != x1) wrote |= a4_vline_raw(b, x2, y1 + 1, y2 - 1, col, pen);
    }
    if (wrote) a4_touch(b);
    a4_dl_unhook();
}

void rectfill(BITMAP* b, int x1, int y1, int x2, int y2, int col) {
    if (!b) return;
    a4_dl_fill(b, x1, y1, x2, y2, col);
    if (a4_rectfill_raw(b, x1, y1, x2, y2, col, a4_current_pen())) a4_touch(b);
    a4_dl_unhook();
}
