/*
 * Draws patterned sprites with rotate_sprite and rotate_scaled_sprite into blank bitmaps and reads
 * the pixels back. Right-angle turns and whole scales are compared pixel by pixel with a formula;
 * other angles are checked by pixel count and distance from the centre. Angles are 16.16 fixed
 * point with 256 units to a turn, so 0x400000 (64.0) is a quarter; scales use the same format,
 * 0x10000 being 1. Counting works because a blank bitmap reads as 0 and the pattern's pixels do
 * not.
 */
#include <chrono>
#include <future>

#include "a4_fixture.h"

namespace {

class Rotate : public A4Test {
protected:
    // Takes any non-zero value as drawn, so it needs a background of 0 and a sprite without 0
    // pixels.
    int count_drawn(const BITMAP* b) {
        int n = 0;
        for (int v : pixels(b)) n += v != 0;
        return n;
    }
};

// 0x400000 sends sprite pixel (0, 0) to (115, 100), the top right corner, so positive angles turn
// clockwise. The last two cases check that angles below 0 or past 0x1000000 wrap.
TEST_F(Rotate, QuarterTurnsMapPixelsExactly) {
    struct Case {
        const char* what;
        fixed angle;
        int (*mx)(int i, int j);  // destination of sprite pixel (i, j), relative to (x, y)
        int (*my)(int i, int j);
    } cases[] = {
        {"angle 0", 0, [](int i, int) { return i; }, [](int, int j) { return j; }},
        {"quarter turn", 0x400000, [](int, int j) { return 15 - j; }, [](int i, int) { return i; }},
        {"half turn", 0x800000, [](int i, int) { return 15 - i; }, [](int, int j) { return 15 - j; }},
        {"three quarters", 0xC00000, [](int, int j) { return j; }, [](int i, int) { return 15 - i; }},
        {"minus a quarter", -0x400000, [](int, int j) { return j; }, [](int i, int) { return 15 - i; }},
        {"full turn plus a quarter", 0x1400000, [](int, int j) { return 15 - j; }, [](int i, int) { return i; }},
    };
    for (int depth : {8, 16, 24, 32}) {
        for (const Case& c : cases) {
            BITMAP* spr = pattern(depth, 16, 16);
            BITMAP* dst = make(depth, 140, 140);
            rotate_sprite(dst, spr, 100, 100, c.angle);
            // 16 x 16 = 256: together with the pixel comparison below this rules out stray pixels
            // outside the sprite's square.
            EXPECT_EQ(count_drawn(dst), 256) << c.what << " " << depth;
            for (int j = 0; j < 16; ++j)
                for (int i = 0; i < 16; ++i)
                    ASSERT_EQ(getpixel(dst, 100 + c.mx(i, j), 100 + c.my(i, j)), getpixel(spr, i, j))
                        << c.what << " depth " << depth << " pixel " << i << "," << j;
        }
    }
}

// The 20x10 sprite would cover x 40 to 59 and y 40 to 49; turned about the same centre it covers x
// 45 to 54 and y 35 to 54.
TEST_F(Rotate, NonSquareQuarterTurnAboutTheCentre) {
    BITMAP* spr = pattern(32, 20, 10);
    BITMAP* dst = make(32, 100, 100);
    rotate_sprite(dst, spr, 40, 40, 0x400000);
    // (i, j) -> (x + (w + h) / 2 - 1 - j, y + (h - w) / 2 + i)
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 20; ++i) ASSERT_EQ(getpixel(dst, 40 + 15 - 1 - j, 40 - 5 + i), getpixel(spr, i, j));
    EXPECT_EQ(count_drawn(dst), 200);
}

TEST_F(Rotate, ScaleTwoGivesTwoByTwoBlocks) {
    BITMAP* spr = pattern(32, 6, 4);
    BITMAP* dst = make(32, 40, 40);
    rotate_scaled_sprite(dst, spr, 3, 5, 0, 0x20000);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(getpixel(dst, 3 + x, 5 + y), getpixel(spr, x / 2, y / 2));
    EXPECT_EQ(count_drawn(dst), 96);
}

// Clip edges are inclusive: of the sprite's columns 5 to 12 those up to 9 are visible, so column 9
// shows sprite column 4 and column 10 keeps the background.
TEST_F(Rotate, MaskColourIsSkippedAndClipRespected) {
    BITMAP* spr = pattern(32, 8, 8);
    putpixel(spr, 2, 2, 0xFF00FF);
    BITMAP* dst = make(32, 20, 20);
    clear_to_color(dst, 0x111111);
    set_clip_rect(dst, 0, 0, 9, 19);
    rotate_sprite(dst, spr, 5, 5, 0);
    EXPECT_EQ(getpixel(dst, 7, 7), 0x111111);
    EXPECT_EQ(getpixel(dst, 9, 5), getpixel(spr, 4, 0));
    EXPECT_EQ(getpixel(dst, 10, 5), 0x111111);
}

TEST_F(Rotate, ConvertingDrawerComparesWithTheDestinationMask) {
    BITMAP* spr = make(8, 2, 1);
    putpixel(spr, 1, 0, 40);
    BITMAP* dst = make(32, 4, 4);
    clear_to_color(dst, 0x0000FF);
    rotate_sprite(dst, spr, 0, 0, 0);
    EXPECT_EQ(getpixel(dst, 0, 0), a4_palette_color_depth(32, 0));  // index 0 is drawn
    EXPECT_EQ(getpixel(dst, 1, 0), 0xFF0000);
}

TEST_F(Rotate, ZeroStepDoesNotLoopAndAlwaysTouches) {
    // Scale 0.5 of a 5x5 sprite reaches a row whose sprite y is one past the
    // sprite while its step is 0; it must end, inside a 3x3 area.
    auto done = std::async(std::launch::async, [&] {
        BITMAP* spr = make(32, 5, 5);
        clear_to_color(spr, 0x00FF00);
        BITMAP* dst = make(32, 200, 200);
        // Scale 0x8000 is 0.5, so 5 pixels shrink to 2.5 and may touch 3 columns or rows, hence
        // the bounds 5 to 7 below.
        for (int x = 0; x < 40; ++x) rotate_scaled_sprite(dst, spr, 50 + x, 50, 0, 0x8000);
        BITMAP* one = make(32, 20, 20);
        rotate_scaled_sprite(one, spr, 5, 5, 0, 0x8000);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (getpixel(one, x, y) != 0) {
                    EXPECT_GE(x, 5);
                    EXPECT_LT(x, 8);
                    EXPECT_GE(y, 5);
                    EXPECT_LT(y, 8);
                }
    });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    BITMAP* spr = make(32, 4, 4);
    BITMAP* dst = make(32, 10, 10);
    // Unlike draw_sprite, a rotation that falls wholly outside still raises gen once.
    const unsigned gen = dst->gen;
    rotate_sprite(dst, spr, 500, 500, 0x123456);  // nothing visible
    EXPECT_EQ(dst->gen, gen + 1);
}

TEST_F(Rotate, ArbitraryAnglesStayNearTheSprite) {
    BITMAP* spr = pattern(32, 9, 7);
    for (fixed a = 0; a < 0x1000000; a += 0x0B3333) {
        BITMAP* dst = make(32, 60, 60);
        rotate_sprite(dst, spr, 25, 25, a);
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (getpixel(dst, x, y) != 0) {
                    ++n;
                    // Within the circle through the corners about the centre.
                    const double dx = x + 0.5 - 29.5, dy = y + 0.5 - 28.5;
                    // The centre is 25 + 9 / 2 = 29.5 and 25 + 7 / 2 = 28.5. The corners lie at a
                    // squared distance of 20.25 + 12.25 = 32.5; the limit of about 60 leaves room
                    // for edge pixels.
                    EXPECT_LE(dx * dx + dy * dy, 6.0 * 6.0 + 1e-9 + 4 * 6.0) << a;
                }
        // The sprite has 9 x 7 = 63 pixels; rounding at slanted edges may add or drop some, so 41
        // to 79 pass.
        EXPECT_GT(n, 40) << a;
        EXPECT_LT(n, 80) << a;
    }
}

}  // namespace
