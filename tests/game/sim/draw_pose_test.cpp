// The character's frame for a moment of play, and where it goes.
#include "draw_support.h"

using namespace draw_test;

using DrawPose = DrawWithData;

// Runs choose_character_pose over a table of player states and compares the frame, position and
// mirroring or angle it returns. The call also writes to the player: p->frame holds the animation
// counter going in and is checked again afterwards. The second test makes the same call for a
// player on a floor's edge, where x is measured from the foot instead of the picture's middle.
TEST_F(DrawPose, FrameFollowsStateAndSpeed)
{
    // Frame 0's height places every pose, even when the chosen frame has another height.
    const int h0 = custom.frames[0]->h;
    auto w = [](int f) { return custom.frames[f]->w; };
    struct {
        const char* what;
        int st;
        double sx, sy;
        int edge, rot, counter;
        int off, logic;
        double y;
        int frame;
        bool mirrored;
        int counter_after;
    } cases[] = {
        {"idle pose early in the second", 0, 0.0199, 0, 0, 0, 2, 0, 5, 300, 9, false, 0},
        {"standing later in the second", 0, -0.0199, 0, 0, 0, 2, 0, 12, 300, 0, true, 0},
        {"near the bottom once scrolling", 0, 0, 0, 0, 0, 0, 201, 30, 401, 11, true, 0},
        {"not yet scrolling", 0, 0, 0, 0, 0, 0, 200, 30, 401, 0, true, 0},
        {"slow run", 0, 0.02, 0, 0, 0, 3, 0, 30, 300, 1, false, 0},
        {"run, counter 2", 0, -0.2, 0, 0, 0, 2, 0, 30, 300, 3, true, 2},
        {"run, counter past the cycle", 0, 5, 0, 0, 0, 4, 0, 30, 300, 1, false, 0},
        {"rising fast", 1, 1, -3.5, 0, 0, 3, 0, 30, 300, 5, false, 0},
        {"rising slowly", 1, 1, -3, 0, 0, 3, 0, 30, 300, 6, false, 0},
        {"falling fast", 2, -1, 3.5, 0, 0, 0, 0, 30, 300, 7, true, 0},
        {"falling slowly", 3, -1, 3, 0, 0, 0, 0, 30, 300, 6, true, 0},
        {"straight up", 1, 0.0099, -8, 0, 0, 0, 0, 30, 300, 8, false, 0},
        {"spinning in the air", 1, 2, -8, 0, 1, 0, 0, 30, 300, 12, false, 0},
        {"spinning ignored at rest", 0, 0, 0, 0, 1, 0, 0, 30, 300, 0, true, 0},
    };
    player_t* p = cur_player();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_player(p);
        // The fraction must be dropped: 300.7 counts as 300 in the expected x.
        p->x = 300.7;
        p->y = c.y;
        p->st = c.st;
        p->sx = c.sx;
        p->sy = c.sy;
        p->edge = c.edge;
        p->rot = c.rot;
        p->ang = 0x123456;
        p->frame = c.counter;
        const character_pose pose = choose_character_pose(p, c.off, c.logic);
        EXPECT_EQ(pose.frame, c.frame);
        EXPECT_EQ(p->frame, c.counter_after);
        EXPECT_EQ(pose.rotated, c.frame == 12);
        if (pose.rotated) {
            EXPECT_EQ(pose.angle, 0x123456);
            EXPECT_EQ(pose.x, 300 - w(12) / 2);
            // A spinning pose sits nine pixels higher than an upright one: at y = 300 it is 292 -
            // h0 against 301 - h0.
            EXPECT_EQ(pose.y, static_cast<int>(c.y) - h0 - 8);
        } else {
            EXPECT_EQ(pose.mirrored, c.mirrored);
            EXPECT_EQ(pose.x, 300 - w(c.frame) / 2);
            EXPECT_EQ(pose.y, static_cast<int>(c.y) + 1 - h0);
        }
    }
}

TEST_F(DrawPose, BalancingOnAnEdgeKeepsTheFootOnTheFloor)
{
    player_t* p = cur_player();
    for (int edge : {1, 2})
        for (int logic : {7, 8}) {
            SCOPED_TRACE(edge * 100 + logic);
            reset_player(p);
            p->x = 250;
            p->y = 300;
            p->st = 0;
            p->sx = 0;
            p->edge = edge;
            // A leftover run counter, which balancing has to clear to 0.
            p->frame = 3;
            const character_pose pose = choose_character_pose(p, 0, logic);
            // Bit 3 of the tick swaps the two frames every eight ticks: 7 gives 14, 8 gives 13.
            const int f = logic & 8 ? 13 : 14;
            EXPECT_EQ(pose.frame, f);
            EXPECT_EQ(p->frame, 0);
            EXPECT_EQ(pose.mirrored, edge == 2);
            // The picture reaches 11 pixels past x on the foot's side: its left side is at 239 for
            // edge 1, its right at 261 for edge 2.
            EXPECT_EQ(pose.x, edge == 1 ? 250 - 11 : 250 + 11 - custom.frames[f]->w);
        }
}
