/*
 * Paints on small fresh bitmaps, at depths from 8 to 32 bits, and reads the result back. A pixel
 * counts as painted when it is not 0, so lit() turns a bitmap into a set of points to compare with
 * a written or computed set; where exact colours matter, the tests compare getpixel() or the whole
 * pixel list. The drawing mode belongs to no bitmap and stays on after a call, so tests that loop
 * in another mode return to solid before they lay the next background.
 */
#include <set>
#include <utility>

#include "a4_fixture.h"

namespace {

using Draw = A4Test;
using Points = std::set<std::pair<int, int>>;

// Works only for bitmaps that start at 0 and are drawn on in colours other than 0. A set forgets
// plotting order and pixels painted twice, so it can't reveal those.
Points lit(const BITMAP* b) {
    Points p;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (getpixel(b, x, y) != 0) p.insert({x, y});
    return p;
}

// Direction matters where the exact line passes halfway between two pixels. From (0,0) to (4,1)
// the height at x = 2 is 0.5 and the point is (2,1), a step already taken; from (4,1) back to
// (0,0) the same tie gives (2,0). A tie thus moves away from the starting end, and swapping the
// ends to simplify the code would change the picture.
TEST_F(Draw, BresenhamPointsDependOnDirection) {
    struct Case {
        int x1, y1, x2, y2;
        Points want;
    } cases[] = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
    };
    for (int depth : {8, 15, 16, 24, 32}) {
        for (const Case& c : cases) {
            BITMAP* b = make(depth, 8, 8);
            line(b, c.x1, c.y1, c.x2, c.y2, some_colour(depth, 1));
            EXPECT_EQ(lit(b), c.want) << depth << ": " << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        }
    }
}

TEST_F(Draw, FarAwayLineEndsGiveTheSamePixelsQuickly) {
    // The same line, once with ends far outside: the visible points must
    // match stepping from the first end (and not take 2e9 steps).
    BITMAP* a = make(32, 64, 64);
    BITMAP* b = make(32, 64, 64);
    const int big = 1000000000;
    // The x distance is 2000000000, which still fits an int, but doubling it or multiplying it by
    // the y distance does not.
    line(a, -big, -big / 3, big, big / 3 + 7, 0xFFFFFF);
    // Reference: plot by the closed form used for stepping.
    const long long M = 2LL * big, m = 2LL * (big / 3) + 7;
    // k counts steps from the first end and s is m * k / M rounded to nearest, halves up. For x =
    // 0, k is 1000000000 and m is 666666673, so m * k / M is 333333336.5, s is 333333337 and y is
    // 4. The product 2 * m * k is near 1.3e18 and needs the 64-bit type.
    for (int x = 0; x < 64; ++x) {
        const long long k = x + (long long)big;
        const long long s = (2 * m * k + M) / (2 * M);
        const long long y = -(big / 3) + s;
        if (y >= 0 && y < 64) putpixel(b, x, int(y), 0xFFFFFF);
    }
    EXPECT_EQ(pixels(a), pixels(b));
    // Two blank bitmaps would also be equal, so the line must be seen to cross the view.
    EXPECT_FALSE(lit(a).empty());
}

TEST_F(Draw, LinesOutsideTheClipDrawNothingAndDoNotTouch) {
    BITMAP* b = make(32, 20, 20);
    set_clip_rect(b, 5, 5, 14, 14);
    const unsigned gen = b->gen;
    // Each of these shapes misses the clip, some by a single pixel: the line reaches x = 4, the
    // hline lies at y = 4, and the vline and the filled rectangle start at 15.
    line(b, 0, 0, 4, 19, 0xFFFFFF);
    hline(b, 0, 4, 19, 0xFFFFFF);
    vline(b, 15, 0, 19, 0xFFFFFF);
    rectfill(b, 15, 15, 30, 30, 0xFFFFFF);
    rect(b, 0, 0, 3, 3, 0xFFFFFF);
    // gen stays put for calls that paint nothing and goes up by one for a call that paints,
    // however many pixels it sets.
    EXPECT_EQ(b->gen, gen);
    EXPECT_TRUE(lit(b).empty());
    line(b, 0, 0, 19, 19, 0xFFFFFF);  // crosses the clip: only the inside
    EXPECT_EQ(b->gen, gen + 1);
    Points want;
    for (int i = 5; i <= 14; ++i) want.insert({i, i});
    EXPECT_EQ(lit(b), want);
}

// Each primitive drawn across the clip rectangle paints up to and
// including its edge pixels and not one pixel beyond any edge, at every
// depth (each depth has its own span writer).
TEST_F(Draw, PrimitivesStopExactlyAtEachClipEdge) {
    constexpr int W = 20, H = 16;
    // The clip lies strictly inside the bitmap, so there are real pixels beyond all four edges
    // where a stray write would show.
    constexpr int L = 4, T = 3, R = 13, B = 10;  // clip, inclusive
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures; they can still use W, H
        // and the clip edges because those are constexpr.
        void (*draw)(BITMAP*, int);
        bool (*shape)(int x, int y);  // the unclipped shape
    } cases[] = {
        {"hline", [](BITMAP* b, int c) { hline(b, -5, 6, W + 5, c); }, [](int, int y) { return y == 6; }},
        {"hline right to left", [](BITMAP* b, int c) { hline(b, W + 5, 6, -5, c); }, [](int, int y) { return y == 6; }},
        {"hline ending on the right edge", [](BITMAP* b, int c) { hline(b, R, 7, R + 1, c); },
         [](int x, int y) { return y == 7 && x >= R && x <= R + 1; }},
        {"hline ending on the left edge", [](BITMAP* b, int c) { hline(b, L - 1, 7, L, c); },
         [](int x, int y) { return y == 7 && x >= L - 1 && x <= L; }},
        {"vline", [](BITMAP* b, int c) { vline(b, 8, -5, H + 5, c); }, [](int x, int) { return x == 8; }},
        {"vline bottom to top", [](BITMAP* b, int c) { vline(b, 8, H + 5, -5, c); }, [](int x, int) { return x == 8; }},
        {"horizontal line", [](BITMAP* b, int c) { line(b, -5, 5, W + 5, 5, c); }, [](int, int y) { return y == 5; }},
        {"vertical line", [](BITMAP* b, int c) { line(b, 9, -5, 9, H + 5, c); }, [](int x, int) { return x == 9; }},
        {"diagonal", [](BITMAP* b, int c) { line(b, -2, -2, W + 2, W + 2, c); }, [](int x, int y) { return x == y; }},
        {"rect on the clip edges", [](BITMAP* b, int c) { rect(b, L, T, R, B, c); },
         [](int x, int y) { return (x == L || x == R || y == T || y == B) && x >= L && x <= R && y >= T && y <= B; }},
        {"rect just outside the clip", [](BITMAP* b, int c) { rect(b, L - 1, T - 1, R + 1, B + 1, c); },
         [](int x, int y) {
             // This outline lies one pixel outside the clip on all sides, so together with in_clip
             // it expects an empty bitmap.
             return (x == L - 1 || x == R + 1 || y == T - 1 || y == B + 1) && x >= L - 1 && x <= R + 1 && y >= T - 1 &&
                    y <= B + 1;
         }},
        {"rectfill", [](BITMAP* b, int c) { rectfill(b, -5, -5, W + 5, H + 5, c); }, [](int, int) { return true; }},
        {"putpixel everywhere",
         [](BITMAP* b, int c) {
             // The loops run one past the bitmap on each side, so coordinates such as (-1, -1) and
             // (20, 16) must be ignored too.
             for (int y = -1; y <= H; ++y)
                 for (int x = -1; x <= W; ++x) putpixel(b, x, y, c);
         },
         [](int, int) { return true; }},
    };
    for (int depth : {8, 15, 16, 24, 32}) {
        for (const Case& c : cases) {
            BITMAP* b = make(depth, W, H);
            set_clip_rect(b, L, T, R, B);
            c.draw(b, some_colour(depth, 3));
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const bool in_clip = x >= L && x <= R && y >= T && y <= B;
                    // Comparing the two truth values catches missing pixels as well as extra ones.
                    // ASSERT ends the test at the first wrong pixel instead of reporting hundreds.
                    ASSERT_EQ(getpixel(b, x, y) != 0, in_clip && c.shape(x, y))
                        << c.what << ", depth " << depth << ", pixel " << x << "," << y;
                }
        }
    }
}

TEST_F(Draw, HorizontalAndVerticalLinesOrderTheirEnds) {
    for (int depth : {8, 15, 16, 24, 32}) {
        BITMAP* b = make(depth, 12, 12);
        // Both calls name the larger end first; the wanted points include both ends, 8 pixels
        // across and 3 down.
        hline(b, 10, 5, 3, some_colour(depth, 2));
        vline(b, 1, 9, 7, some_colour(depth, 2));
        Points want;
        for (int x = 3; x <= 10; ++x) want.insert({x, 5});
        for (int y = 7; y <= 9; ++y) want.insert({1, y});
        EXPECT_EQ(lit(b), want) << depth;
    }
}

TEST_F(Draw, XorRectanglesRestoreTheBitmap) {
    // The corners come in several orders, followed by single columns, rows and pixels, and by
    // rectangles two pixels high, where top and bottom sides touch and no side pixels lie between
    // them.
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{2, 2, 8, 6}, {8, 6, 2, 2}, {2, 6, 8, 2}, {3, 3, 3, 9}, {3, 3, 9, 3}, {4, 4, 4, 4}, {2, 2, 6, 3}, {5, 1, 6, 2}};
    for (int depth : {8, 15, 16, 24, 32}) {
        for (const Case& c : cases) {
            BITMAP* b = make(depth, 12, 12);
            // A varied background shows that XOR brings back different values, not just a uniform
            // one.
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x) putpixel(b, x, y, some_colour(depth, x + y));
            const std::vector<int> before = pixels(b);
            drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
            rect(b, c.x1, c.y1, c.x2, c.y2, 0x5A5A);
            // Every outline pixel is toggled exactly once.
            int changed = 0;
            const std::vector<int> once = pixels(b);
            for (size_t i = 0; i < once.size(); ++i) changed += once[i] != before[i];
            const int w = std::abs(c.x2 - c.x1) + 1, h = std::abs(c.y2 - c.y1) + 1;
            // The four corners belong to two sides each, hence the 4 taken off: 7 by 5 gives 14 +
            // 10 - 4 = 20. One pixel wide and 7 high, that formula would give 12 instead of 7, so
            // thin shapes count their area. A corner toggled twice would look unchanged and lower
            // the count.
            const int outline = (w == 1 || h == 1) ? w * h : 2 * w + 2 * h - 4;
            EXPECT_EQ(changed, outline) << depth << " " << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
            rect(b, c.x1, c.y1, c.x2, c.y2, 0x5A5A);
            // Solid mode must be back before the next pass writes its background.
            solid_mode();
            EXPECT_EQ(pixels(b), before) << depth;
        }
    }
}

TEST_F(Draw, RectfillOrdersCornersAndClamps) {
    for (int depth : {8, 15, 16, 24, 32}) {
        BITMAP* a = make(depth, 10, 10);
        BITMAP* b = make(depth, 10, 10);
        rectfill(a, 7, 8, 2, 3, some_colour(depth, 4));
        rectfill(b, 2, 3, 7, 8, some_colour(depth, 4));
        EXPECT_EQ(pixels(a), pixels(b)) << depth;
        // Columns 2 to 7 and rows 3 to 8 make 6 * 6 pixels; below, only rows 0 and 1 of ten pixels
        // remain of the oversized rectangle.
        EXPECT_EQ(lit(a).size(), 36u);
        BITMAP* c = make(depth, 10, 10);
        rectfill(c, -100, -100, 100, 1, some_colour(depth, 4));
        EXPECT_EQ(lit(c).size(), 20u);
    }
}

TEST_F(Draw, TranslucentPrimitivesBlendPerDepth) {
    // In the first row, red is 255 * 65 / 256 = 64 (0x40) and blue 255 * 191 / 256 = 190 (0xBE),
    // so n = 64 weighs as 65 parts of 256. The 8-bit row expects the drawing colour itself,
    // without blending.
    struct Case {
        int depth, dst, col, n, want;
    } cases[] = {
        {32, 0x0000FF, 0xFF0000, 64, 0x4000BE},
        {32, int(0xFF123456u), 0x999999, 0, 0x123456},  // n = 0 clears alpha only
        {32, 0x000000, 0xFFFFFF, 255, 0xFFFFFF},
        {24, 0xABCDEF, 0x123456, 200, 0x335476},
        {16, 0x001F, 0xF800, 64, 0x3817},
        {15, 0x5678, 0x1234, 100, 0x3A56},
        {8, 3, 200, 128, 200},
    };
    for (const Case& c : cases) {
        for (int shape = 0; shape < 4; ++shape) {
            BITMAP* b = make(c.depth, 4, 4);
            solid_mode();
            clear_to_color(b, c.dst);
            set_trans_blender(0, 0, 0, c.n);
            drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
            // All four shapes cover (1,1) and leave (0,0) alone, so one pair of checks serves them
            // all.
            switch (shape) {
            case 0: rectfill(b, 1, 1, 2, 2, c.col); break;
            case 1: hline(b, 1, 1, 2, c.col); break;
            case 2: vline(b, 1, 1, 2, c.col); break;
            default: line(b, 1, 1, 2, 2, c.col); break;
            }
            EXPECT_EQ(getpixel(b, 1, 1), c.want) << c.depth << " shape " << shape;
            EXPECT_EQ(getpixel(b, 0, 0), c.dst) << c.depth;
        }
    }
}

TEST_F(Draw, AlphaBlenderFillUsesTheColoursAlpha) {
    BITMAP* b = make(32, 2, 1);
    set_alpha_blender();
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(b, 0, 0, 1, 0, int(0x80FFFFFFu));
    // The alpha 0x80 comes from the colour, not from a blender setting: white over 0 gives half
    // grey.
    EXPECT_EQ(getpixel(b, 0, 0), 0x808080);
    BITMAP* b16 = make(16, 2, 1);
    clear_to_color(b16, 0x1234);
    rectfill(b16, 0, 0, 1, 0, 0xFFFF);
    EXPECT_EQ(getpixel(b16, 0, 0), 0);  // the alpha blender gives 0 below 32 bits
}

TEST_F(Draw, OtherModesActAsSolid) {
    BITMAP* b = make(32, 2, 1);
    clear_to_color(b, 0x00FF00);
    // The mode comes with a null pattern, and the line must still paint its plain colour over the
    // green.
    drawing_mode(3, nullptr, 0, 0);
    hline(b, 0, 0, 1, 0x123456);
    EXPECT_EQ(getpixel(b, 1, 0), 0x123456);
}

}  // namespace
