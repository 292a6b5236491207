// Colour composition and decomposition per depth, conversion between
// depths and the 8-bit best-fit search (its results are remembered in
// a4_bestfit.cpp).
#include <climits>

#include "a4/a4_bestfit.h"
#include "a4/a4_bitmap.h"

// Depth that makecol, getr, getg and getb use at the time of the call, and the target of
// _color_load_depth. Colour values made before a change are not converted. With a depth outside 8,
// 15, 16, 24 and 32 those calls return 0.
int a4_color_depth = 8;
// One bit per conversion in the table of _color_load_depth; the default sets all 24, up to
// 0x100000 << 3.
int a4_color_conversion = 0xFFFFFF;

// Widens 5 bits to 8 by repeating the top bits, so 31 reaches 255 where a plain shift would stop
// at 248. Entry 4 is 32 + 1 = 33, and 33 >> 3 gives 4 again, so composing a decomposed colour
// loses nothing.
int _rgb_scale_5[32] = {
    0,   8,   16,  24,  33,  41,  49,  57,  66,  74,  82,  90,  99,  107, 115, 123,
    132, 140, 148, 156, 165, 173, 181, 189, 198, 206, 214, 222, 231, 239, 247, 255};
// The same for 6 bits: entry 16 is 64 + 1 = 65, and 65 >> 2 is 16.
int _rgb_scale_6[64] = {
    0,   4,   8,   12,  16,  20,  24,  28,  32,  36,  40,  44,  48,  52,  56,  60,
    65,  69,  73,  77,  81,  85,  89,  93,  97,  101, 105, 109, 113, 117, 121, 125,
    130, 134, 138, 142, 146, 150, 154, 158, 162, 166, 170, 174, 178, 182, 186, 190,
    195, 199, 203, 207, 211, 215, 219, 223, 227, 231, 235, 239, 243, 247, 251, 255};

void set_color_depth(int depth) { a4_color_depth = depth; }
int get_color_depth() { return a4_color_depth; }
void set_color_conversion(int flags) { a4_color_conversion = flags; }
int get_color_conversion() { return a4_color_conversion; }

// ---- best fit ------------------------------------------------------------------

namespace {

// Weighted squares of component differences in three parts of 128: green, red, blue. A difference
// is masked with 127, so a negative one lands at the mirrored entry: green -3 becomes 125, which
// holds the same 9 * 59 * 59 = 31329 as entry 3.
struct col_diff_table {
    int v[3 * 128] = {};
    col_diff_table() {
        for (int k = 1; k < 64; ++k) {
            v[k] = v[128 - k] = k * k * 59 * 59;
            v[128 + k] = v[256 - k] = k * k * 30 * 30;
            v[256 + k] = v[384 - k] = k * k * 11 * 11;
        }
    }
};

// Palette bytes come from files and may exceed 63; the scale table has 64
// entries, so only the six significant bits are used.
inline int scale6(unsigned char v) { return _rgb_scale_6[v & 63]; }

}  // namespace

// Takes components of 0 to 63, as makecol8 passes them after its shift by 2. The sum is built one
// component at a time and an entry is dropped as soon as it cannot beat the best so far. Because
// equal sums are dropped too, the lowest index wins among equally near colours.
int a4_bestfit_search(const RGB* pal, int r, int g, int b) {
    static const col_diff_table table;
    const int* col_diff = table.v;
    int best = 0;
    int lowest = INT_MAX;
    // Index 0 is the transparent colour of 8-bit images; it is only chosen
    // for the magenta that stands for it.
    int i = (r == 63 && g == 0 && b == 63) ? 0 : 1;
    for (; i < 256; ++i) {
        const RGB& p = pal[i];
        int d = col_diff[(p.g - g) & 127];
        if (d >= lowest) continue;
        d += col_diff[128 + ((p.r - r) & 127)];
        if (d >= lowest) continue;
        d += col_diff[256 + ((p.b - b) & 127)];
        if (d >= lowest) continue;
        best = i;
        // Nothing can be nearer than an exact match, so the rest of the palette is skipped.
        if (d == 0) break;
        lowest = d;
    }
    return best;
}

// ---- composition ----------------------------------------------------------------

int makecol8(int r, int g, int b) { return a4_bestfit_color(r >> 2, g >> 2, b >> 2); }
// Components must lie in 0 to 255: nothing is clamped, and a larger one would spill into the
// neighbouring field. For (255, 128, 0) this gives 31 << 10 | 16 << 5 = 32256.
int makecol15(int r, int g, int b) { return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3); }
// Green keeps 6 bits here, so (255, 128, 0) gives 31 << 11 | 32 << 5 = 64512.
int makecol16(int r, int g, int b) { return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3); }
int makecol24(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
int makecol32(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
// The shifts are unsigned because an alpha of 128 or more reaches the sign bit of an int.
int makeacol32(int r, int g, int b, int a) {
    return int((unsigned(a) << 24) | (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b));
}

int makecol_depth(int depth, int r, int g, int b) {
    switch (depth) {
    case 8: return makecol8(r, g, b);
    case 15: return makecol15(r, g, b);
    case 16: return makecol16(r, g, b);
    case 24: return makecol24(r, g, b);
    case 32: return makecol32(r, g, b);
    default: return 0;
    }
}

int makecol(int r, int g, int b) { return makecol_depth(a4_color_depth, r, g, b); }

// ---- decomposition -------------------------------------------------------------

int getr8(int c) { return scale6(a4_current_palette[c & 255].r); }
// Depends on the palette current at the call, so the same index can give another colour after a
// palette change.
int getg8(int c) { return scale6(a4_current_palette[c & 255].g); }
int getb8(int c) { return scale6(a4_current_palette[c & 255].b); }
int getr15(int c) { return _rgb_scale_5[(c >> 10) & 31]; }
int getg15(int c) { return _rgb_scale_5[(c >> 5) & 31]; }
int getb15(int c) { return _rgb_scale_5[c & 31]; }
int getr16(int c) { return _rgb_scale_5[(c >> 11) & 31]; }
int getg16(int c) { return _rgb_scale_6[(c >> 5) & 63]; }
int getb16(int c) { return _rgb_scale_5[c & 31]; }
int getr24(int c) { return (c >> 16) & 255; }
int getg24(int c) { return (c >> 8) & 255; }
int getb24(int c) { return c & 255; }
int getr32(int c) { return (c >> 16) & 255; }
int getg32(int c) { return (c >> 8) & 255; }
int getb32(int c) { return c & 255; }
// Shifting as unsigned keeps alpha in 0 to 255; a negative int would bring copies of its sign bit
// down.
int geta32(int c) { return int(unsigned(c) >> 24); }

int getr_depth(int depth, int c) {
    switch (depth) {
    case 8: return getr8(c);
    case 15: return getr15(c);
    case 16: return getr16(c);
    case 24: return getr24(c);
    case 32: return getr32(c);
    default: return 0;
    }
}

int getg_depth(int depth, int c) {
    switch (depth) {
    case 8: return getg8(c);
    case 15: return getg15(c);
    case 16: return getg16(c);
    case 24: return getg24(c);
    case 32: return getg32(c);
    default: return 0;
    }
}

int getb_depth(int depth, int c) {
    switch (depth) {
    case 8: return getb8(c);
    case 15: return getb15(c);
    case 16: return getb16(c);
    case 24: return getb24(c);
    case 32: return getb32(c);
    default: return 0;
    }
}

int getr(int c) { return getr_depth(a4_color_depth, c); }
int getg(int c) { return getg_depth(a4_color_depth, c); }
int getb(int c) { return getb_depth(a4_color_depth, c); }

// Goes through 8-bit components: 16-bit 0x07E0 has green 63, widened to 255, which becomes 31 << 5
// = 0x3E0 at 15 bits. A target of 8 runs the best-fit lookup, so its result depends on the
// palette.
int a4_convert_color(int col, int from, int to) {
    if (from == to) return col;
    // An unknown source depth decomposes to black; an unknown target
    // composes to 0 (both through the dispatchers).
    return makecol_depth(to, getr_depth(from, col), getg_depth(from, col), getb_depth(from, col));
}

int a4_palette_color_depth(int depth, int index) {
    if (depth == 8) return index & 255;
    return a4_convert_color(index & 255, 8, depth);
}

// ---- load depth ------------------------------------------------------------------

int _color_load_depth(int depth, int has_alpha) {
    if (depth == a4_color_depth) return depth;
    // first_flag is the bit for to[0]; each later target uses the next higher bit, so the order
    // inside to matters.
    struct row {
        int from;
        bool alpha;
        int first_flag;
        int to[4];
    };
    static const row rows[] = {
        {8, false, 0x1, {15, 16, 24, 32}},       {15, false, 0x10, {8, 16, 24, 32}},
        {16, false, 0x100, {8, 15, 24, 32}},     {24, false, 0x1000, {8, 15, 16, 32}},
        {32, false, 0x10000, {8, 15, 16, 24}},   {32, true, 0x100000, {8, 15, 16, 24}},
    };
    const bool alpha = has_alpha != 0;
    for (const row& r : rows) {
        if (r.from != depth || r.alpha != alpha) continue;
        for (int k = 0; k < 4; ++k) {
            if (r.to[k] != a4_color_depth) continue;
            // From 16 to 24 bits k is 2, so bit 0x400 decides: set, the image is converted to the
            // current depth; clear, it keeps its own.
            return (a4_color_conversion & (r.first_flag << k)) ? a4_color_depth : depth;
        }
    }
    // Reached for pairs the table lacks, such as a 24-bit source with alpha while another depth is
    // current.
    return 0;
}
