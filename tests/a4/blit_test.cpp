/*
 * Checks the copying calls blit, masked_blit, stretch_blit and stretch_sprite pixel by pixel:
 * clipping, overlap, depth conversion, transparency and scaling. The tests draw a small source,
 * copy it and compare the destination with positions or colours worked out independently. Several
 * also watch the bitmap's gen counter, which must rise by one for a call that writes pixels and
 * stay put for a call that writes none. The conversion flags are global, so a test sets them
 * before it calls blit.
 */
#include "a4_fixture.h"

namespace {

using Blit = A4Test;
using BlitT = A4Test;

// Each case is worked out by hand. With sx = -5 and w = 8, five columns lie before the source, so
// the copy starts at 10 + 5 = 15 and is 3 wide. With the clip starting at 4 and dx = 1, three
// columns are skipped on both sides: destination 4, source 3.
TEST_F(BlitT, ClippingCases) {
    struct Case {
        const char* what;
        int sx, sy, dx, dy, w, h;
        int clip[4];  // destination clip (x1, y1, x2, y2 inclusive)
        int ex, ey, ew, eh;  // expected destination area; ew = 0: nothing
        int esx, esy;        // its source corner
    } cases[] = {
        {"plain", 1, 1, 2, 3, 3, 2, {0, 0, 19, 19}, 2, 3, 3, 2, 1, 1},
        {"negative sx", -5, 0, 10, 0, 8, 2, {0, 0, 19, 19}, 15, 0, 3, 2, 0, 0},
        {"negative sy", 0, -2, 0, 4, 2, 4, {0, 0, 19, 19}, 0, 6, 2, 2, 0, 0},
        {"source right edge", 6, 0, 0, 0, 10, 1, {0, 0, 19, 19}, 0, 0, 2, 1, 6, 0},
        {"left of clip", 0, 0, 1, 1, 6, 3, {4, 0, 19, 19}, 4, 1, 3, 3, 3, 0},
        {"above clip", 0, 0, 0, 0, 3, 6, {0, 2, 19, 19}, 0, 2, 3, 4, 0, 2},
        {"beyond right clip", 0, 0, 8, 0, 6, 1, {0, 0, 9, 19}, 8, 0, 2, 1, 0, 0},
        {"fully outside", 0, 0, 30, 0, 4, 4, {0, 0, 19, 19}, 0, 0, 0, 0, 0, 0},
        {"sy beyond source", 0, 6, 0, 0, 4, 4, {0, 0, 19, 19}, 0, 0, 0, 0, 0, 0},
        {"zero width", 0, 0, 0, 0, 0, 4, {0, 0, 19, 19}, 0, 0, 0, 0, 0, 0},
    };
    for (int depth : {8, 15, 16, 24, 32}) {
        for (const Case& c : cases) {
            BITMAP* src = pattern(depth, 8, 6);
            BITMAP* dst = make(depth, 20, 20);
            set_clip_rect(dst, c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
            // Read after the clip is set, so that the difference below comes from the blit alone.
            const unsigned gen = dst->gen;
            blit(src, dst, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
            EXPECT_EQ(dst->gen, gen + (c.ew ? 1 : 0)) << c.what << " " << depth;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 20; ++x) {
                    // True inside the expected area. Pixels outside it must still hold the 0 of a
                    // fresh bitmap, which catches writes beyond the clip.
                    const bool in = c.ew && x >= c.ex && x < c.ex + c.ew && y >= c.ey && y < c.ey + c.eh;
                    const int want = in ? getpixel(src, c.esx + x - c.ex, c.esy + y - c.ey) : 0;
                    ASSERT_EQ(getpixel(dst, x, y), want) << c.what << " " << depth << " at " << x << "," << y;
                }
        }
    }
}

TEST_F(BlitT, SelfBlitAtTheSamePlaceDoesNothing) {
    BITMAP* b = pattern(32, 10, 10);
    BITMAP* sub = keep(create_sub_bitmap(b, 2, 2, 5, 5));
    const unsigned gen = b->gen;
    blit(b, b, 0, 0, 0, 0, 10, 10);
    // The sub-bitmap starts at (2, 2) of b, so its (0, 0) and b's (2, 2) are one pixel. Comparing
    // bitmap pointers would not reveal this.
    blit(sub, b, 0, 0, 2, 2, 5, 5);  // same absolute place through a sub-bitmap
    EXPECT_EQ(b->gen, gen);
}

TEST_F(BlitT, OverlappingCopiesDoNotSmear) {
    for (int depth : {8, 16, 24, 32}) {
        BITMAP* b = pattern(depth, 6, 6);
        // The rows are saved first, because the blit overwrites its own source. Pixel (x, y) is at
        // index y * 6 + x.
        const std::vector<int> before = pixels(b);
        // Copying from the top row down would spread row 0 over the whole bitmap, so the rows have
        // to go bottom first here. The upward scroll further down needs the opposite order.
        blit(b, b, 0, 0, 0, 1, 6, 5);  // scroll down one row
        for (int y = 1; y < 6; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_EQ(getpixel(b, x, y), before[(y - 1) * 6 + x]) << depth;
        BITMAP* c = pattern(depth, 6, 6);
        const std::vector<int> c0 = pixels(c);
        blit(c, c, 0, 1, 0, 0, 6, 5);  // scroll up one row
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_EQ(getpixel(c, x, y), c0[(y + 1) * 6 + x]) << depth;
        // Sibling sub-bitmaps overlapping in one root.
        BITMAP* r = pattern(depth, 8, 8);
        const std::vector<int> r0 = pixels(r);
        BITMAP* s1 = keep(create_sub_bitmap(r, 0, 0, 6, 6));
        BITMAP* s2 = keep(create_sub_bitmap(r, 1, 1, 6, 6));
        // Source and destination are different BITMAPs over shared pixels. Pixel (x, y) of the
        // root lands on (x + 1, y + 1), so the overlap runs along rows as well as columns.
        blit(s1, s2, 0, 0, 0, 0, 6, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_EQ(getpixel(r, x + 1, y + 1), r0[y * 8 + x]) << depth;
    }
}

// The colour converter serves as the reference: a blit between two depths must equal converting
// the pixels one at a time. Pairs of equal depth are included and must leave the values unchanged.
TEST_F(BlitT, ConvertsBetweenEveryDepthPair) {
    const int depths[] = {8, 15, 16, 24, 32};
    for (int sd : depths)
        for (int dd : depths) {
            BITMAP* src = pattern(sd, 5, 3);
            BITMAP* dst = make(dd, 5, 3);
            blit(src, dst, 0, 0, 0, 0, 5, 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    ASSERT_EQ(getpixel(dst, x, y), a4_convert_color(getpixel(src, x, y), sd, dd))
                        << sd << "->" << dd;
        }
}

// Index 0 is the 8-bit mask and has to become the 16-bit mask 0xF81F. Index 36 is a visible
// magenta that would convert to the same value and turn transparent, so it is moved by one green
// step: 0xF81F + 0x0020 = 0xF83F.
TEST_F(BlitT, KeepTransparencyBitCarriesMasks) {
    BITMAP* src = make(8, 3, 1);
    putpixel(src, 1, 0, 36);  // pure magenta in the default palette
    putpixel(src, 2, 0, 40);
    BITMAP* dst = make(16, 3, 1);
    a4_color_conversion = COLORCONV_KEEP_TRANS;
    blit(src, dst, 0, 0, 0, 0, 3, 1);
    EXPECT_EQ(getpixel(dst, 0, 0), 0xF81F);
    EXPECT_EQ(getpixel(dst, 1, 0), 0xF83F);  // magenta with its lowest green bit
    EXPECT_EQ(getpixel(dst, 2, 0), 0xF800);
    BITMAP* t = make(32, 2, 1);
    putpixel(t, 0, 0, 0xFF00FF);
    BITMAP* t16 = make(16, 2, 1);
    blit(t, t16, 0, 0, 0, 0, 2, 1);
    EXPECT_EQ(getpixel(t16, 0, 0), 0xF81F);
}

TEST_F(BlitT, MaskedBlitRulesFromEightBits) {
    BITMAP* src = make(8, 4, 1);
    putpixel(src, 1, 0, 36);  // magenta in the palette: skipped after conversion
    putpixel(src, 2, 0, 40);
    putpixel(src, 3, 0, 15);
    BITMAP* dst = make(32, 4, 1);
    // A background that no source pixel converts to, so that skipped pixels can be told from
    // written ones.
    clear_to_color(dst, 0x010203);
    masked_blit(src, dst, 0, 0, 0, 0, 4, 1);
    EXPECT_EQ(pixels(dst), (std::vector<int>{0x010203, 0x010203, 0xFF0000, 0xFFFFFF}));
    // A plain blit writes index 0 as its palette colour.
    blit(src, dst, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(getpixel(dst, 0, 0), 0);
}

TEST_F(BlitT, MaskedBlitSameDepthComparesTheWholeValue) {
    for (int depth : {8, 15, 16, 24, 32}) {
        BITMAP* src = make(depth, 3, 1);
        putpixel(src, 0, 0, mask_of(depth));
        putpixel(src, 1, 0, some_colour(depth, 9));
        putpixel(src, 2, 0, depth == 32 ? int(0xFFFF00FFu) : some_colour(depth, 8));
        BITMAP* dst = make(depth, 3, 1);
        clear_to_color(dst, some_colour(depth, 4));
        masked_blit(src, dst, 0, 0, 0, 0, 3, 1);
        EXPECT_EQ(getpixel(dst, 0, 0), some_colour(depth, 4)) << depth;
        EXPECT_EQ(getpixel(dst, 1, 0), some_colour(depth, 9)) << depth;
        // At 32 bits the pixel 0xFFFF00FF differs from the mask 0x00FF00FF in its top byte alone,
        // so it is copied.
        EXPECT_EQ(getpixel(dst, 2, 0), getpixel(src, 2, 0)) << depth;  // alpha-magenta is not the mask
    }
}

TEST_F(BlitT, StretchPicksFlooredSourcePositions) {
    BITMAP* src = pattern(32, 5, 1);
    BITMAP* dst = make(32, 3, 1);
    stretch_blit(src, dst, 0, 0, 5, 1, 0, 0, 3, 1);
    // Five columns shrink to three: k * 5 / 3 for k = 0, 1, 2 rounds down to columns 0, 1 and 3.
    EXPECT_EQ(pixels(dst), (std::vector<int>{getpixel(src, 0, 0), getpixel(src, 1, 0), getpixel(src, 3, 0)}));

    // Every ratio: the stepped positions equal floor(k * sw / dw).
    for (int sw = 1; sw <= 13; ++sw)
        for (int dw = 1; dw <= 13; ++dw) {
            BITMAP* s = pattern(32, sw, 1);
            BITMAP* d = make(32, dw, 1);
            stretch_blit(s, d, 0, 0, sw, 1, 0, 0, dw, 1);
            for (int k = 0; k < dw; ++k) ASSERT_EQ(getpixel(d, k, 0), getpixel(s, k * sw / dw, 0)) << sw << "/" << dw;
        }
}

TEST_F(BlitT, StretchDoublesAndHalvesAFrame) {
    BITMAP* src = pattern(32, 64, 48);
    BITMAP* big = make(32, 128, 96);
    stretch_blit(src, big, 0, 0, 64, 48, 0, 0, 128, 96);
    BITMAP* small = make(32, 32, 24);
    stretch_blit(src, small, 0, 0, 64, 48, 0, 0, 32, 24);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_EQ(getpixel(big, x, y), getpixel(src, x / 2, y / 2));
    // Halving takes the upper left pixel of each 2 x 2 block; nothing is averaged.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(getpixel(small, x, y), getpixel(src, 2 * x, 2 * y));
}

TEST_F(BlitT, StretchCountsFromTheUnclippedCornerAndSkipsOutsideTheSource) {
    BITMAP* src = pattern(16, 4, 4);
    BITMAP* dst = make(16, 10, 10);
    set_clip_rect(dst, 3, 3, 9, 9);
    stretch_blit(src, dst, 0, 0, 4, 4, 1, 1, 8, 8);  // 2x from (1,1), clipped at 3
    // The clip hides pixels but does not move the scale's origin: x = 3 shows source column (3 -
    // 1) / 2 = 1, where counting from the clip edge would give column 0.
    for (int y = 3; y < 9; ++y)
        for (int x = 3; x < 9; ++x) ASSERT_EQ(getpixel(dst, x, y), getpixel(src, (x - 1) / 2, (y - 1) / 2));
    EXPECT_EQ(getpixel(dst, 2, 2), 0);
    BITMAP* d2 = make(16, 6, 1);
    const unsigned gen = d2->gen;
    stretch_blit(src, d2, 2, 0, 4, 1, 0, 0, 4, 1);  // source columns 4, 5 do not exist
    EXPECT_EQ(getpixel(d2, 1, 0), getpixel(src, 3, 0));
    // Columns 2 and 3 of the destination would need source columns 4 and 5, so they keep their old
    // value, while columns 0 and 1 are drawn and count as one change.
    EXPECT_EQ(getpixel(d2, 2, 0), 0);
    EXPECT_EQ(d2->gen, gen + 1);
    stretch_blit(src, d2, 10, 0, 4, 1, 0, 0, 4, 1);  // nothing inside the source: no touch
    stretch_blit(src, d2, 0, 0, 4, 1, 0, 0, 0, 1);
    EXPECT_EQ(d2->gen, gen + 1);
}

TEST_F(BlitT, StretchSpriteAppliesTheMaskedRule) {
    BITMAP* spr = make(8, 2, 1);
    putpixel(spr, 0, 0, 0);
    putpixel(spr, 1, 0, 40);
    BITMAP* dst = make(32, 4, 1);
    clear_to_color(dst, 0x0000FF);
    stretch_sprite(dst, spr, 0, 0, 4, 1);
    // Each sprite pixel covers two columns. Index 0 leaves the blue background; index 40 is red in
    // the default palette.
    EXPECT_EQ(pixels(dst), (std::vector<int>{0xFF, 0xFF, 0xFF0000, 0xFF0000}));
    const unsigned gen = dst->gen;
    BITMAP* masked = make(8, 2, 1);  // all index 0: nothing written, no touch
    stretch_sprite(dst, masked, 0, 0, 4, 1);
    EXPECT_EQ(dst->gen, gen);
}

}  // namespace
