/*
 * Computes the solid colours and repeatable noise the artwork is painted with. Blending and
 * brightness work on one channel at a time and end in the mask check, so a computed colour cannot
 * turn transparent. The noise keeps no state: its value follows from coordinates and seed alone.
 */
#include "tools/datagen/color.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/shape.h"

int safe_color(int c)
{
    c &= 0xFFFFFF;
    return c == DG_MASK ? rgb(255, 1, 255) : c;
}

int mix(int a, int b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto ch = [&](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return safe_color(rgb(ch(red_of(a), red_of(b)), ch(green_of(a), green_of(b)), ch(blue_of(a), blue_of(b))));
}

int scale(int c, float f)
{
    auto ch = [&](int x) { return std::clamp(static_cast<int>(std::lround(x * f)), 0, 255); };
    return safe_color(rgb(ch(red_of(c)), ch(green_of(c)), ch(blue_of(c))));
}

float hash01(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
                 seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // Keeping 24 bits lets a float hold the value exactly, so the result stays below 1.
    return (h & 0xFFFFFF) / 16777216.0f;
}

float value_noise(float x, float y, float cell, uint32_t seed, int px, int py)
{
    float fx = x / cell, fy = y / cell;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int cx, int cy) {
        // The second modulo brings negative cells into range: with px = 4, cell -1 becomes 3.
        if (px > 0) cx = ((cx % px) + px) % px;
        if (py > 0) cy = ((cy % py) + py) % py;
        return hash01(cx, cy, seed);
    };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

ramp ramp_of(int base)
{
    ramp r;
    r.outline = mix(scale(base, 0.25f), rgb(20, 12, 40), 0.5f);
    r.shadow = mix(scale(base, 0.68f), rgb(40, 20, 90), 0.18f);
    r.base = safe_color(base);
    r.light = mix(base, rgb(255, 250, 230), 0.35f);
    r.glint = mix(base, rgb(255, 255, 255), 0.75f);
    return r;
}
