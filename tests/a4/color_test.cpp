/*
 * Checks how colours are composed, taken apart and converted between depths, and how 8-bit colours
 * are found in the palette. Palette components have six bits, 0 to 63, while the makecol and getr
 * families work with 0 to 255. The best-fit lookup remembers answers, so its tests change the
 * palette in several ways and compare with a plain search of a4_current_palette. Depth, conversion
 * flags and palette are global, and the tests set them before the calls that read them.
 */
#include <cstring>
#include <random>

#include "a4/a4_bestfit.h"
#include "a4/a4_convert_blit.h"
#include "a4_fixture.h"

namespace {

using Colour = A4Test;

// Copying the top bits into the gap maps the largest value to 255: 63 gives 252 | 3 and 31 gives
// 248 | 7. A plain shift would leave white at 252 or 248.
TEST_F(Colour, ScaleTablesWidenToEightBits) {
    for (int i = 0; i < 64; ++i) EXPECT_EQ(_rgb_scale_6[i], (i << 2) | (i >> 4));
    for (int i = 0; i < 32; ++i) EXPECT_EQ(_rgb_scale_5[i], (i << 3) | (i >> 2));
}

TEST_F(Colour, ComposeAndDecomposePerDepth) {
    struct Case {
        const char* what;
        // got is computed while the table is built, so the palette rows see the palette in force
        // at that moment. Worked example for 32 -> 16: 0x12 >> 3 = 2, 0x34 >> 2 = 13 and 0x56 >> 3
        // = 10 pack to 0x11AA; widening them again gives 0x103452, as the lost low bits do not
        // return.
        int got, want;
    } cases[] = {
        {"makecol16 white", makecol16(255, 255, 255), 0xFFFF},
        {"makecol15 magenta", makecol15(255, 0, 255), 0x7C1F},
        {"makecol16 magenta", makecol16(255, 0, 255), 0xF81F},
        {"makecol24", makecol24(0x12, 0x34, 0x56), 0x123456},
        {"makecol32 has no alpha", makecol32(255, 0, 255), 0xFF00FF},
        {"makeacol32", makeacol32(1, 2, 3, 0x80), int(0x80010203u)},
        {"getr16", getr16(0xF800), 255},
        {"getg16", getg16(0x07E0), 255},
        {"getg16 low bit", getg16(0x0020), 4},
        {"getr15", getr15(0x7C00), 255},
        {"getb15", getb15(0x0010), 132},
        {"geta32 unsigned", geta32(int(0xFF000000u)), 255},
        {"getr32", getr32(0x7F123456), 0x12},
        {"unknown depth r", getr_depth(12, 0xFFFFFF), 0},
        {"unknown depth compose", makecol_depth(7, 255, 255, 255), 0},
        {"32 -> 16", a4_convert_color(0x123456, 32, 16), 0x11AA},
        {"16 -> 32", a4_convert_color(0x11AA, 16, 32), 0x103452},
        {"same depth unchanged", a4_convert_color(int(0xAB123456u), 32, 32), int(0xAB123456u)},
        {"alpha dropped", a4_convert_color(int(0xAB123456u), 32, 24), 0x123456},
        {"mask 15 -> 16", a4_convert_color(0x7C1F, 15, 16), 0xF81F},
        {"mask 16 -> 32", a4_convert_color(0xF81F, 16, 32), 0xFF00FF},
        {"unknown from is black", a4_convert_color(0xFFFFFF, 9, 32), 0},
        {"unknown to is 0", a4_convert_color(0xFFFFFF, 32, 9), 0},
        {"palette 8 is index", a4_palette_color_depth(8, 300), 44},
        {"palette 32", a4_palette_color_depth(32, 40), 0xFF0000},
        {"palette 16", a4_palette_color_depth(16, 15), 0xFFFF},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// makecol, getr and getb take no depth argument; they read a4_color_depth at the time of the call.
TEST_F(Colour, DispatchersFollowTheCurrentDepth) {
    a4_color_depth = 16;
    EXPECT_EQ(makecol(255, 255, 255), 0xFFFF);
    EXPECT_EQ(getr(0xF800), 255);
    a4_color_depth = 32;
    EXPECT_EQ(makecol(1, 2, 3), 0x010203);
    EXPECT_EQ(getb(0x010203), 3);
    set_color_depth(15);
    EXPECT_EQ(get_color_depth(), 15);
    set_color_conversion(0);
    EXPECT_EQ(get_color_conversion(), 0);
}

TEST_F(Colour, DefaultPaletteFollowsItsRule) {
    struct E {
        int i, r, g, b;
    } spots[] = {{6, 42, 21, 0},   {16, 0, 0, 0},    {31, 63, 63, 63}, {32, 0, 0, 63},   {33, 16, 0, 63},
                 {36, 63, 0, 63},  {40, 63, 0, 0},   {44, 63, 63, 0},  {55, 0, 16, 63},  {56, 31, 31, 63},
                 {80, 45, 45, 63}, {104, 0, 0, 28},  {128, 14, 14, 28}, {247, 11, 12, 16}, {250, 0, 0, 0},
                 {255, 63, 63, 63}};
    for (const E& e : spots) {
        EXPECT_EQ(a4_default_palette[e.i].r, e.r) << e.i;
        EXPECT_EQ(a4_default_palette[e.i].g, e.g) << e.i;
        EXPECT_EQ(a4_default_palette[e.i].b, e.b) << e.i;
    }
}

TEST_F(Colour, BestFitOnTheDefaultPalette) {
    EXPECT_EQ(makecol8(255, 0, 255), 36);
    EXPECT_EQ(makecol8(255, 255, 255), 15);
    // Entry 0 is black as well, yet the search passes over it and answers with the next black, 16.
    EXPECT_EQ(makecol8(0, 0, 0), 16);  // index 0 is reserved for magenta
    EXPECT_EQ(makecol8(255, 0, 0), 40);
    EXPECT_EQ(makecol8(128, 128, 128), 25);
}

// Entry 0 matches (10, 10, 10) exactly but is passed over. Entries 7 and 9 are both two blue steps
// away, and the lower index wins. In the second half the exact magenta may take entry 0, while
// (62, 0, 63), one red step off, must take entry 5.
TEST_F(Colour, BestFitTiesKeepTheLowerIndexAndZeroIsOnlyForMagenta) {
    PALETTE p = {};
    for (int i = 0; i < 256; ++i) p[i] = {63, 63, 63, 0};
    p[0] = {10, 10, 10, 0};
    p[7] = {10, 10, 12, 0};
    p[9] = {10, 10, 8, 0};  // as close as 7
    set_palette(p);
    EXPECT_EQ(a4_bestfit_color(10, 10, 10), 7);
    p[0] = {63, 0, 63, 0};
    p[5] = {63, 0, 63, 0};
    set_palette(p);
    EXPECT_EQ(a4_bestfit_color(63, 0, 63), 0);
    EXPECT_EQ(a4_bestfit_color(62, 0, 63), 5);
}

// Remembered best fits must equal a fresh search of the palette in force,
// however the palette changed since they were found.
TEST_F(Colour, RememberedBestFitsFollowEveryPaletteChange) {
    // The seed is fixed, so a failure repeats with the same palettes.
    std::mt19937 rng(11);
    auto random_palette = [&](RGB* p) {
        for (int i = 0; i < 256; ++i)
            p[i] = {uint8_t(rng() % 64), uint8_t(rng() % 64), uint8_t(rng() % 64), 0};
    };
    // Shared by all calls of check: the sixth mismatch ends that call, and later calls then stop
    // at their first, which keeps the output short when the lookup is badly off.
    int mismatches = 0;
    auto check = [&](const char* what) {
        // Twice: the second pass answers from what the first remembered.
        for (int pass = 0; pass < 2; ++pass)
            for (int r = 0; r < 64; r += 7)
                for (int g = 0; g < 64; g += 9)
                    for (int b = 0; b < 64; b += 5)
                        if (a4_bestfit_color(r, g, b) != a4_bestfit_search(a4_current_palette, r, g, b)) {
                            ADD_FAILURE() << what << ": " << r << "," << g << "," << b;
                            if (++mismatches > 5) return;
                        }
        for (int v : {-1, 64, 200})  // outside six bits: searched as given
            EXPECT_EQ(a4_bestfit_color(v, 1, v), a4_bestfit_search(a4_current_palette, v, 1, v)) << what;
    };
    check("default palette");
    PALETTE p;
    random_palette(p);
    set_palette(p);
    check("set_palette");
    // A direct write to the current palette is noticed too: an exact match
    // written into a new entry wins at once.
    const int before = a4_bestfit_color(20, 40, 60);
    // The new entry must differ from the current winner, otherwise a stale remembered answer would
    // pass.
    const int entry = before == 200 ? 201 : 200;
    // Exact matches that already exist are spoilt first: one at a lower index would win the tie
    // against the new entry.
    for (int i = 0; i < 256; ++i)
        if (a4_current_palette[i].r == 20 && a4_current_palette[i].g == 40 && a4_current_palette[i].b == 60)
            a4_current_palette[i].b = 0;
    a4_current_palette[entry] = {20, 40, 60, 0};
    EXPECT_EQ(a4_bestfit_color(20, 40, 60), entry);
    check("direct write");
    PALETTE p332;
    generate_332_palette(p332);
    select_palette(p332);
    check("select_palette");
    unselect_palette();
    check("unselect_palette");
    // Many changes in a row (the remembered results are forgotten each time).
    for (int n = 0; n < 300; ++n) {
        // One green component moves by one step, the smallest change that must still be noticed.
        // After 256 rounds n % 256 starts again at entry 0.
        a4_current_palette[n % 256].g = uint8_t((a4_current_palette[n % 256].g + 1) % 64);
        for (int k = 0; k < 8; ++k) {
            const int r = int(rng() % 64), g = int(rng() % 64), b = int(rng() % 64);
            ASSERT_EQ(a4_bestfit_color(r, g, b), a4_bestfit_search(a4_current_palette, r, g, b)) << n;
        }
    }
    check("after many changes");
}

// Reduction of a picture to 8 bits gives, pixel for pixel, the best fit of
// each colour in the palette of the moment, also for repeated rows.
TEST_F(Colour, ConversionToEightBitsUsesTheCurrentPalette) {
    std::mt19937 rng(3);
    BITMAP* src = make(32, 40, 6);
    // Rows are filled from the top, so row 2 is complete when row 3 copies it.
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x)
            putpixel(src, x, y, y == 3 ? getpixel(src, x, 2) : int(rng() & 0xFFFFFF));  // row 3 repeats row 2
    // Random colours would hardly hit the mask colour, so one is planted for the KEEP_TRANS
    // branch.
    putpixel(src, 0, 5, MASK_COLOR_32);
    BITMAP* dst = make(8, 40, 6);
    for (int round = 0; round < 3; ++round) {
        PALETTE p;
        for (int i = 0; i < 256; ++i) p[i] = {uint8_t(rng() % 64), uint8_t(rng() % 64), uint8_t(rng() % 64), 0};
        std::memcpy(a4_current_palette, p, sizeof p);  // written directly
        for (int flags : {0, COLORCONV_KEEP_TRANS}) {
            a4_convert_blit(src, dst, flags);
            for (int y = 0; y < src->h; ++y)
                for (int x = 0; x < src->w; ++x) {
                    const int c = getpixel(src, x, y);
                    int want = a4_bestfit_search(p, getr32(c) >> 2, getg32(c) >> 2, getb32(c) >> 2);
                    // With the flag, index 0 is kept for the mask. A visible colour such as
                    // 0xFC00FC also shifts down to (63, 0, 63) and could land on 0; it is
                    // redirected to the fit of (255, 4, 255), one six-bit green step off magenta,
                    // which cannot be entry 0.
                    if (flags) want = c == MASK_COLOR_32 ? 0 : want == 0 ? makecol8(255, 4, 255) : want;
                    ASSERT_EQ(getpixel(dst, x, y), want) << round << " " << flags << " " << x << "," << y;
                }
        }
    }
}

TEST_F(Colour, The332Palette) {
    PALETTE p;
    // A marker value, so that bytes the generator leaves alone can be recognised below.
    std::memset(p, 0xEE, sizeof p);
    generate_332_palette(p);
    EXPECT_EQ(p[0].r, 63);
    EXPECT_EQ(p[0].g, 0);
    EXPECT_EQ(p[0].b, 63);
    // Two bits of blue give four levels, 63 / 3 = 21 apart.
    EXPECT_EQ(p[1].b, 21);
    EXPECT_EQ(p[254].r + p[254].g + p[254].b, 0);
    EXPECT_EQ(p[255].r, 63);
    EXPECT_EQ(p[255].g, 63);
    EXPECT_EQ(p[255].b, 63);
    EXPECT_EQ(p[3].filler, 0xEE);  // fillers are not written
    set_palette(p);
    EXPECT_EQ(makecol8(255, 0, 255), 0);
    // Entry 0 holds magenta here, so black is found at 254.
    EXPECT_EQ(makecol8(0, 0, 0), 254);
}

TEST_F(Colour, EightBitDecompositionUsesSixBitsOfOversizedPaletteBytes) {
    // Palettes read from files may carry bytes above 63; the 64-entry scale
    // table must not be indexed past its end.
    PALETTE p = {};
    p[3] = {200, 255, 64, 0};
    set_palette(p);
    // The components are cut to six bits before widening: 200 & 63 = 8, 255 & 63 = 63, which
    // widens to 255, and 64 & 63 = 0.
    EXPECT_EQ(getr8(3), _rgb_scale_6[200 & 63]);
    EXPECT_EQ(getg8(3), 255);
    EXPECT_EQ(getb8(3), 0);
}

// The second select_palette replaces the saved palette with a, so unselecting brings back a and
// not the palette from before both calls.
TEST_F(Colour, SelectPaletteKeepsOneLevel) {
    PALETTE a = {}, b = {}, got;
    a[1] = {1, 2, 3, 0};
    b[1] = {4, 5, 6, 0};
    select_palette(a);
    select_palette(b);
    unselect_palette();
    get_palette(got);
    EXPECT_EQ(got[1].r, 1);
    EXPECT_EQ(got[1].b, 3);
}

// The second argument says whether the picture has alpha. The result is the depth to load at: the
// picture's own when no flag asks for a conversion, or 0 when there is none, as for 8 bits with
// alpha on a 32-bit screen.
TEST_F(Colour, LoadDepthFollowsTheConversionFlags) {
    a4_color_depth = 32;
    a4_color_conversion = 0;
    EXPECT_EQ(_color_load_depth(8, 0), 8);
    EXPECT_EQ(_color_load_depth(32, 1), 32);
    a4_color_conversion = 0xFFFFFF;
    EXPECT_EQ(_color_load_depth(8, 0), 32);
    EXPECT_EQ(_color_load_depth(8, 1), 0);
    a4_color_conversion = 0x800000;  // 32 with alpha -> 24 only
    a4_color_depth = 24;
    EXPECT_EQ(_color_load_depth(32, 1), 24);
    EXPECT_EQ(_color_load_depth(32, 0), 32);
    a4_color_conversion = 0x100;  // 16 -> 8
    a4_color_depth = 8;
    EXPECT_EQ(_color_load_depth(16, 0), 8);
    // The flag for 16 bits does not cover 15, so the picture keeps its depth.
    EXPECT_EQ(_color_load_depth(15, 0), 15);
}

TEST_F(Colour, ModeSetAndStartUp) {
    // Cleared first, so that the comparison proves the mode set wrote the palette.
    std::memset(a4_current_palette, 0, sizeof(PALETTE));
    a4_color_depth = 8;
    a4_bitmap_mode_set();
    EXPECT_EQ(std::memcmp(a4_current_palette, a4_default_palette, sizeof(PALETTE)), 0);
    EXPECT_EQ(gui_fg_color, 255);
    EXPECT_EQ(gui_bg_color, 0);
    const int whites[][2] = {{15, 0x7FFF}, {16, 0xFFFF}, {24, 0xFFFFFF}, {32, 0xFFFFFF}};
    for (auto& w : whites) {
        // Above 8 bits the GUI colours are pixel values: black text on the white of that depth.
        a4_color_depth = w[0];
        a4_bitmap_mode_set();
        EXPECT_EQ(gui_fg_color, 0);
        EXPECT_EQ(gui_bg_color, w[1]);
    }
    a4_bitmap_init();
    // The first 16 colours repeat, so entry 17 equals entry 1.
    EXPECT_EQ(desktop_palette[17].r, desktop_palette[1].r);
    EXPECT_EQ(desktop_palette[255].r, 0);
    EXPECT_EQ(desktop_palette[7].r, 16);
}

}  // namespace
