// The main palette (data.dat object 0). Only the 8-bit font glyphs are drawn
// through it, so its first entries hold the fonts' colour ramps; the rest is
// a plain colour cube so the palette is still usable for anything else.
#pragma once

#include "a4/a4_bitmap.h"

// One styled font's ramp: outline, drop shadow, a vertical fill gradient of
// PAL_FILL_STEPS entries (top to bottom) and a highlight for the top edges.
inline constexpr int PAL_FILL_STEPS = 8;
struct font_ramp_index {
    int outline, shadow, fill0, highlight;
};
inline constexpr font_ramp_index PAL_FONT50 = {1, 2, 3, 11};
inline constexpr font_ramp_index PAL_FONT51 = {12, 13, 14, 22};
inline constexpr font_ramp_index PAL_FONT52 = {23, 24, 25, 33};
// The single ink of the fonts the game always draws in a colour of its own.
inline constexpr int PAL_INK = 34;
inline constexpr int PAL_CUBE0 = 40;  // start of the 6x6x6 colour cube

void build_main_palette(PALETTE out);
// The 8-bit RGB colour of a palette entry (for previews and contact sheets).
int palette_rgb(const PALETTE p, int index);
