/*
 * Draws tiny sprites with draw_sprite, its flipped forms and draw_trans_sprite and reads the
 * result back with getpixel or pixels. The cases cover pairs of sprite and destination depths,
 * because the depths decide how transparency is tested, whether colours are converted and whether
 * a blender applies. The destination's gen counter shows whether a call counted as drawing, apart
 * from the pixels it changed.
 */
#include "a4_fixture.h"

namespace {

using Sprite = A4Test;

// Index 36 becomes 0xFF00FF, the 32-bit mask colour, and is still drawn: transparency is decided
// by the index, not by the converted colour. Index 0 gets a colour other than the 0x010101
// background, so drawing it would show.
TEST_F(Sprite, EightBitSpritesOnTrueColourSkipOnlyIndexZero) {
    PALETTE p;
    std::memcpy(p, a4_default_palette, sizeof p);
    p[0] = {10, 20, 30, 0};  // index 0 is transparent whatever it holds
    set_palette(p);
    BITMAP* spr = make(8, 3, 1);
    putpixel(spr, 1, 0, 36);  // magenta is drawn by draw_sprite
    putpixel(spr, 2, 0, 40);
    BITMAP* dst = make(32, 3, 1);
    clear_to_color(dst, 0x010101);
    draw_sprite(dst, spr, 0, 0);
    EXPECT_EQ(pixels(dst), (std::vector<int>{0x010101, 0xFF00FF, 0xFF0000}));
}

TEST_F(Sprite, FlipsMirrorColumnsAndRows) {
    for (int depth : {8, 15, 16, 24, 32}) {
        BITMAP* spr = make(depth, 3, 2);
        // The six pixels use colour numbers 1 to 6, so a swapped pair is noticed.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) putpixel(spr, x, y, some_colour(depth, 1 + x + 3 * y));
        BITMAP* h = make(depth, 8, 8);
        BITMAP* v = make(depth, 8, 8);
        draw_sprite_h_flip(h, spr, 2, 4);
        draw_sprite_v_flip(v, spr, 2, 4);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(getpixel(h, 2 + (2 - x), 4 + y), getpixel(spr, x, y)) << depth;
                EXPECT_EQ(getpixel(v, 2 + x, 4 + (1 - y)), getpixel(spr, x, y)) << depth;
            }
    }
}

TEST_F(Sprite, ClippedSpritesAndTheTouchRule) {
    BITMAP* spr = make(32, 4, 4);
    clear_to_color(spr, 0xFF00FF);  // all transparent
    putpixel(spr, 3, 3, 0x00FF00);
    BITMAP* dst = make(32, 10, 10);
    set_clip_rect(dst, 2, 2, 7, 7);
    unsigned gen = dst->gen;
    draw_sprite(dst, spr, 20, 0);  // invisible: no touch
    draw_sprite(dst, spr, -4, 0);
    EXPECT_EQ(dst->gen, gen);
    // The four visible pixels are transparent, yet gen rises: the clipped area counts, not the
    // pixels written.
    draw_sprite(dst, spr, 6, 6);  // visible area 2x2, one opaque pixel outside the clip
    EXPECT_EQ(dst->gen, gen + 1);
    EXPECT_EQ(getpixel(dst, 9, 9), 0);
    draw_sprite(dst, spr, 0, 0);  // partly clipped at top-left
    EXPECT_EQ(getpixel(dst, 3, 3), 0x00FF00);
}

TEST_F(Sprite, ConvertModeSkipsOnlyTheSpriteMask) {
    BITMAP* spr = make(16, 3, 1);
    putpixel(spr, 0, 0, 0xF81F);
    putpixel(spr, 1, 0, 0xF800);
    putpixel(spr, 2, 0, 0x001F);
    BITMAP* dst = make(24, 3, 1);
    clear_to_color(dst, 0x111111);
    draw_sprite(dst, spr, 0, 0);
    EXPECT_EQ(pixels(dst), (std::vector<int>{0x111111, 0xFF0000, 0x0000FF}));
    BITMAP* d8 = make(8, 3, 1);
    draw_sprite(d8, spr, 0, 0);
    EXPECT_EQ(getpixel(d8, 1, 0), 40);
}

// In the first case alpha 64 keeps about a quarter of the sprite's red, 0x40, and three quarters
// of the destination's blue, 0xBE. The last case is converted and copied, not blended: red arrives
// whole although n is 128.
TEST_F(Sprite, TransSpriteModesByDepthPair) {
    struct Case {
        const char* what;
        // sd and dd are the sprite and destination depths. Kind 1 selects the alpha blender, which
        // takes alpha from the sprite's top byte, and kind 0 the translucency blender with alpha
        // n.
        int sd, dd, kind, n;
        int spr_px, dst_px, want;
    } cases[] = {
        {"32 on 32 blend", 32, 32, 0, 64, 0xFF0000, 0x0000FF, 0x4000BE},
        {"32 on 32 mask skipped", 32, 32, 0, 64, 0xFF00FF, 0x0000FF, 0x0000FF},
        {"32 on 32 own alpha", 32, 32, 1, 0, int(0x80FFFFFFu), 0, 0x808080},
        {"32 on 16 alpha", 32, 16, 1, 0, int(0x80FF0000u), 0x001F, 0x780F},
        {"32 on 16 exact 0x00FF00FF skipped", 32, 16, 1, 0, 0x00FF00FF, 0x1234, 0x1234},
        {"32 on 16 translucency blender writes 0", 32, 16, 0, 128, int(0x80FF0000u), 0x1234, 0},
        {"32 on 24 alpha", 32, 24, 1, 0, int(0x80FFFFFFu), 0, 0x808080},
        {"16 on 16 blend", 16, 16, 0, 64, 0xF800, 0x001F, 0x3817},
        {"15 on 15 blend", 15, 15, 0, 100, 0x1234, 0x5678, 0x3A56},
        {"24 on 24 blend", 24, 24, 0, 200, 0x123456, 0xABCDEF, 0x335476},
        {"8 on 8 copy", 8, 8, 0, 128, 7, 3, 7},
        {"8 on 8 index 0 skipped", 8, 8, 0, 128, 0, 3, 3},
        {"8 on 32 raw index", 8, 32, 0, 255, 0x40, 0xFFFF00, 0x40},
        {"8 on 32 raw index 0 blended", 8, 32, 0, 255, 0, 0xFFFF00, 0},
        {"8 on 16 raw index 0 skipped", 8, 16, 0, 255, 0, 0x1234, 0x1234},
        {"16 on 32 convert", 16, 32, 0, 128, 0xF800, 0x123456, 0xFF0000},
    };
    for (const Case& c : cases) {
        BITMAP* spr = make(c.sd, 1, 1);
        BITMAP* dst = make(c.dd, 1, 1);
        putpixel(spr, 0, 0, c.spr_px);
        putpixel(dst, 0, 0, c.dst_px);
        // The blender stays set between calls, so each case selects its own.
        if (c.kind == 1) set_alpha_blender();
        else set_trans_blender(0, 0, 0, c.n);
        draw_trans_sprite(dst, spr, 0, 0);
        EXPECT_EQ(getpixel(dst, 0, 0), c.want) << c.what;
    }
}

// Neither the pixels nor gen change, so this depth pair must not even mark the destination as
// touched.
TEST_F(Sprite, TransThirtyTwoOnEightDrawsNothing) {
    BITMAP* spr = make(32, 2, 2);
    clear_to_color(spr, 0x123456);
    BITMAP* dst = make(8, 2, 2);
    const unsigned gen = dst->gen;
    draw_trans_sprite(dst, spr, 0, 0);
    EXPECT_EQ(getpixel(dst, 0, 0), 0);
    EXPECT_EQ(dst->gen, gen);
}

}  // namespace
