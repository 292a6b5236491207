// stretch_blit and stretch_sprite.
//
// Destination pixel (dx + k, dy + m) takes source pixel
// (sx + floor(k * sw / dw), sy + floor(m * sh / dh)), with k and m counted
// from the unclipped corner. The positions are stepped with an exact
// remainder, so the loops divide once per call, not per pixel.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "a4/a4_blit.h"
#include "a4/a4_convert.h"
#include "a4/a4_dl.h"

namespace {

// Source coordinates for destination offsets k0..k1-1, or -1 where they
// fall outside [0, size).
void step_positions(std::vector<int>& out, int64_t k0, int64_t k1, int64_t s0, int64_t ss, int64_t ds,
                    int64_t size) {
    out.resize(size_t(k1 - k0));
    // With ss = 10 and ds = 4, whole and part are both 2, and the positions run 0, 2, 5, 7.
    const int64_t whole = ss / ds, part = ss % ds;
    // Starting from k0 rather than 0 keeps the sampling in phase, so a clipped stretch shows the
    // same pixels as an unclipped one.
    int64_t pos = (k0 * ss) / ds, rem = (k0 * ss) % ds;
    for (int64_t k = k0; k < k1; ++k) {
        const int64_t s = s0 + pos;
        out[size_t(k - k0)] = (s >= 0 && s < size) ? int(s) : -1;
        pos += whole;
        rem += part;
        // rem and part are both below ds, so their sum is below 2 * ds and one subtraction is
        // enough.
        if (rem >= ds) {
            ++pos;
            rem -= ds;
        }
    }
}

// Returns whether any pixel was written. Entries of -1 in cols or rows leave their destination
// pixels untouched.
template <int SD, int DD, bool Masked>
bool stretch_rows(BITMAP* src, BITMAP* dst, const std::vector<int>& cols, const std::vector<int>& rows, int x0,
                  int y0, a4_conv& cv) {
    constexpr uint32_t smask = a4_mask_of<SD>(), dmask = a4_mask_of<DD>();
    bool wrote = false;
    for (size_t j = 0; j < rows.size(); ++j) {
        if (rows[j] < 0) continue;
        const unsigned char* s = src->line[rows[j]];
        unsigned char* d = dst->line[y0 + int(j)];
        for (size_t i = 0; i < cols.size(); ++i) {
            if (cols[i] < 0) continue;
            uint32_t c = a4_rd<SD>(s, cols[i]);
            // The source mask must be tested before conversion, while c is still in the source's
            // format.
            if (Masked && c == smask) continue;
            if constexpr (SD != DD) c = cv.conv<SD, DD>(c);
            // Also drops colours that only became the destination's mask colour through
            // conversion.
            if (Masked && c == dmask) continue;
            a4_wr<DD>(d, x0 + int(i), c);
            wrote = true;
        }
    }
    return wrote;
}

void do_stretch(BITMAP* src, BITMAP* dst, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                bool masked) {
    // Besides rejecting empty areas, this keeps step_positions from dividing by zero and its
    // remainders from going negative.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    const a4_bounds bd = a4_draw_bounds(dst);
    // The k ranges are offsets from the unclipped corner: dx = -4 with a left bound of 0 gives kx0
    // = 4, and drawing starts at x0 = 0.
    const int64_t kx0 = std::max<int64_t>(0, int64_t(bd.l) - dx);
    const int64_t kx1 = std::min<int64_t>(dw, int64_t(bd.r) - dx);
    const int64_t ky0 = std::max<int64_t>(0, int64_t(bd.t) - dy);
    const int64_t ky1 = std::min<int64_t>(dh, int64_t(bd.b) - dy);
    if (kx0 >= kx1 || ky0 >= ky1) return;
    std::vector<int> cols, rows;
    step_positions(cols, kx0, kx1, sx, sw, dw, src->w);
    step_positions(rows, ky0, ky1, sy, sh, dh, src->h);
    a4_conv cv;
    // For equal depths stretch_rows never calls the converter, so it needs no setup.
    if (src->depth != dst->depth) cv.init(src->depth, dst->depth, false);
    bool wrote = false;
    const int x0 = int(dx + kx0), y0 = int(dy + ky0);
    a4_with_depths(src->depth, dst->depth, [&](auto s, auto d) {
        constexpr int SD = decltype(s)::value, DD = decltype(d)::value;
        wrote = masked ? stretch_rows<SD, DD, true>(src, dst, cols, rows, x0, y0, cv)
                       : stretch_rows<SD, DD, false>(src, dst, cols, rows, x0, y0, cv);
    });
    // A stretch that was wholly masked or outside the source leaves the bitmap untouched.
    if (wrote) a4_touch(dst);
}

}  // namespace

void stretch_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
    if (!dst) return;
    a4_dl_stretch(src, dst, sx, sy, sw, sh, dx, dy, dw, dh, 0);
    if (src) do_stretch(src, dst, sx, sy, sw, sh, dx, dy, dw, dh, false);
    a4_dl_unhook();
}

// The whole sprite is the source area. Its size is read only after the null test, and a null
// sprite passes a size of zero to a4_dl_stretch.
void stretch_sprite(BITMAP* dst, BITMAP* sprite, int x, int y, int w, int h) {
    if (!dst) return;
    if (sprite) a4_dl_stretch(sprite, dst, 0, 0, sprite->w, sprite->h, x, y, w, h, 1);
    else a4_dl_stretch(sprite, dst, 0, 0, 0, 0, x, y, w, h, 1);
    if (sprite) do_stretch(sprite, dst, 0, 0, sprite->w, sprite->h, x, y, w, h, true);
    a4_dl_unhook();
}
