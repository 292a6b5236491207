/*
 * Fills the 256 colours in layers: all black first, then three font ramps, the ink, a few greys
 * and a 6x6x6 cube, so entries that no later step writes stay black. Colours arrive with 8 bits a
 * channel and are stored with 6.
 */
#include "tools/datagen/palette.h"

#include "tools/datagen/color.h"

namespace {

void set(PALETTE p, int i, int c)
{
    p[i].r = static_cast<unsigned char>(red_of(c) >> 2);
    p[i].g = static_cast<unsigned char>(green_of(c) >> 2);
    p[i].b = static_cast<unsigned char>(blue_of(c) >> 2);
    p[i].filler = 0;
}

// Fill gradient through three stops: top, middle, bottom.
void ramp3(PALETTE p, font_ramp_index r, int outline, int shadow, int top, int mid, int bottom, int hi)
{
    set(p, r.outline, outline);
    set(p, r.shadow, shadow);
    for (int i = 0; i < PAL_FILL_STEPS; ++i) {
        float t = static_cast<float>(i) / (PAL_FILL_STEPS - 1);
        // Step 3 has t = 0.43 and blends top to mid by 0.86; step 4 has t = 0.57 and blends mid to
        // bottom by 0.14, so neither is exactly mid.
        int c = t < 0.5f ? mix(top, mid, t * 2) : mix(mid, bottom, (t - 0.5f) * 2);
        set(p, r.fill0 + i, c);
    }
    set(p, r.highlight, hi);
}

}  // namespace

void build_main_palette(PALETTE p)
{
    for (int i = 0; i < 256; ++i) set(p, i, 0);
    // Big numbers: hot gold, like a pinball score.
    ramp3(p, PAL_FONT50, rgb(48, 8, 24), rgb(120, 24, 40), rgb(255, 255, 190), rgb(255, 208, 40),
          rgb(236, 88, 24), rgb(255, 255, 255));
    // Menus: white into sky blue on deep navy.
    ramp3(p, PAL_FONT51, rgb(14, 22, 70), rgb(30, 50, 130), rgb(255, 255, 255), rgb(206, 236, 255),
          rgb(96, 178, 255), rgb(255, 255, 255));
    // Scores and results: fresh mint green.
    ramp3(p, PAL_FONT52, rgb(8, 40, 28), rgb(20, 80, 60), rgb(244, 255, 236), rgb(150, 244, 120),
          rgb(36, 184, 96), rgb(255, 255, 255));
    set(p, PAL_INK, rgb(255, 255, 255));
    // Five greys, 0 to 204 in steps of 51, fill entries 35 to 39 between the ink and the cube.
    for (int i = 35; i < PAL_CUBE0; ++i) set(p, i, rgb(51 * (i - 35), 51 * (i - 35), 51 * (i - 35)));
    for (int i = 0; i < 216; ++i)
        set(p, PAL_CUBE0 + i, rgb((i / 36) * 51, ((i / 6) % 6) * 51, (i % 6) * 51));
}

int palette_rgb(const PALETTE p, int index)
{
    // Repeating the top two bits at the bottom spreads 0..63 over the full 0..255: 63 gives 255
    // and 32 gives 130.
    auto w = [](int v) { return (v << 2) | (v >> 4); };
    return rgb(w(p[index].r), w(p[index].g), w(p[index].b));
}
