// Internal per-depth pixel access for the drawing code.
//
// The drawing loops are written once as templates over the depth so that
// the compiler produces one specialised loop per depth (or depth pair):
// no per-pixel function call and no per-pixel depth switch.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "a4/a4_bitmap.h"

template <int D>
using a4_depth_t = std::integral_constant<int, D>;

template <int D>
constexpr int a4_bpp() {
    return D == 8 ? 1 : D <= 16 ? 2 : D == 24 ? 3 : 4;
}

inline int a4_bytes_per_pixel(int depth) {
    return depth == 8 ? 1 : depth <= 16 ? 2 : depth == 24 ? 3 : 4;
}

template <int D>
constexpr uint32_t a4_mask_of() {
    return D == 8 ? 0u : D == 15 ? 0x7C1Fu : D == 16 ? 0xF81Fu : 0xFF00FFu;
}

inline uint32_t a4_mask_of_depth(int depth) {
    switch (depth) {
    case 15: return 0x7C1F;
    case 16: return 0xF81F;
    case 24:
    case 32: return 0xFF00FF;
    default: return 0;
    }
}

template <int D>
inline uint32_t a4_rd(const unsigned char* row, int x) {
    if constexpr (D == 8) {
        return row[x];
    } else if constexpr (D == 15 || D == 16) {
        uint16_t v;
        std::memcpy(&v, row + x * 2, 2);
        return v;
    } else if constexpr (D == 24) {
        const unsigned char* p = row + x * 3;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    } else {
        uint32_t v;
        std::memcpy(&v, row + x * 4, 4);
        return v;
    }
}

template <int D>
inline void a4_wr(unsigned char* row, int x, uint32_t c) {
    if constexpr (D == 8) {
        row[x] = uint8_t(c);
    } else if constexpr (D == 15 || D == 16) {
        uint16_t v = uint16_t(c);
        std::memcpy(row + x * 2, &v, 2);
    } else if constexpr (D == 24) {
        // Low 16 bits first, then bits 16-23: three bytes, blue first.
        unsigned char* p = row + x * 3;
        p[0] = uint8_t(c);
        p[1] = uint8_t(c >> 8);
        p[2] = uint8_t(c >> 16);
    } else {
        std::memcpy(row + x * 4, &c, 4);
    }
}

// Calls f(a4_depth_t<D>{}) for the bitmap depth; returns false for a depth
// that is not one of the five.
template <class F>
inline bool a4_with_depth(int depth, F&& f) {
    switch (depth) {
    case 8: f(a4_depth_t<8>{}); return true;
    case 15: f(a4_depth_t<15>{}); return true;
    case 16: f(a4_depth_t<16>{}); return true;
    case 24: f(a4_depth_t<24>{}); return true;
    case 32: f(a4_depth_t<32>{}); return true;
    default: return false;
    }
}

// Calls f(src depth, dst depth) for a depth pair.
template <class F>
inline bool a4_with_depths(int sd, int dd, F&& f) {
    bool ok = false;
    a4_with_depth(sd, [&](auto s) {
        ok = a4_with_depth(dd, [&](auto d) { f(s, d); });
    });
    return ok;
}

// The area a drawing call may write: the clip rectangle when clipping is
// on, else the whole bitmap.
struct a4_bounds {
    int l, t, r, b;  // right and bottom exclusive
};

inline a4_bounds a4_draw_bounds(const BITMAP* b) {
    if (b->clip) return {b->cl, b->ct, b->cr, b->cb};
    return {0, 0, b->w, b->h};
}

// Touch without going through the public entry (identical behaviour).
void a4_touch(BITMAP* b);
