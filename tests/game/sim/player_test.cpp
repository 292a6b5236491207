#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/records/replay.h"
#include "game/sim/control.h"
#include "game/sim/play.h"
#include "game/sim/player.h"

namespace {

player_t fresh()
{
    player_t p{};
    reset_player(&p);
    p.x = 300;
    p.y = 431;
    return p;
}

uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

TEST(Player, ResetClearsStateAndKeepsPosition)
{
    player_t p;
    std::memset(&p, 0x7F, sizeof p);
    const double x = p.x;
    reset_player(&p);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.jk, 1);
    EXPECT_EQ(p.sx, 0.0);
    EXPECT_EQ(p.dead, 0);
    EXPECT_EQ(p.ang, 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&p);
    for (size_t i = offsetof(player_t, edge); i < sizeof p; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST(Player, Steering)
{
    // Braking while moving right: 10 * 0.7 kept unrounded, then - 0.3.
    player_t p = fresh();
    p.sx = 10;
    player_steer(&p, CONTROL_LEFT);
    EXPECT_EQ(bits(p.sx), 0x401ACCCCCCCCCCCCull);
    // Left wins over right.
    p = fresh();
    player_steer(&p, CONTROL_LEFT | CONTROL_RIGHT);
    EXPECT_EQ(p.sx, -0.3);
    // Standing still stays exactly still; released speed decays by 0.9.
    p = fresh();
    player_steer(&p, 0);
    EXPECT_EQ(bits(p.sx), 0u);
    p.sx = 12.2;
    player_steer(&p, 0);
    EXPECT_NEAR(p.sx, 10.98, 1e-12);
    player_steer(&p, 0);
    EXPECT_NEAR(p.sx, 9.882, 1e-12);
}

TEST(Player, JumpSpeeds)
{
    struct {
        double sx, sy;
        int rot;
    } cases[] = {{0, -12.2, 0}, {11.5, -23, 1}, {-12.2, -24.4, 1}, {-3, -12.2, 0}, {7, -14, 0}};
    for (const auto& c : cases) {
        player_t p = fresh();
        p.sx = c.sx;
        EXPECT_EQ(jump_player(&p, 0), -1);
        EXPECT_EQ(p.sy, c.sy) << c.sx;
        EXPECT_EQ(p.rot, c.rot) << c.sx;
        EXPECT_EQ(p.st, 1);
        EXPECT_EQ(p.takeoff, c.sx);
        // No second jump while in the air.
        EXPECT_EQ(jump_player(&p, 0), 0);
    }
    player_t p = fresh();
    p.st = 2;
    EXPECT_EQ(jump_player(&p, 2), -1);
    EXPECT_EQ(p.sy, -24);
}

TEST(Player, WallsAndGravity)
{
    player_t p = fresh();
    p.x = 550;
    p.sx = 8;
    update_player(&p, 1);
    EXPECT_EQ(p.x, 555);
    EXPECT_EQ(p.sx, -7.2);
    EXPECT_EQ(p.bounce, -20);

    p = fresh();
    p.x = 553;
    p.sx = 4.4;
    update_player(&p, 1);
    EXPECT_EQ(p.x, 555);
    EXPECT_NEAR(p.sx, -3.96, 1e-12);
    EXPECT_EQ(p.bounce, 0);

    p = fresh();
    p.x = 90;
    p.sx = -12.2;
    update_player(&p, 1);
    EXPECT_EQ(p.x, 85);
    EXPECT_EQ(p.bounce, 20);

    // The fall is capped; y never passes 1000.
    p = fresh();
    p.st = 3;
    p.y = 995;
    p.sy = 50;
    update_player(&p, 1);
    EXPECT_EQ(p.y, 1000);
    EXPECT_NEAR(p.sy, 13.0, 1e-12);

    // Gravity per setting; st 1 turns into 2 at the top of the jump.
    const double pulls[3] = {0.6, 0.8, 1.0};
    for (int g = 0; g < 3; ++g) {
        p = fresh();
        p.st = 1;
        p.sy = -0.5;
        update_player(&p, g);
        EXPECT_NEAR(p.sy, -0.5 + pulls[g], 1e-15) << g;
        EXPECT_EQ(p.st, 2) << g;
    }
    // Standing: no gravity.
    p = fresh();
    update_player(&p, 1);
    EXPECT_EQ(p.sy, 0.0);
}

TEST(Player, Pan)
{
    player_t p = fresh();
    p.x = 0;
    EXPECT_EQ(player_pan(&p), 32);
    p.x = 640;
    EXPECT_EQ(player_pan(&p), 224);
    EXPECT_EQ(any11, 224);
}

}  // namespace

// ---- the jump key in the input step ------------------------------------------

namespace {

// The input step's globals, restored after each use.
struct input_step_guard {
    REPLAY* saved_demo = demo;
    int saved_recording = recording, saved_pos = rec_pos, saved_rejump = rejump, saved_check = play_check_mode;
    input_step_guard()
    {
        if (!cur_player())
            init_player_slot();
    }
    ~input_step_guard()
    {
        destroy_replay(demo);
        demo = saved_demo;
        recording = saved_recording;
        rec_pos = saved_pos;
        rejump = saved_rejump;
        play_check_mode = saved_check;
    }
};

}  // namespace

TEST(Player, JumpKeyRules)
{
    // Per tick: `keys` 'j' while jump is held; `lands` 'L' where the
    // character has come down on a floor just before the input step;
    // `jumps` 'J' where a jump starts. The character starts standing.
    const struct {
        const char* what;
        int rejump;
        const char *keys, *lands, *jumps;
    } cases[] = {
        {"held from the start: released once first", 0, "jjj", "...", "..."},
        {"released, then pressed", 0, ".jj", "...", ".J."},
        {"held through a landing", 0, ".jjjjj", "...L..", ".J...."},
        {"held through two landings", 0, ".jjjjjj", "..L..L.", ".J....."},
        {"released in the air, pressed after landing", 0, ".j..jj", "...L..", ".J..J."},
        {"released and pressed again in the air", 0, ".j.jjj", "....L.", ".J..J."},
        {"rejump: held from the start", 1, "jj", "..", "J."},
        {"rejump: held through a landing", 1, ".jjjjj", "...L..", ".J.J.."},
        {"rejump: released in the air", 1, ".j..j", "...L.", ".J..J"},
    };
    for (const auto& c : cases) {
        input_step_guard guard;
        const int n = static_cast<int>(std::strlen(c.keys));
        // Played back one run per tick: the cursor starts on the first run.
        demo = create_replay(n);
        ASSERT_NE(demo, nullptr);
        for (int t = 0; t < n; ++t)
            demo->entries[t] = {static_cast<uint8_t>(c.keys[t] == 'j' ? CONTROL_FIRE : 0), 0};
        recording = 0;
        rec_pos = 1;
        rejump = c.rejump;
        play_check_mode = 1;  // no sounds or profile counts
        player_t* p = cur_player();
        reset_player(p);
        p->x = 300;
        p->y = 431;
        control_t ctrl{};
        std::string jumps;
        for (int t = 0; t < n; ++t) {
            if (c.lands[t] == 'L') {
                p->st = 0;
                p->sy = 0;
            }
            const int before = p->st;
            handle_player_input(&ctrl);
            jumps += before == 0 && p->st == 1 ? 'J' : '.';
        }
        EXPECT_EQ(jumps, c.jumps) << c.what;
    }
}
