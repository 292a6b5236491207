// A game drawn as the player sees it: recorded by the bot with the set's
// artwork and character, then watched as a replay. The frames are saved in
// the scratch folder to be looked at.
#include <algorithm>
#include <cstring>

#include "a4/a4_blit.h"
#include "a4/a4_font.h"
#include "a4/a4_text.h"
#include "draw_support.h"
#include "game/sim/control.h"
#include "game/sim/map.h"
#include "game/sim/particle.h"
#include "tools/replaybot/bot.h"

using namespace draw_test;

namespace {

// The right wall as draw_frame places it for a scroll offset.
BITMAP* right_wall_stamp(int off)
{
    BITMAP* s = blank_stamp();
    BITMAP* w = object(100);
    const int shift = (off % 84) * 1476 / 1000;
    for (int k = 0; k < 5; ++k)
        draw_sprite(s, w, 565, -124 + 124 * k + shift);
    return s;
}

BITMAP* score_stamp(int score)
{
    BITMAP* s = blank_stamp();
    textprintf_ex(s, static_cast<FONT*>(data[52].dat), 8, 440, -1, -1, "score: %d", score);
    return s;
}

int live_sparks()
{
    int n = 0;
    for (const particle_t& p : stars)
        n += p.life > 0;
    return n;
}

}  // namespace

using DrawGame = DrawWithData;

TEST_F(DrawGame, RecordedGameShowsItsLayersWhereTheyBelong)
{
    int frames = 0, wall_faults = 0, score_faults = 0, clip_faults = 0, counter_faults = 0;
    bool saw_start = false, saw_combo = false, saw_reward = false;
    int most_sparks = 0;
    on_frame() = [&] {
        ++frames;
        player_t* p = cur_player();
        if (frame_count != frames)
            ++counter_faults;
        BITMAP* bmp = swap_screen;
        if (bmp->cl != 0 || bmp->ct != 0 || bmp->cr != 640 || bmp->cb != 480)
            ++clip_faults;
        // The walls are the front layer at the right: every wall pixel shows,
        // and nothing of a replay's overlay covers them in a recorded game.
        BITMAP* wall = right_wall_stamp(map.off);
        const stamp_result w = compare_stamp(bmp, wall);
        destroy_bitmap(wall);
        wall_faults += w.pixels - w.matching;
        BITMAP* score = score_stamp(10 * p->lvl + p->sc);
        const stamp_result s = compare_stamp(bmp, score);
        destroy_bitmap(score);
        score_faults += s.pixels == 0 || s.matching != s.pixels;

        if (!saw_start) {
            saw_start = true;
            save("start.png");
            // No stripe is chosen before the tower has scrolled 256 pixels.
            EXPECT_EQ(last_stripe_y, 0);
            for (int id : bg_stripe_ids)
                EXPECT_EQ(id, 0);
            // Brick between the floors: stripe kind 0 as the third stripe,
            // from x = 37 and y = 128.
            BITMAP* stripe = object(1);
            EXPECT_EQ(getpixel(bmp, 120, 150) & 0xFFFFFF, getpixel(stripe, 120 - 37, 150 - 128) & 0xFFFFFF);
        }
        if (!saw_combo && p->ic > 20 && map.off > 0) {
            saw_combo = true;
            save("combo.png");
            // The combo timer bar: its bottom `ic` rows, above the counter box.
            BITMAP* bar = object(15);
            int differ = 0;
            for (int y = 219 - p->ic; y < 205; ++y)
                for (int x = 0; x < 16; ++x)
                    differ += (getpixel(bmp, 33 + x, y) & 0xFFFFFF) !=
                              (getpixel(bar, x, y - (219 - p->ic) + 100 - p->ic) & 0xFFFFFF);
            EXPECT_EQ(differ, 0);
        }
        most_sparks = std::max(most_sparks, live_sparks());
        if (!saw_reward && reward_time == 60 && reward_bmp) {
            saw_reward = true;
            save(live_sparks() ? "reward_sparks.png" : "reward.png");
            // Full grown and turned once: the banner stands upright, centred,
            // with its top at 360 - 120 + h / 2.
            BITMAP* banner = blank_stamp();
            draw_sprite(banner, reward_bmp, 320 - reward_bmp->w / 2, 240 + reward_bmp->h / 2);
            const stamp_result r = compare_stamp(bmp, banner);
            destroy_bitmap(banner);
            EXPECT_GT(r.matching, r.pixels * 8 / 10) << r.matching << " of " << r.pixels;
            // The same moment without eye candy: no banner, and the counter
            // still shows the last combo.
            play_eyecandy = 2;
            BITMAP* plain = create_bitmap(640, 480);
            draw_frame(plain);
            ++frames;
            play_eyecandy = 0;
            BITMAP* banner2 = blank_stamp();
            draw_sprite(banner2, reward_bmp, 320 - reward_bmp->w / 2, 240 + reward_bmp->h / 2);
            const stamp_result r2 = compare_stamp(plain, banner2);
            EXPECT_LT(r2.matching, r2.pixels / 4);
            BITMAP* box = blank_stamp();
            draw_sprite(box, object(14), -8, 210);
            const stamp_result b = compare_stamp(plain, box);
            EXPECT_GT(b.matching, b.pixels / 2);
            destroy_bitmap(box);
            destroy_bitmap(banner2);
            std::swap(plain, swap_screen);
            save("reward_no_eye_candy.png");
            std::swap(plain, swap_screen);
            destroy_bitmap(plain);
        }
        if (frames == 400)
            save("tick400.png");
    };
    REPLAY* r = bot_record_game(bot_params{.time_seed = 1, .give_up_ticks = 1500});
    ASSERT_NE(r, nullptr);
    destroy_replay(r);
    EXPECT_GT(frames, 300);
    EXPECT_TRUE(saw_combo);
    EXPECT_TRUE(saw_reward);
    EXPECT_EQ(counter_faults, 0);
    EXPECT_EQ(clip_faults, 0);
    EXPECT_EQ(wall_faults, 0);
    EXPECT_EQ(score_faults, 0);
    EXPECT_EQ(last_stripe_y, map.off / 256);
    std::printf("frames %d, most sparks %d, floor %d\n", frames, most_sparks, cur_player()->lvl);
}

TEST_F(DrawGame, DrawingLeavesTheGameAsItIs)
{
    // The bot decides from the game's state, so any change drawing made to
    // what the simulation reads would steer it into another game.
    const bot_params params{.time_seed = 2, .give_up_ticks = 1200};
    play_hooks.frame = nullptr;
    REPLAY* plain = bot_record_game(params);
    play_hooks.frame = frame_hook;
    REPLAY* drawn = bot_record_game(params);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(drawn, nullptr);
    EXPECT_GT(frame_count, 500);
    EXPECT_EQ(plain->num_entries, drawn->num_entries);
    EXPECT_EQ(plain->score, drawn->score);
    EXPECT_EQ(plain->floor, drawn->floor);
    EXPECT_EQ(std::memcmp(plain->entries, drawn->entries, sizeof(KEY_RUN) * plain->num_entries), 0);
    destroy_replay(plain);
    destroy_replay(drawn);
}
