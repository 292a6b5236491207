// The tower behind the character: the background stripes, the floor tiles
// and signs of each theme, and the hurry-up banner.
#include <algorithm>
#include <cstring>

#include "draw_support.h"
#include "game/sim/map.h"
#include "game/sim/particle.h"
#include "game/sim/rand.h"

using namespace draw_test;

namespace {

// An empty tower with the character standing out of the way.
void empty_tower()
{
    reset_map(&map);
    for (map_row_t& r : map.rows)
        r = map_row_t{-1, 0, 0, 0, 0, 0};
    map.off = 0;
    reset_particles(stars);
    player_t* p = cur_player();
    reset_player(p);
    p->x = 320;
    p->y = 470;
    p->sx = 0.001;
    reward_time = 0;
    hurry_y = 480;
    draw_new_game();
    demo = nullptr;
    recording = 1;
    // The effects generator as a game leaves it.
    new_srand(1234);
}

stamp_result stamp_of(int index, int x, int y)
{
    BITMAP* s = blank_stamp();
    draw_sprite(s, object(index), x, y);
    const stamp_result r = compare_stamp(swap_screen, s);
    destroy_bitmap(s);
    return r;
}

}  // namespace

using DrawTower = DrawWithData;

TEST_F(DrawTower, FloorThemesFollowLevelStartFloorAndNumber)
{
    struct {
        int number, level, start_floor;
        int theme;  // tile set drawn
    } cases[] = {
        {4999, 9, 0, 9},
        {5000, 9, 0, 10},  // high floors of the last theme get their own tiles
        {5000, 5, 4, 10},
        {5000, 4, 4, 9},
        {120, 3, 2, 5},
        {120, 3, -7, 3},   // a damaged profile's start floor counts as 0
        {120, 3, 50, 9},   // ... and as 9 at most
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number * 1000 + c.level * 100 + c.start_floor);
        empty_tower();
        profile_.start_floor = c.start_floor;
        map_row_t& r = map.rows[20];  // base y = 16 * 9 = 144
        r = map_row_t{0, 10, 20, c.number, c.number, c.level};
        draw_frame(swap_screen);
        // The right end is the last tile drawn: it shows whole.
        const stamp_result end = stamp_of(19 + 3 * c.theme, 16 * 20, 144 - 6);
        EXPECT_EQ(end.matching, end.pixels);
        const int other = c.theme == 10 ? 9 : c.theme + 1;
        const stamp_result wrong = stamp_of(19 + 3 * other, 16 * 20, 144 - 6);
        EXPECT_LT(wrong.matching, wrong.pixels) << "the test cannot tell the themes apart";
        // The sign of the floor's theme below its middle.
        const int sign = 101 + c.theme;
        const stamp_result s = stamp_of(sign, 16 * 15, 144 + 10);
        EXPECT_GT(s.matching, s.pixels / 2);
        if (c.number == 5000 && c.level == 9)
            save("floor_5000.png");
    }
    profile_.start_floor = 0;
}

TEST_F(DrawTower, StripesAreChosenPerStepOfTheScroll)
{
    empty_tower();
    struct {
        int lvl, kinds;
    } cases[] = {{200, 2}, {350, 3}, {600, 4}, {601, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lvl);
        draw_new_game();
        cur_player()->lvl = c.lvl;
        int highest = 0, twins = 0;
        for (int off = 0; off <= 256 * 400; off += 200) {
            map.off = off;
            draw_frame(swap_screen);
            EXPECT_EQ(last_stripe_y, off / 256);
            for (int id : bg_stripe_ids) {
                EXPECT_GE(id, 0);
                EXPECT_LT(id, c.kinds);
                highest = std::max(highest, id);
            }
            // A kind other than 0 never repeats the two stripes below it.
            for (int k = 0; k < 3; ++k)
                twins += bg_stripe_ids[k] != 0 &&
                         (bg_stripe_ids[k] == bg_stripe_ids[k + 1] || bg_stripe_ids[k] == bg_stripe_ids[k + 2]);
        }
        EXPECT_EQ(highest, c.kinds - 1);
        EXPECT_EQ(twins, 0);
    }
    save("stripes.png");
}

TEST_F(DrawTower, HurryBannerOnlyWithEyeCandy)
{
    BITMAP* banner = object(67);
    ASSERT_NE(banner, nullptr);
    for (int candy : {0, 1, 2}) {
        SCOPED_TRACE(candy);
        empty_tower();
        play_eyecandy = candy;
        hurry_y = 120;
        draw_frame(swap_screen);
        const stamp_result r = stamp_of(67, 320 - banner->w / 2, 120);
        if (candy == 2)
            EXPECT_LT(r.matching, r.pixels / 4);
        else
            EXPECT_EQ(r.matching, r.pixels);
        if (candy == 0)
            save("hurry.png");
    }
    play_eyecandy = 0;
    hurry_y = 480;
}
