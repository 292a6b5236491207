#include "a4/a4_convert_blit.h"

#include <cstring>

#include "a4/a4_bestfit.h"
#include "a4/a4_bitmap.h"
#include "a4/a4_pixel.h"

namespace {

// A row equal to the row above converts alike, so the converted row above
// is copied instead. Pictures often repeat rows (plain backgrounds, and
// every row missing from a truncated image file), and a comparison and a
// copy cost far less than converting each pixel again.
bool copied_row_above(const BITMAP* src, BITMAP* dst, int y, size_t src_bytes, size_t dst_bytes)
{
    if (y == 0 || std::memcmp(src->line[y], src->line[y - 1], src_bytes) != 0) return false;
    std::memcpy(dst->line[y], dst->line[y - 1], dst_bytes);
    return true;
}

}  // namespace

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
    const size_t src_bytes = static_cast<size_t>(w) * static_cast<size_t>(a4_bytes_per_pixel(sd));
    const size_t dst_bytes = static_cast<size_t>(w) * static_cast<size_t>(a4_bytes_per_pixel(dd));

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
            for (int y = 0; y < h; ++y) {
                if (copied_row_above(src, dst, y, src_bytes, dst_bytes)) continue;
                for (int x = 0; x < w; ++x) a4_wr<D>(dst->line[y], x, static_cast<uint32_t>(table[src->line[y][x]]));
            }
        });
        a4_touch(dst);
        return;
    }
    // Reduction to 8 bits: the palette cannot change during the copy, so the
    // remembered best fits are brought up to date once; runs of one colour
    // reuse the previous pixel's result.
    if (dd == 8) a4_bestfit_sync();
    a4_with_depth(sd, [&](auto stag) {
        constexpr int S = decltype(stag)::value;
        a4_with_depth(dd, [&](auto dtag) {
            constexpr int D = decltype(dtag)::value;
            bool have_last = false;
            int last_in = 0, last_out = 0;
            for (int y = 0; y < h; ++y) {
                if (copied_row_above(src, dst, y, src_bytes, dst_bytes)) continue;
                for (int x = 0; x < w; ++x) {
                    int c = static_cast<int>(a4_rd<S>(src->line[y], x));
                    int out;
                    if (keep && c == smask) {
                        out = dmask;
                    } else if (have_last && c == last_in) {
                        out = last_out;
                    } else {
                        const int r = getr_depth(S, c), g = getg_depth(S, c), b = getb_depth(S, c);
                        if constexpr (D == 8)
                            out = a4_bestfit_synced(r >> 2, g >> 2, b >> 2);  // makecol8
                        else
                            out = makecol_depth(D, r, g, b);
                        if (keep && out == dmask) out = repl;
                        have_last = true;
                        last_in = c;
                        last_out = out;
                    }
                    a4_wr<D>(dst->line[y], x, static_cast<uint32_t>(out));
                }
            }
        });
    });
    a4_touch(dst);
}
