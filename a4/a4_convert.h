// Internal colour conversion between depths for the copying loops.
//
// Built once per call: 8-bit sources go through a 256-entry table of the
// current palette; true-colour sources are decomposed and recomposed
// inline. Reduction to 8 bits (a best-fit search) remembers its last
// result, since runs of one colour are the rule.
#pragma once

#include <cstdint>

#include "a4/a4_pixel.h"

template <int D>
inline void a4_decompose(uint32_t c, int& r, int& g, int& b) {
    if constexpr (D == 8) {
        r = getr8(int(c));
        g = getg8(int(c));
        b = getb8(int(c));
    } else if constexpr (D == 15) {
        r = _rgb_scale_5[(c >> 10) & 31];
        g = _rgb_scale_5[(c >> 5) & 31];
        b = _rgb_scale_5[c & 31];
    } else if constexpr (D == 16) {
        r = _rgb_scale_5[(c >> 11) & 31];
        g = _rgb_scale_6[(c >> 5) & 63];
        b = _rgb_scale_5[c & 31];
    } else {
        r = int((c >> 16) & 255);
        g = int((c >> 8) & 255);
        b = int(c & 255);
    }
}

struct a4_conv {
    int sd = 0, dd = 0;
    bool keep = false;    // keep-transparency rule
    uint32_t smask = 0, dmask = 0, repl = 0;
    uint32_t table[256];  // 8-bit sources
    uint32_t memo_in = 0xFFFFFFFFu, memo_out = 0;

    // keep_trans: source mask colours become destination mask colours and
    // converted colours that hit the destination mask are replaced.
    void init(int src_depth, int dst_depth, bool keep_trans);

    template <int SD, int DD>
    uint32_t conv(uint32_t c) {
        if constexpr (SD == 8) {
            return table[c & 255];
        } else {
            if (keep && c == smask) return dmask;
            uint32_t out;
            if constexpr (DD == 8) {
                if (c == memo_in) return memo_out;
                int r, g, b;
                a4_decompose<SD>(c, r, g, b);
                out = uint32_t(makecol8(r, g, b));
                if (keep && out == dmask) out = repl;
                memo_in = c;
                memo_out = out;
                return out;
            } else {
                int r, g, b;
                a4_decompose<SD>(c, r, g, b);
                if constexpr (DD == 15) out = uint32_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
                else if constexpr (DD == 16) out = uint32_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
                else out = uint32_t((r << 16) | (g << 8) | b);
            }
            if (keep && out == dmask) out = repl;
            return out;
        }
    }
};

// The colour that stands in for a converted colour equal to the mask.
uint32_t a4_mask_replacement(int depth);
