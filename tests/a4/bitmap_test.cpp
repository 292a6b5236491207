/*
 * Checks bitmap creation, sub-bitmaps, clipping, pixel access, clearing and destruction by
 * comparing both the structure's fields and the pixels read back. The fixture is aliased so that
 * the suite is named Bitmap while keeping A4Test's reset of depth, palette and drawing mode before
 * each test. Bitmaps obtained through make or keep are destroyed in reverse order at the end,
 * which puts a sub-bitmap before its root. Several tests save the gen counter first, since its
 * change tells whether an operation counted as touching the bitmap.
 */
#include <climits>

#include "a4_fixture.h"

namespace {

using Bitmap = A4Test;

// Zero is treated differently in the two directions: a width of 0 yields a valid bitmap with pitch
// 0, while a height of 0 is refused.
TEST_F(Bitmap, CreationAcceptsOnlyKnownDepthsAndSizes) {
    struct Case {
        int depth, w, h;
        bool ok;
        int pitch;
    } cases[] = {
        {8, 10, 3, true, 10},   {15, 10, 3, true, 20},  {16, 10, 3, true, 20}, {24, 10, 3, true, 30},
        {32, 10, 3, true, 40},  {32, 0, 10, true, 0},   {12, 10, 10, false, 0}, {32, 10, 0, false, 0},
        {32, -1, 10, false, 0}, {0, 10, 10, false, 0},
    };
    for (const Case& c : cases) {
        // Taken before the call, because a successful creation must hand out exactly this number
        // and a failed one must leave the counter where it was.
        const int serial = next_serial;
        BITMAP* b = make(c.depth, c.w, c.h);
        ASSERT_EQ(b != nullptr, c.ok) << c.depth << " " << c.w << "x" << c.h;
        if (!b) {
            EXPECT_EQ(next_serial, serial) << "a failed creation must not use a serial";
            continue;
        }
        EXPECT_EQ(b->pitch, c.pitch);
        EXPECT_EQ(b->serial, serial);
        EXPECT_EQ(b->clip, -1);
        EXPECT_EQ(b->cl, 0);
        EXPECT_EQ(b->cr, c.w);
        EXPECT_EQ(b->ct, 0);
        EXPECT_EQ(b->cb, c.h);
        // Rows lie one pitch apart without gaps: at 24 bits the third row of the 10x3 case starts
        // at byte 2 * 30 = 60.
        EXPECT_EQ(b->line[c.h - 1], b->dat + (c.h - 1) * c.pitch);
        EXPECT_EQ(bitmap_mask_color(b), mask_of(c.depth));
    }
}

TEST_F(Bitmap, HugeSizesFailInsteadOfWrapping) {
    // w * h * bpp does not fit an int: must fail cleanly, not allocate a
    // short buffer.
    EXPECT_EQ(create_bitmap_ex(32, INT_MAX, 2), nullptr);
    EXPECT_EQ(create_bitmap_ex(32, 1 << 29, 1), nullptr);  // pitch 2^31 does not fit an int
}

TEST_F(Bitmap, CreateBitmapUsesTheCurrentDepth) {
    a4_color_depth = 16;
    BITMAP* b = keep(create_bitmap(4, 4));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(bitmap_color_depth(b), 16);
    EXPECT_EQ(bitmap_color_depth(nullptr), 0);
}

TEST_F(Bitmap, SubBitmapsClampAndShareTheRoot) {
    BITMAP* root = make(32, 640, 480);
    // Only 640 - 600 = 40 columns remain to the right of the origin, so the width shrinks while
    // the height of 50 stays. An origin outside the root fails instead of being clamped.
    BITMAP* clamped = keep(create_sub_bitmap(root, 600, 0, 100, 50));
    ASSERT_NE(clamped, nullptr);
    EXPECT_EQ(clamped->w, 40);
    EXPECT_EQ(clamped->h, 50);
    EXPECT_EQ(create_sub_bitmap(root, 640, 0, 10, 10), nullptr);
    EXPECT_EQ(create_sub_bitmap(root, -1, 0, 10, 10), nullptr);
    EXPECT_EQ(create_sub_bitmap(root, 0, 0, 0, 10), nullptr);
    EXPECT_EQ(create_sub_bitmap(nullptr, 0, 0, 10, 10), nullptr);
    // A width near INT_MAX must clamp, not overflow past the root.
    BITMAP* huge = keep(create_sub_bitmap(root, 10, 10, INT_MAX, INT_MAX));
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->w, 630);
    EXPECT_EQ(huge->h, 470);

    BITMAP* mid = keep(create_sub_bitmap(root, 10, 20, 100, 100));
    // Nesting is flattened: the parent is the root, not mid, and the offsets add up to 10 + 5 = 15
    // and 20 + 5 = 25. The null dat shows that inner holds no pixel memory of its own.
    BITMAP* inner = keep(create_sub_bitmap(mid, 5, 5, 10, 10));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->parent, root);
    EXPECT_EQ(inner->x_ofs, 15);
    EXPECT_EQ(inner->y_ofs, 25);
    EXPECT_EQ(inner->dat, nullptr);
    const unsigned root_gen = root->gen, mid_gen = mid->gen, inner_gen = inner->gen;
    putpixel(inner, 0, 0, 0x123456);
    EXPECT_EQ(getpixel(root, 15, 25), 0x123456);
    EXPECT_EQ(inner->gen, inner_gen + 1);
    EXPECT_EQ(root->gen, root_gen + 1);
    // A write marks the bitmap drawn on and the root that holds the pixels. The intermediate
    // sub-bitmap is not notified, so its counter cannot be used to detect this change.
    EXPECT_EQ(mid->gen, mid_gen);
}

TEST_F(Bitmap, ClipRectIsClampedToTheBitmap) {
    BITMAP* b = make(32, 640, 480);
    set_clip_rect(b, -5, -5, 1000, 1000);
    EXPECT_EQ(b->cl, 0);
    EXPECT_EQ(b->ct, 0);
    EXPECT_EQ(b->cr, 640);
    EXPECT_EQ(b->cb, 480);
    // The right and bottom arguments are inclusive but cr and cb are exclusive, hence 29 becomes
    // 30. INT_MAX as the right edge must end at 640 and not wrap when one is added.
    set_clip_rect(b, 10, 20, INT_MAX, 29);
    EXPECT_EQ(b->cl, 10);
    EXPECT_EQ(b->cr, 640);
    EXPECT_EQ(b->ct, 20);
    EXPECT_EQ(b->cb, 30);
    EXPECT_EQ(b->clip, -1);
    BITMAP* empty = make(32, 0, 3);
    set_clip_rect(empty, 5, 0, 9, 2);
    EXPECT_EQ(empty->cl, 0);
    EXPECT_EQ(empty->cr, 0);
}

TEST_F(Bitmap, PutpixelHonoursClipAndBoundsAndGetpixelIgnoresClip) {
    for (int depth : {8, 15, 16, 24, 32}) {
        BITMAP* b = make(depth, 8, 8);
        const int c = some_colour(depth, 3);
        set_clip_rect(b, 2, 2, 5, 5);
        // Saved after the clip is set, so that the three rejected writes below can be shown to
        // leave the counter alone.
        const unsigned gen = b->gen;
        putpixel(b, 1, 3, c);   // outside the clip
        putpixel(b, 8, 3, c);   // outside the bitmap
        putpixel(b, -1, 3, c);
        EXPECT_EQ(b->gen, gen) << depth;
        putpixel(b, 3, 3, c);
        EXPECT_EQ(b->gen, gen + 1) << depth;
        EXPECT_EQ(getpixel(b, 3, 3), c) << depth;
        // Pixel (0, 0) lies outside the clip yet reads as 0, the content of a new bitmap, whereas
        // coordinates outside the bitmap give -1.
        EXPECT_EQ(getpixel(b, 0, 0), 0) << depth;
        EXPECT_EQ(getpixel(b, -1, 0), -1);
        EXPECT_EQ(getpixel(b, 0, 8), -1);
    }
}

TEST_F(Bitmap, TwentyFourBitPixelsAreThreeBytesBlueFirst) {
    BITMAP* b = make(24, 4, 1);
    b->line[0][3] = 0x11;
    b->line[0][4] = 0x22;
    b->line[0][5] = 0x33;
    EXPECT_EQ(getpixel(b, 1, 0), 0x332211);
    putpixel(b, 2, 0, 0xAABBCC);
    EXPECT_EQ(b->line[0][6], 0xCC);
    EXPECT_EQ(b->line[0][7], 0xBB);
    EXPECT_EQ(b->line[0][8], 0xAA);
    EXPECT_EQ(b->line[0][9], 0);  // the neighbour is untouched
}

TEST_F(Bitmap, PutpixelFollowsTheDrawingMode) {
    BITMAP* b24 = make(24, 2, 1);
    putpixel(b24, 0, 0, 0x0F0F0F);
    drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
    putpixel(b24, 0, 0, 0xFF00FF);
    // Each byte is combined separately: 0x0F ^ 0xFF = 0xF0 and 0x0F ^ 0x00 = 0x0F.
    EXPECT_EQ(getpixel(b24, 0, 0), 0xF00FF0);

    BITMAP* b32 = make(32, 2, 1);
    putpixel(b32, 0, 0, 0x0000FF);
    set_trans_blender(0, 0, 0, 64);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    putpixel(b32, 0, 0, 0xFF0000);
    // An alpha of 64 takes about a quarter of the new colour: red rises from 0 to 0x40 = 64 and
    // blue falls from 255 to 0xBE = 190.
    EXPECT_EQ(getpixel(b32, 0, 0), 0x4000BE);

    BITMAP* b8 = make(8, 2, 1);
    putpixel(b8, 0, 0, 7);
    putpixel(b8, 0, 0, 200);  // translucent at 8 bits writes plainly
    EXPECT_EQ(getpixel(b8, 0, 0), 200);
}

TEST_F(Bitmap, ClearFillsOnlyTheClipRectangleAndAlwaysTouches) {
    for (int depth : {8, 15, 16, 24, 32}) {
        BITMAP* b = make(depth, 6, 4);
        const int c = some_colour(depth, 5);
        // Both corners are inclusive, so the clip covers the four pixels with x and y in 1..2.
        set_clip_rect(b, 1, 1, 2, 2);
        drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);  // ignored by clears
        clear_to_color(b, c);
        solid_mode();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(getpixel(b, x, y), (x >= 1 && x <= 2 && y >= 1 && y <= 2) ? c : 0) << depth;
        BITMAP* empty = make(depth, 0, 2);
        const unsigned gen = empty->gen;
        clear_bitmap(empty);
        // The counter advances even though a bitmap of zero width has no pixels to fill.
        EXPECT_EQ(empty->gen, gen + 1);
    }
}

TEST_F(Bitmap, DestroyIgnoresNullAndTheScreen) {
    // Created without make, because the test frees it by hand below and the fixture would
    // otherwise destroy it a second time.
    BITMAP* s = create_bitmap_ex(32, 4, 4);
    screen = s;
    destroy_bitmap(nullptr);
    destroy_bitmap(s);  // ignored: still usable
    putpixel(s, 1, 1, 5);
    EXPECT_EQ(getpixel(s, 1, 1), 5);
    // The global is reset so that no later test finds a freed bitmap in it.
    screen = nullptr;
    a4_destroy_screen_bitmap(s);
    EXPECT_EQ(is_memory_bitmap(nullptr), -1);
}

}  // namespace
