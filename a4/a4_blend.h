// Drawing mode and translucency blenders.
#pragma once

#include <cstdint>

#include "a4/a4_pixel.h"

enum : int { DRAW_MODE_SOLID = 0, DRAW_MODE_XOR = 1, DRAW_MODE_TRANS = 5 };

extern int a4_draw_mode;
extern int a4_blend_kind;  // 0 translucency blender, 1 alpha blender
extern int a4_blend_r, a4_blend_g, a4_blend_b;
extern int a4_blend_a;

void drawing_mode(int mode, BITMAP* pattern, int x_anchor, int y_anchor);
void solid_mode();
void set_trans_blender(int r, int g, int b, int a);
void set_alpha_blender();

int a4_blend(int depth, int x, int y, int n);
int a4_blend_rgba(int depth, int x, int y);

// ---- inline forms used inside drawing loops --------------------------------
// All arithmetic is unsigned 32-bit: the differences may be "negative" and
// must wrap exactly as the formulas expect.

inline uint32_t a4_blend_trans_15(uint32_t x, uint32_t y, uint32_t n) {
    if (n == 0) return y;
    n = (n + 1) >> 3;
    uint32_t xs = ((x & 0xFFFF) | (x << 16)) & 0x3E07C1F;
    uint32_t ys = ((y & 0xFFFF) | (y << 16)) & 0x3E07C1F;
    uint32_t r = ys + (((xs - ys) * n) >> 5);
    return (r & 0x7C1F) | ((r >> 16) & 0x3E0);
}

inline uint32_t a4_blend_trans_16(uint32_t x, uint32_t y, uint32_t n) {
    if (n == 0) return y;
    n = (n + 1) >> 3;
    uint32_t xs = ((x & 0xFFFF) | (x << 16)) & 0x7E0F81F;
    uint32_t ys = ((y & 0xFFFF) | (y << 16)) & 0x7E0F81F;
    uint32_t r = ys + (((xs - ys) * n) >> 5);
    return (r & 0xF81F) | ((r >> 16) & 0x7E0);
}

// n is the raw weight 0..255 (or the source alpha for the alpha blender).
inline uint32_t a4_blend_trans_24(uint32_t x, uint32_t y, uint32_t n) {
    if (n == 0) return y & 0xFFFFFF;
    n += 1;
    // The whole of y is added to the red/blue sum (not y & 0xFF00FF); the
    // carry that green can push into red is part of the exact result.
    uint32_t rb = (y + ((((x & 0xFF00FF) - (y & 0xFF00FF)) * n) >> 8)) & 0xFF00FF;
    uint32_t g = ((y & 0xFF00) + ((((x & 0xFF00) - (y & 0xFF00)) * n) >> 8)) & 0xFF00;
    return rb | g;
}

// a4_blend for a known depth with the blender kind and weight hoisted out
// of the loop.
template <int D>
inline uint32_t a4_blend_d(uint32_t x, uint32_t y, int kind, uint32_t n) {
    if (kind == 1) {
        if constexpr (D == 32) return a4_blend_trans_24(x, y, x >> 24);
        return 0;
    }
    if constexpr (D == 15) return a4_blend_trans_15(x, y, n);
    else if constexpr (D == 16) return a4_blend_trans_16(x, y, n);
    else if constexpr (D == 24 || D == 32) return a4_blend_trans_24(x, y, n);
    else return x;
}

template <int D>
inline uint32_t a4_blend_rgba_d(uint32_t x, uint32_t y, int kind) {
    if (kind != 1) return 0;
    uint32_t a = x >> 24;
    if constexpr (D == 16) {
        uint32_t c = ((x >> 8) & 0xF800) | ((x >> 5) & 0x7E0) | ((x >> 3) & 0x1F);
        if (a == 0) return y & 0xFFFF;
        return a4_blend_trans_16(c, y, a);
    } else if constexpr (D == 15) {
        uint32_t c = ((x >> 9) & 0x7C00) | ((x >> 6) & 0x3E0) | ((x >> 3) & 0x1F);
        if (a == 0) return y & 0xFFFF;
        return a4_blend_trans_15(c, y, a);
    } else if constexpr (D == 24) {
        return a4_blend_trans_24(x, y, a);
    } else {
        return 0;
    }
}

// Writing one pixel in the current drawing mode.
struct a4_pen {
    int mode;      // 0 solid, 1 XOR, 5 translucent (others act as solid)
    int kind;      // blender kind
    uint32_t n;    // translucency weight
};

inline a4_pen a4_current_pen() {
    int m = a4_draw_mode;
    if (m != DRAW_MODE_XOR && m != DRAW_MODE_TRANS) m = DRAW_MODE_SOLID;
    return {m, a4_blend_kind, uint32_t(a4_blend_a)};
}

template <int D>
inline void a4_plot(unsigned char* row, int x, uint32_t c, const a4_pen& pen) {
    if (pen.mode == DRAW_MODE_XOR) {
        a4_wr<D>(row, x, a4_rd<D>(row, x) ^ c);
    } else if (pen.mode == DRAW_MODE_TRANS && D != 8) {
        a4_wr<D>(row, x, a4_blend_d<D>(c, a4_rd<D>(row, x), pen.kind, pen.n));
    } else {
        a4_wr<D>(row, x, c);
    }
}

// A horizontal run [x0, x1] (inclusive) in the given mode; the common
// solid and translucent 32-bit cases run as tight loops over the row.
template <int D>
inline void a4_span(unsigned char* row, int x0, int x1, uint32_t c, const a4_pen& pen) {
    if (x1 < x0) return;
    if constexpr (D == 32) {
        uint32_t* p = reinterpret_cast<uint32_t*>(row) + x0;
        int n = x1 - x0 + 1;
        if (pen.mode == DRAW_MODE_SOLID) {
            for (int i = 0; i < n; ++i) p[i] = c;
            return;
        }
        if (pen.mode == DRAW_MODE_TRANS) {
            uint32_t w = pen.kind == 1 ? c >> 24 : pen.n;
            if (w == 0) {
                for (int i = 0; i < n; ++i) p[i] &= 0xFFFFFF;
                return;
            }
            uint32_t k = w + 1;
            uint32_t crb = c & 0xFF00FF, cg = c & 0xFF00;
            for (int i = 0; i < n; ++i) {
                uint32_t y = p[i];
                uint32_t rb = (y + (((crb - (y & 0xFF00FF)) * k) >> 8)) & 0xFF00FF;
                uint32_t g = ((y & 0xFF00) + (((cg - (y & 0xFF00)) * k) >> 8)) & 0xFF00;
                p[i] = rb | g;
            }
            return;
        }
    }
    if constexpr (D == 8) {
        if (pen.mode != DRAW_MODE_XOR) {
            std::memset(row + x0, int(c & 0xFF), size_t(x1 - x0 + 1));
            return;
        }
    }
    for (int x = x0; x <= x1; ++x) a4_plot<D>(row, x, c, pen);
}
