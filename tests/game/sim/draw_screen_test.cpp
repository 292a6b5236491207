// Showing finished pictures: the hand-over to the screen and the fades.
#include <gtest/gtest.h>

#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "game/sim/draw.h"

namespace {

struct rgb {
    int r, g, b;
    bool operator==(const rgb&) const = default;
};

std::vector<rgb>& shown()
{
    static std::vector<rgb> v;
    return v;
}

// Each fade frame: what the screen shows at two points.
void watch()
{
    const int c = getpixel(screen, 10, 10);
    shown().push_back({getr32(c), getg32(c), getb32(c)});
}

// destroy_bitmap leaves the screen alone (the layer's shutdown owns it), so
// the tests take theirs away before destroying it.
void drop_screen()
{
    BITMAP* s = screen;
    screen = nullptr;
    destroy_bitmap(s);
}

class DrawScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_color_depth(32);
        solid_mode();
        screen = create_bitmap(640, 480);
        swap_screen = create_bitmap(640, 480);
        old_wait_ = fade_wait;
        fade_wait = watch;
        shown().clear();
    }
    void TearDown() override
    {
        fade_wait = old_wait_;
        destroy_bitmap(swap_screen);
        swap_screen = nullptr;
        drop_screen();
    }
    void (*old_wait_)() = nullptr;
};

bool all(BITMAP* b, int colour)
{
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if ((getpixel(b, x, y) & 0xFFFFFF) != colour)
                return false;
    return true;
}

}  // namespace

TEST_F(DrawScreen, BlitToScreenCopiesThePicture)
{
    clear_to_color(swap_screen, makecol(10, 20, 30));
    putpixel(swap_screen, 639, 479, makecol(200, 100, 50));
    blit_to_screen(swap_screen);
    EXPECT_EQ(getpixel(screen, 0, 0), makecol(10, 20, 30));
    EXPECT_EQ(getpixel(screen, 639, 479), makecol(200, 100, 50));
}

TEST_F(DrawScreen, FadeOutDarkensInSixteenStepsAndEndsBlack)
{
    clear_to_color(screen, makecol(255, 255, 255));
    fadeOut(16);
    ASSERT_EQ(shown().size(), 16u);
    // The first frame is the picture itself, then black at alpha 16, 32, ...
    EXPECT_EQ(shown()[0], (rgb{255, 255, 255}));
    EXPECT_EQ(shown()[1], (rgb{239, 238, 238}));
    EXPECT_EQ(shown()[15], (rgb{15, 14, 14}));
    for (size_t i = 1; i < shown().size(); ++i)
        EXPECT_LT(shown()[i].r, shown()[i - 1].r) << i;
    EXPECT_TRUE(all(screen, 0));
    // Drawing ends in solid mode.
    EXPECT_EQ(a4_draw_mode, DRAW_MODE_SOLID);
}

TEST_F(DrawScreen, FadeInBrightensFromBlack)
{
    BITMAP* picture = create_bitmap(640, 480);
    clear_to_color(picture, makecol(255, 255, 255));
    clear_to_color(screen, makecol(0, 0, 0));
    fadeIn(picture, 16);
    ASSERT_EQ(shown().size(), 16u);
    EXPECT_EQ(shown()[0], (rgb{0, 0, 0}));
    EXPECT_EQ(shown()[15], (rgb{240, 239, 239}));
    for (size_t i = 1; i < shown().size(); ++i)
        EXPECT_GT(shown()[i].r, shown()[i - 1].r) << i;
    EXPECT_EQ(a4_draw_mode, DRAW_MODE_SOLID);
    destroy_bitmap(picture);
}

TEST_F(DrawScreen, NothingToShowWithoutAScreen)
{
    // Check mode runs without a screen: the hand-over and fades do nothing.
    drop_screen();
    blit_to_screen(swap_screen);
    fadeOut(16);
    fadeIn(swap_screen, 16);
    EXPECT_TRUE(shown().empty());
    // A step that could never reach the end of a fade still ends.
    screen = create_bitmap(640, 480);
    fadeOut(0);
    EXPECT_EQ(shown().size(), 16u);
}
