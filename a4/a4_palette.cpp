// Palettes: the built-in default and desktop palettes, palette selection,
// the 3-3-2 palette, start-up and mode-set colour state.
#include <cstring>

#include "a4/a4_bitmap.h"

// Holds the current palette and one saved copy of it, and supplies two built-in palettes worked
// out at compile time and copied into writable arrays at start-up. Setting, selecting and
// unselecting copy whole palettes between these arrays and do nothing else. a4_bitmap_mode_set
// picks the GUI colours from a4_color_depth, so the depth must be set before it is called. Colour
// components run from 0 to 63.
PALETTE a4_current_palette = {};
PALETTE prev_palette = {};
int gui_fg_color = 0;
int gui_bg_color = 0;

namespace {

struct palette_data {
    RGB e[256];
};

// The standard VGA default palette: 16 EGA colours, 16 greys, nine hue
// wheels of 24 entries and black padding, built from its generating rule.
constexpr palette_data make_default_palette() {
    palette_data p{};
    constexpr unsigned char ega[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    constexpr unsigned char grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    constexpr unsigned char levels[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    for (int i = 0; i < 16; ++i) p.e[i] = {ega[i][0], ega[i][1], ega[i][2], 0};
    for (int i = 0; i < 16; ++i) p.e[16 + i] = {grey[i], grey[i], grey[i], 0};
    // The wheels fill entries 32 to 247; 248 to 254 stay black from the zero initialisation.
    for (int w = 0; w < 9; ++w) {
        const unsigned char* L = levels[w];
        for (int k = 0; k < 24; ++k) {
            const int s = k % 4;
            // Each wheel has six sides of four steps, with one component moving per side. A side
            // stops one step short of its end level, which the next side starts with, so no colour
            // repeats at the corners. For w = 0, k = 5, s is 1 and down is 47, giving entry 37 =
            // {63, 0, 47}.
            const unsigned char lo = L[0], hi = L[4], up = L[s], down = L[4 - s];
            RGB c{};
            switch (k / 4) {
            case 0: c = {up, lo, hi, 0}; break;
            case 1: c = {hi, lo, down, 0}; break;
            case 2: c = {hi, up, lo, 0}; break;
            case 3: c = {down, hi, lo, 0}; break;
            case 4: c = {lo, hi, up, 0}; break;
            default: c = {lo, down, hi, 0}; break;
            }
            p.e[32 + 24 * w + k] = c;
        }
    }
    // a4_bitmap_mode_set relies on this white entry for its 8-bit foreground.
    p.e[255] = {63, 63, 63, 0};
    return p;
}

// Sets only 16 colours, from white at 0 to black at 15; the others stay zero until a4_bitmap_init
// repeats them.
constexpr palette_data make_desktop_palette() {
    palette_data p{};
    constexpr unsigned char base[16][3] = {
        {63, 63, 63}, {63, 0, 0},   {0, 63, 0},   {63, 63, 0},  {0, 0, 63},   {63, 0, 63},
        {0, 63, 63},  {16, 16, 16}, {31, 31, 31}, {63, 31, 31}, {31, 63, 31}, {63, 63, 31},
        {31, 31, 63}, {63, 31, 63}, {31, 63, 63}, {0, 0, 0}};
    for (int i = 0; i < 16; ++i) p.e[i] = {base[i][0], base[i][1], base[i][2], 0};
    return p;
}

constexpr palette_data k_default = make_default_palette();
constexpr palette_data k_desktop = make_desktop_palette();

}  // namespace

PALETTE a4_default_palette;
PALETTE desktop_palette;

namespace {
// Filled from the constant tables during static initialisation; nothing
// reads them before main.
[[maybe_unused]] const bool palettes_filled = [] {
    std::memcpy(a4_default_palette, k_default.e, sizeof(PALETTE));
    std::memcpy(desktop_palette, k_desktop.e, sizeof(PALETTE));
    return true;
}();
}  // namespace

void set_palette(const RGB* p) {
    if (p) std::memcpy(a4_current_palette, p, sizeof(PALETTE));
}

void get_palette(RGB* p) {
    if (p) std::memcpy(p, a4_current_palette, sizeof(PALETTE));
}

// There is a single save slot, so a second select before unselect_palette overwrites the first
// saved palette. A null p still saves but changes nothing.
void select_palette(const RGB* p) {
    std::memcpy(prev_palette, a4_current_palette, sizeof(PALETTE));
    set_palette(p);
}

void unselect_palette() { std::memcpy(a4_current_palette, prev_palette, sizeof(PALETTE)); }

// The index is read as bits rrrgggbb, and the factors 9 and 21 stretch 7 and 3 to 63. Index 182
// has r 5, g 5, b 2 and becomes 45, 45, 42.
void generate_332_palette(RGB* p) {
    if (!p) return;
    for (int i = 0; i < 256; ++i) {
        p[i].r = (unsigned char)(((i >> 5) & 7) * 9);
        p[i].g = (unsigned char)(((i >> 2) & 7) * 9);
        p[i].b = (unsigned char)((i & 3) * 21);
    }
    // Entry 0 would come out black but is made magenta, so black is placed at 254 instead.
    p[0].r = 63;
    p[0].g = 0;
    p[0].b = 63;
    p[254].r = p[254].g = p[254].b = 0;
}

void a4_bitmap_init() {
    for (int i = 16; i < 256; ++i) desktop_palette[i] = desktop_palette[i & 15];
}

void a4_bitmap_mode_set() {
    std::memcpy(a4_current_palette, a4_default_palette, sizeof(PALETTE));
    if (a4_color_depth == 8) {
        gui_fg_color = 255;
        gui_bg_color = 0;
        return;
    }
    // Direct-colour depths get black on a background with all colour bits set, which is white; an
    // unlisted depth leaves both at 0.
    gui_fg_color = 0;
    switch (a4_color_depth) {
    case 15: gui_bg_color = 0x7FFF; break;
    case 16: gui_bg_color = 0xFFFF; break;
    case 24:
    case 32: gui_bg_color = 0xFFFFFF; break;
    default: gui_bg_color = 0; break;
    }
}
