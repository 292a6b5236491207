// The combo reward banner at each eye-candy level.
#include "draw_support.h"

using namespace draw_test;

using DrawReward = DrawWithData;

TEST_F(DrawReward, BannerPlacementByEyeCandy)
{
    draw_start_reward(5);
    ASSERT_EQ(reward_bmp, object(95));
    const int w = reward_bmp->w, h = reward_bmp->h;
    struct {
        int candy, scale;
        bool drawn;
        int x, y;  // where the banner stands when it is drawn at full size
    } cases[] = {
        // Grown to full size and turned exactly once: upright, centred, its top
        // at 360 - (120 - h / 2).
        {0, 65536, true, 320 - w / 2, 360 - (120 - h / 2)},
        // Stretched to full size: standing on the line y = 360.
        {1, 65536, true, 320 - w / 2, 360 - (h / 2 + (h & 1)) - h / 2},
        {2, 65536, false, 0, 0},
        // Not grown yet: nothing to see, and no fault.
        {0, 0, false, 0, 0},
        {1, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.candy * 1000000 + c.scale);
        play_eyecandy = c.candy;
        reward_scale = c.scale;
        clear_to_color(swap_screen, MASK_COLOR_32);
        draw_reward(swap_screen);
        int drawn = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                drawn += getpixel(swap_screen, x, y) != MASK_COLOR_32;
        if (!c.drawn) {
            EXPECT_EQ(drawn, 0);
            continue;
        }
        BITMAP* stamp = blank_stamp();
        draw_sprite(stamp, reward_bmp, c.x, c.y);
        const stamp_result r = compare_stamp(swap_screen, stamp);
        destroy_bitmap(stamp);
        EXPECT_GT(r.matching, r.pixels * 95 / 100) << r.matching << " of " << r.pixels;
        EXPECT_LT(drawn, r.pixels * 105 / 100);
    }
    play_eyecandy = 0;
    reward_scale = 0;
}
