// draw_sprite, its flips and draw_trans_sprite: one routine, one pixel
// rule per mode, specialised per depth pair.
#include "a4/a4_sprite.h"

#include <algorithm>
#include <cstdint>

#include "a4/a4_blend.h"
#include "a4/a4_convert.h"
#include "a4/a4_dl.h"

namespace {

// The pixel rule is picked before the loops start, so each draw_rows instance holds a single rule.
// copy, convert and blend skip the source depth's mask colour, which is index 0 for 8-bit sprites.
enum class sprite_mode { copy, palette, convert, blend, blend_raw_index, alpha, nothing };

// x and y stay unclipped, because source columns and rows are counted from the sprite's real
// corner even when its left or top part is cut off.
struct sprite_job {
    BITMAP* dst;
    BITMAP* spr;
    int x0, y0, x1, y1;  // visible destination area, exclusive ends
    int x, y;            // sprite's top-left
    bool hflip, vflip;
};

// No bounds are checked here: the job's area must already lie inside both the destination and the
// sprite as placed at (x, y).
template <int SD, int DD, sprite_mode M>
void draw_rows(const sprite_job& j, a4_conv& cv, int kind, uint32_t n) {
    constexpr uint32_t smask = a4_mask_of<SD>();
    const int w = j.spr->w, h = j.spr->h;
    for (int Y = j.y0; Y < j.y1; ++Y) {
        // With y = 5 and h = 10, a flipped sprite reads row 9 at Y = 5 and row 0 at Y = 14, so
        // clipping at the top drops its last rows.
        const int row = j.vflip ? h - 1 - (Y - j.y) : Y - j.y;
        const unsigned char* s = j.spr->line[row];
        unsigned char* d = j.dst->line[Y];
        if constexpr (SD == 32 && DD == 32 && M == sprite_mode::copy) {
            // Gives the same pixels as the general loop below. Starting at x0 - x skips the
            // columns clipped on the left: x = -3 with x0 = 0 starts at column 3.
            if (!j.hflip) {
                // The common case: a 32-bit masked sprite on the 32-bit frame.
                const uint32_t* sp = reinterpret_cast<const uint32_t*>(s) + (j.x0 - j.x);
                uint32_t* dp = reinterpret_cast<uint32_t*>(d) + j.x0;
                const int n_px = j.x1 - j.x0;
                for (int i = 0; i < n_px; ++i)
                    if (sp[i] != 0xFF00FFu) dp[i] = sp[i];
                continue;
            }
        }
        for (int X = j.x0; X < j.x1; ++X) {
            const int col = j.hflip ? w - 1 - (X - j.x) : X - j.x;
            const uint32_t c = a4_rd<SD>(s, col);
            if constexpr (M == sprite_mode::copy) {
                if (c != smask) a4_wr<DD>(d, X, c);
            } else if constexpr (M == sprite_mode::palette) {
                // Index 0 is tested before the lookup, so it stays transparent whatever colour the
                // table holds for it.
                if (c != 0) a4_wr<DD>(d, X, cv.table[c]);
            } else if constexpr (M == sprite_mode::convert) {
                // Only the raw source value is tested; a colour that converts to the destination's
                // mask colour is still written, unlike in a masked stretch.
                if (c != smask) a4_wr<DD>(d, X, cv.conv<SD, DD>(c));
            } else if constexpr (M == sprite_mode::blend) {
                if (c != smask) a4_wr<DD>(d, X, a4_blend_d<DD>(c, a4_rd<DD>(d, X), kind, n));
            } else if constexpr (M == sprite_mode::blend_raw_index) {
                // The index goes to the blender as it is, without a palette lookup. Index 0 is
                // skipped on 16-bit destinations only; at other depths it is blended too.
                if (DD == 16 && c == 0) continue;
                a4_wr<DD>(d, X, a4_blend_d<DD>(c, a4_rd<DD>(d, X), kind, n));
            } else if constexpr (M == sprite_mode::alpha) {
                // All 32 bits are compared, so 0xFFFF00FF is blended while 0x00FF00FF is skipped.
                if (c != 0x00FF00FFu) a4_wr<DD>(d, X, a4_blend_rgba_d<DD>(c, a4_rd<DD>(d, X), kind));
            }
        }
    }
}

// The constexpr tests keep draw_rows from being built for depth pairs a mode cannot handle. Such a
// pair draws nothing, so the mode must come from plain_mode or trans_mode.
template <int SD, int DD>
void dispatch_mode(const sprite_job& j, sprite_mode m, a4_conv& cv, int kind, uint32_t n) {
    switch (m) {
    case sprite_mode::copy:
        if constexpr (SD == DD) draw_rows<SD, DD, sprite_mode::copy>(j, cv, kind, n);
        break;
    case sprite_mode::palette:
        if constexpr (SD == 8) draw_rows<SD, DD, sprite_mode::palette>(j, cv, kind, n);
        break;
    case sprite_mode::convert: draw_rows<SD, DD, sprite_mode::convert>(j, cv, kind, n); break;
    case sprite_mode::blend:
        if constexpr (SD == DD) draw_rows<SD, DD, sprite_mode::blend>(j, cv, kind, n);
        break;
    case sprite_mode::blend_raw_index:
        if constexpr (SD == 8) draw_rows<SD, DD, sprite_mode::blend_raw_index>(j, cv, kind, n);
        break;
    case sprite_mode::alpha:
        if constexpr (SD == 32) draw_rows<SD, DD, sprite_mode::alpha>(j, cv, kind, n);
        break;
    case sprite_mode::nothing: break;
    }
}

void draw_sprite_any(BITMAP* dst, BITMAP* spr, int x, int y, bool hflip, bool vflip, sprite_mode mode) {
    const a4_bounds bd = a4_draw_bounds(dst);
    sprite_job j{dst, spr, 0, 0, 0, 0, x, y, hflip, vflip};
    // The ends are summed in 64 bits so that a large x or y cannot overflow. With x = -5, a width
    // of 16 and a clip of 0 to 320, x0 is 0 and x1 is 11.
    j.x0 = int(std::max<int64_t>(x, bd.l));
    j.y0 = int(std::max<int64_t>(y, bd.t));
    j.x1 = int(std::min<int64_t>(int64_t(x) + spr->w, bd.r));
    j.y1 = int(std::min<int64_t>(int64_t(y) + spr->h, bd.b));
    if (j.x0 >= j.x1 || j.y0 >= j.y1 || mode == sprite_mode::nothing) return;
    a4_conv cv;
    // Only the palette and convert rules read cv, so the other modes skip its setup.
    if (mode == sprite_mode::palette || mode == sprite_mode::convert) cv.init(spr->depth, dst->depth, false);
    const int kind = a4_blend_kind;
    const uint32_t n = uint32_t(a4_blend_a);
    a4_with_depths(spr->depth, dst->depth, [&](auto s, auto d) {
        dispatch_mode<decltype(s)::value, decltype(d)::value>(j, mode, cv, kind, n);
    });
    // Reached even if every pixel was transparent; only an empty area or the nothing mode returns
    // earlier.
    a4_touch(dst);
}

// Equal depths are tested first, so 8-bit on 8-bit copies indices and never goes through the
// palette.
sprite_mode plain_mode(const BITMAP* dst, const BITMAP* spr) {
    if (spr->depth == dst->depth) return sprite_mode::copy;
    if (spr->depth == 8) return sprite_mode::palette;
    return sprite_mode::convert;
}

// The order matters: 32-bit sprites are settled before the equal-depth test. Pairs left at the
// end, such as 16 on 24, are converted and drawn opaque, as is 8 on 8 through copy.
sprite_mode trans_mode(const BITMAP* dst, const BITMAP* spr) {
    if (spr->depth == 32) {
        if (dst->depth == 32) return sprite_mode::blend;
        if (dst->depth == 8) return sprite_mode::nothing;
        return sprite_mode::alpha;
    }
    if (spr->depth == 8 && dst->depth == 8) return sprite_mode::copy;
    if (spr->depth == dst->depth) return sprite_mode::blend;
    if (spr->depth == 8) return sprite_mode::blend_raw_index;
    return sprite_mode::convert;
}

// A null sprite still makes both a4_dl calls and only skips the drawing, whereas a null dst
// returns before either. Once a4_dl_sprite has been called, a4_dl_unhook must be reached.
void plain_sprite(BITMAP* dst, BITMAP* spr, int x, int y, int flip) {
    if (!dst) return;
    a4_dl_sprite(dst, spr, x, y, flip, 1);
    if (spr) draw_sprite_any(dst, spr, x, y, flip == 1, flip == 2, plain_mode(dst, spr));
    a4_dl_unhook();
}

}  // namespace

void draw_sprite(BITMAP* dst, BITMAP* sprite, int x, int y) { plain_sprite(dst, sprite, x, y, 0); }
void draw_sprite_h_flip(BITMAP* dst, BITMAP* sprite, int x, int y) { plain_sprite(dst, sprite, x, y, 1); }
void draw_sprite_v_flip(BITMAP* dst, BITMAP* sprite, int x, int y) { plain_sprite(dst, sprite, x, y, 2); }

void draw_trans_sprite(BITMAP* dst, BITMAP* sprite, int x, int y) {
    if (!dst) return;
    // k is only passed to a4_dl_sprite; the pixels drawn here depend on trans_mode instead.
    const int k = (a4_blend_kind == 1 && sprite && sprite->depth == 32) ? 3 : 2;
    a4_dl_sprite(dst, sprite, x, y, 0, k);
    if (sprite) draw_sprite_any(dst, sprite, x, y, false, false, trans_mode(dst, sprite));
    a4_dl_unhook();
}
