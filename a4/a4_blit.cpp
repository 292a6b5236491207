// blit and masked_blit: clipped copies between any two depths.
#include "a4/a4_blit.h"

#include <cstdint>
#include <cstring>

#include "a4/a4_convert.h"
#include "a4/a4_dl.h"

// Copies rectangles between bitmaps of any two depths, either whole or leaving out the source's
// mask colour. Both entry points pass the call to the draw list, clip the rectangle, pick a
// same-depth or converting loop and then touch the destination. Converting loops need an a4_conv
// whose init has run: for 8-bit sources it works out all 256 palette colours up front. With
// keep_trans, index 0 becomes the destination mask, and other entries that would land on that mask
// take a replacement colour.
void a4_conv::init(int src_depth, int dst_depth, bool keep_trans) {
    sd = src_depth;
    dd = dst_depth;
    keep = keep_trans;
    smask = a4_mask_of_depth(sd);
    dmask = a4_mask_of_depth(dd);
    repl = keep ? a4_mask_replacement(dd) : 0;
    memo_in = 0xFFFFFFFFu;
    if (sd == 8) {
        for (int i = 0; i < 256; ++i) {
            uint32_t c = uint32_t(a4_palette_color_depth(dd, i));
            if (keep && c == dmask) c = repl;
            table[i] = c;
        }
        if (keep) table[0] = dmask;
    }
}

// Raises green from pure magenta until the packed value differs from the mask. At depth 24 the
// first step is enough, 0xFF01FF against 0xFF00FF; depths that drop low green bits need more
// steps.
uint32_t a4_mask_replacement(int depth) {
    if (depth == 8) return uint32_t(makecol8(255, 4, 255));
    const uint32_t mask = a4_mask_of_depth(depth);
    for (int g = 1; g < 256; ++g) {
        const uint32_t c = uint32_t(makecol_depth(depth, 255, g, 255));
        if (c != mask) return c;
    }
    return mask;
}

namespace {

struct blit_rect {
    int sx, sy, dx, dy, w, h;
};

// Clips a copy against the source bitmap and the destination bounds, in
// the documented order. 64-bit arithmetic: sums of int arguments overflow.
bool clip_blit(const BITMAP* src, const BITMAP* dst, blit_rect& r) {
    const a4_bounds bd = a4_draw_bounds(dst);
    int64_t sx = r.sx, sy = r.sy, dx = r.dx, dy = r.dy, w = r.w, h = r.h;
    if (sx >= src->w || sy >= src->h || dx >= bd.r || dy >= bd.b) return false;
    // A negative source start shortens the copy and shifts the destination: sx -3, dx 10, w 8
    // become sx 0, dx 13, w 5.
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    if (sx + w > src->w) w = src->w - sx;
    if (sy + h > src->h) h = src->h - sy;
    // Cuts at the destination's left and top advance the source equally, so the remaining pixels
    // keep their place.
    if (dx < bd.l) w -= bd.l - dx, sx += bd.l - dx, dx = bd.l;
    if (dy < bd.t) h -= bd.t - dy, sy += bd.t - dy, dy = bd.t;
    if (dx + w > bd.r) w = bd.r - dx;
    if (dy + h > bd.b) h = bd.b - dy;
    // The cuts above can push w or h below zero. On false, r keeps its old values.
    if (w <= 0 || h <= 0) return false;
    r = {int(sx), int(sy), int(dx), int(dy), int(w), int(h)};
    return true;
}

const BITMAP* root_of(const BITMAP* b) { return b->parent ? b->parent : b; }

// Same depth: whole rows. Rows of one root may overlap, so they are moved
// in the order that reads each row before it is overwritten.
bool blit_same_depth(BITMAP* src, BITMAP* dst, const blit_rect& r) {
    const size_t bytes = size_t(r.w) * size_t(a4_bytes_per_pixel(dst->depth));
    const size_t sofs = size_t(r.sx) * size_t(a4_bytes_per_pixel(dst->depth));
    const size_t dofs = size_t(r.dx) * size_t(a4_bytes_per_pixel(dst->depth));
    if (root_of(src) == root_of(dst)) {
        // Two sub-bitmaps can show the same pixels under different local coordinates, so positions
        // are compared in root coordinates.
        const int sax = r.sx + src->x_ofs, say = r.sy + src->y_ofs;
        const int dax = r.dx + dst->x_ofs, day = r.dy + dst->y_ofs;
        // Source and destination are the same pixels; false tells blit not to raise the
        // generation.
        if (sax == dax && say == day) return false;
        if (say < day) {
            // Moving down by 2 from the top row would overwrite row 2 before it was read, so the
            // bottom row goes first. Overlap within one row is left to memmove.
            for (int y = r.h - 1; y >= 0; --y)
                std::memmove(dst->line[r.dy + y] + dofs, src->line[r.sy + y] + sofs, bytes);
        } else {
            for (int y = 0; y < r.h; ++y)
                std::memmove(dst->line[r.dy + y] + dofs, src->line[r.sy + y] + sofs, bytes);
        }
        return true;
    }
    // Different roots own separate buffers, so the rows cannot overlap and memcpy is enough.
    for (int y = 0; y < r.h; ++y) std::memcpy(dst->line[r.dy + y] + dofs, src->line[r.sy + y] + sofs, bytes);
    return true;
}

template <int SD, int DD>
void blit_convert(BITMAP* src, BITMAP* dst, const blit_rect& r, a4_conv& cv) {
    for (int y = 0; y < r.h; ++y) {
        const unsigned char* s = src->line[r.sy + y];
        unsigned char* d = dst->line[r.dy + y];
        for (int x = 0; x < r.w; ++x) a4_wr<DD>(d, r.dx + x, cv.conv<SD, DD>(a4_rd<SD>(s, r.sx + x)));
    }
}

template <int D>
void masked_same(BITMAP* src, BITMAP* dst, const blit_rect& r) {
    constexpr uint32_t mask = a4_mask_of<D>();
    for (int y = 0; y < r.h; ++y) {
        const unsigned char* s = src->line[r.sy + y];
        unsigned char* d = dst->line[r.dy + y];
        if constexpr (D == 32) {
            const uint32_t* sp = reinterpret_cast<const uint32_t*>(s) + r.sx;
            uint32_t* dp = reinterpret_cast<uint32_t*>(d) + r.dx;
            for (int x = 0; x < r.w; ++x)
                if (sp[x] != mask) dp[x] = sp[x];
        } else {
            for (int x = 0; x < r.w; ++x) {
                const uint32_t c = a4_rd<D>(s, r.sx + x);
                if (c != mask) a4_wr<D>(d, r.dx + x, c);
            }
        }
    }
}

template <int SD, int DD>
void masked_convert(BITMAP* src, BITMAP* dst, const blit_rect& r, a4_conv& cv) {
    constexpr uint32_t smask = a4_mask_of<SD>(), dmask = a4_mask_of<DD>();
    for (int y = 0; y < r.h; ++y) {
        const unsigned char* s = src->line[r.sy + y];
        unsigned char* d = dst->line[r.dy + y];
        for (int x = 0; x < r.w; ++x) {
            const uint32_t c = a4_rd<SD>(s, r.sx + x);
            if (c == smask) continue;
            const uint32_t o = cv.conv<SD, DD>(c);
            // A visible colour that converts to the destination mask is dropped as well, so masked
            // copies never write the mask colour.
            if (o != dmask) a4_wr<DD>(d, r.dx + x, o);
        }
    }
}

}  // namespace

void blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h) {
    if (!dst) return;
    // The draw list receives the arguments before clipping, and a null src as well. From here on
    // each path has to reach a4_dl_unhook.
    a4_dl_blit(src, dst, sx, sy, dx, dy, w, h, 0);
    blit_rect r{sx, sy, dx, dy, w, h};
    if (src && clip_blit(src, dst, r)) {
        bool wrote = true;
        if (src->depth == dst->depth) {
            wrote = blit_same_depth(src, dst, r);
        } else {
            a4_conv cv;
            cv.init(src->depth, dst->depth, (a4_color_conversion & COLORCONV_KEEP_TRANS) != 0);
            a4_with_depths(src->depth, dst->depth, [&](auto s, auto d) {
                constexpr int SD = decltype(s)::value, DD = decltype(d)::value;
                if constexpr (SD != DD) blit_convert<SD, DD>(src, dst, r, cv);
            });
        }
        if (wrote) a4_touch(dst);
    }
    a4_dl_unhook();
}

void masked_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h) {
    if (!dst) return;
    a4_dl_blit(src, dst, sx, sy, dx, dy, w, h, 1);
    blit_rect r{sx, sy, dx, dy, w, h};
    if (src && clip_blit(src, dst, r)) {
        a4_conv cv;
        // No colours need remapping here, because masked_convert skips the source mask before
        // converting. Equal depths leave cv unset, as masked_same does not use it.
        if (src->depth != dst->depth) cv.init(src->depth, dst->depth, false);
        a4_with_depths(src->depth, dst->depth, [&](auto s, auto d) {
            constexpr int SD = decltype(s)::value, DD = decltype(d)::value;
            if constexpr (SD == DD) masked_same<SD>(src, dst, r);
            else masked_convert<SD, DD>(src, dst, r, cv);
        });
        // The generation rises even if each source pixel was masked and nothing was written.
        a4_touch(dst);
    }
    a4_dl_unhook();
}
