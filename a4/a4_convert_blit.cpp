#include "a4/a4_convert_blit.h"

#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_pixel.h"

int a4_convert_replacement_color(int depth)
{
    if (depth == 8) return makecol8(255, 4, 255);
    int mask = static_cast<int>(a4_mask_of_depth(depth));
    for (int g = 1; g < 256; ++g) {
        int c = makecol_depth(depth, 255, g, 255);
        if (c != mask) return c;
    }
    return mask ^ 1;
}

void a4_convert_blit(BITMAP* src, BITMAP* dst, int flags)
{
    if (!src || !dst) return;
    int w = src->w < dst->w ? src->w : dst->w;
    int h = src->h < dst->h ? src->h : dst->h;
    if (w <= 0 || h <= 0) return;
    const int sd = src->depth, dd = dst->depth;
    const bool keep = (flags & COLORCONV_KEEP_TRANS) != 0;

    if (sd == dd) {
        size_t row = static_cast<size_t>(w) * static_cast<size_t>(a4_bytes_per_pixel(sd));
        for (int y = 0; y < h; ++y) std::memcpy(dst->line[y], src->line[y], row);
        a4_touch(dst);
        return;
    }
    const int smask = bitmap_mask_color(src), dmask = bitmap_mask_color(dst);
    const int repl = a4_convert_replacement_color(dd);

    if (sd == 8) {
        int table[256];
        for (int i = 0; i < 256; ++i) table[i] = a4_palette_color_depth(dd, i);
        if (keep) {
            for (int i = 1; i < 256; ++i)
                if (table[i] == dmask) table[i] = repl;
            table[0] = dmask;
        }
        a4_with_depth(dd, [&](auto dtag) {
            constexpr int D = decltype(dtag)::value;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) a4_wr<D>(dst->line[y], x, static_cast<uint32_t>(table[src->line[y][x]]));
        });
        a4_touch(dst);
        return;
    }
    a4_with_depth(sd, [&](auto stag) {
        constexpr int S = decltype(stag)::value;
        a4_with_depth(dd, [&](auto dtag) {
            constexpr int D = decltype(dtag)::value;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    int c = static_cast<int>(a4_rd<S>(src->line[y], x));
                    int out;
                    if (keep && c == smask) {
                        out = dmask;
                    } else {
                        out = makecol_depth(D, getr_depth(S, c), getg_depth(S, c), getb_depth(S, c));
                        if (keep && out == dmask) out = repl;
                    }
                    a4_wr<D>(dst->line[y], x, static_cast<uint32_t>(out));
                }
            }
        });
    });
    a4_touch(dst);
}
