// The snapshot taken after a drawn game frame: what it copies from the play
// state, the pose and clock shake it works out, the replay's texts, and the
// underlay that replaces the frame's recorded drawing.
#include <gtest/gtest.h>

#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_dl.h"
#include "a4/a4_draw.h"
#include "game/records/custom.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "game/shell/snapshot_capture.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/map.h"
#include "game/sim/particle.h"
#include "game/sim/play.h"
#include "game/sim/player.h"
#include "render/snapshot_store.h"

namespace {

// Sets the game's globals by hand, captures a snapshot and compares its fields with values worked
// out from those globals. The fixture saves the player slot, the map and several globals, zeroes
// the player and the map so that a test sets only what it needs, and puts them back afterwards,
// because the state is shared by the whole process. capture() runs the pre step, then the post
// step, and returns the store's current snapshot. Globals the fixture doesn't save, such as
// ctrl.flags, swap_screen and the custom frames, are handled in the tests that change them.
class SnapshotCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Restarts the generation count, which is why the first capture of a test can be expected
        // to be number 1.
        snapshot_reset_for_test();
        // A slot is created only when there is no current player yet.
        ASSERT_TRUE(cur_player() || init_player_slot());
        p = cur_player();
        saved = *p;
        std::memset(p, 0, sizeof *p);
        saved_map = map;
        std::memset(&map, 0, sizeof map);
        saved_hurry = hurry_y;
        saved_eye = play_eyecandy;
        saved_profile = profile;
        saved_recording = recording;
        saved_demo = demo;
        a4_color_depth = 32;
        // Drawing has to be recorded as a list for the underlay test to have operations to
        // inspect.
        a4_dl_enable(true);
    }
    void TearDown() override
    {
        *p = saved;
        map = saved_map;
        hurry_y = saved_hurry;
        play_eyecandy = saved_eye;
        profile = saved_profile;
        recording = saved_recording;
        demo = saved_demo;
        // These two are cleared, not restored: tests set them, and the fixture keeps no copy.
        reward_time = 0;
        std::memset(stars, 0, sizeof stars);
        snapshot_reset_for_test();
    }
    const game_snapshot& capture()
    {
        port_snapshot_pre();
        port_snapshot_post();
        return *snapshot_current();
    }
    player_t* p = nullptr;
    player_t saved{};
    map_t saved_map{};
    int saved_hurry = 0, saved_eye = 0, saved_recording = 0;
    PROFILE* saved_profile = nullptr;
    REPLAY* saved_demo = nullptr;
};

TEST_F(SnapshotCapture, CopiesThePlayState)
{
    p->sc = 45;
    p->lvl = 12;
    p->x = 100.75;
    p->y = 200.5;
    p->ic = 30;
    p->al = 7;
    map.off = 1234;
    // The values differ from one another, 77 and 70 included, so a copy that mixed up two fields
    // would show.
    map.rows[3] = map_row_t{0, 2, 9, 77, 70, 4};
    stars[5] = particle_t{12, 0x18000, 0x20000, 1, 2, 6};
    hurry_y = 100;
    play_eyecandy = 1;
    PROFILE pr{};
    pr.start_floor = 3;
    profile = &pr;
    // Read before the capture, since the snapshot must report one more than this.
    const int frames_before = frame_count;
    const game_snapshot& s = capture();
    EXPECT_EQ(s.generation, 1u);
    // Ten points for each level plus the extra score: 10 * 12 + 45 = 165.
    EXPECT_EQ(s.score, 45 + 120);
    EXPECT_EQ(s.combo_timer, 30);
    EXPECT_EQ(s.combo_shown, 7);
    EXPECT_DOUBLE_EQ(s.x, 100.75);
    EXPECT_EQ(s.scroll, 1234);
    EXPECT_EQ(s.rows[3].left, 2);
    EXPECT_EQ(s.rows[3].label, 70);
    EXPECT_EQ(s.rows[3].level, 4);
    EXPECT_EQ(s.particles[5].x, 0x18000);
    EXPECT_EQ(s.particles[5].life, 12);
    EXPECT_EQ(s.particles[5].frame, 6);
    EXPECT_EQ(s.hurry_visible, 1);
    EXPECT_EQ(s.floor_tile_base, 17 + 9);
    EXPECT_EQ(s.sign_base, 104);
    EXPECT_EQ(s.frame_count, frames_before + 1);
    // This test leaves `recording` as it found it, so the expected value is worked out from it.
    EXPECT_EQ(s.replay, recording ? 0 : 1);

    // The combo shown: the running one, else the one a reward is for.
    p->ic = 0;
    p->last_combo = 9;
    reward_time = 20;
    EXPECT_EQ(capture().combo_shown, 9);
    reward_time = 0;
    // With no running combo and no reward on show, -1 stands for no combo, although last_combo is
    // still 9.
    EXPECT_EQ(capture().combo_shown, -1);
    play_eyecandy = 2;
    EXPECT_EQ(capture().hurry_visible, 0) << "no eye candy, no hurry sign";
}

TEST_F(SnapshotCapture, ClockShakesNearTheEndOfTheHurrySign)
{
    struct row {
        int hurry, lc;
        // Value i is (lc + i) mod 3 - 1, the first two for the face and the last two for the hand.
        // With lc 4 that gives 0, 1, -1, 0; at hurry 220 the face pair is held at 0, so only the 1
        // changes.
        int shake[4];
    };
    const row cases[] = {
        {300, 4, {0, 1, -1, 0}},  // face and hand: lc mod 3 - 1, (lc+1) mod 3 - 1, ...
        {220, 4, {0, 0, -1, 0}},  // hand only
        {100, 4, {0, 0, 0, 0}},
        {480, 4, {0, 0, 0, 0}},
    };
    for (const row& c : cases) {
        hurry_y = c.hurry;
        logic_count = c.lc;
        const game_snapshot& s = capture();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s.clock_shake[i], c.shake[i]) << "hurry " << c.hurry << " value " << i;
    }
}

TEST_F(SnapshotCapture, ReplayTextsAndLamps)
{
    REPLAY r{};
    std::memcpy(r.name, "Some name that fills all of 32 c", 32);  // no terminator
    std::strcpy(r.comment, "hello");
    r.num_entries = 300;
    r.floor_size = 1;
    r.start_speed = 3;
    r.gravity = 2;
    demo = &r;
    recording = 0;
    is_playing_custom_game = 1;
    rec_pos = 150;
    const uint8_t saved_flags = ctrl.flags;
    // Right is left out on purpose, so that one lamp must stay dark while the other two light up.
    ctrl.flags = CONTROL_LEFT | CONTROL_FIRE;
    const game_snapshot& s = capture();
    // Cleared straight after the capture because TearDown doesn't restore it; the snapshot already
    // holds its texts.
    is_playing_custom_game = 0;
    EXPECT_EQ(s.replay_left, 1);
    EXPECT_EQ(s.replay_fire, 1);
    EXPECT_EQ(s.replay_right, 0);
    EXPECT_EQ(s.replay, 1);
    // 31 characters are kept and the final "c" gives way to the terminator.
    EXPECT_STREQ(s.replay_name, "Some name that fills all of 32 ");  // cut to the field, terminated
    EXPECT_STREQ(s.replay_comment, "hello");
    EXPECT_EQ(s.replay_length, 300);
    EXPECT_EQ(s.replay_position, 150);
    EXPECT_STREQ(s.floors_text, "Normal Floors");
    EXPECT_STREQ(s.speed_text, "Fast Speed");
    EXPECT_STREQ(s.gravity_text, "Heavy");
    // The lamps go out with the character.
    p->dead = 1;
    const game_snapshot& d = capture();
    EXPECT_EQ(d.replay_left + d.replay_fire + d.replay_right, 0);
    ctrl.flags = saved_flags;
}

TEST_F(SnapshotCapture, FrameDrawingIsReplacedByOneUnderlay)
{
    BITMAP* saved_swap = swap_screen;
    BITMAP* b = create_bitmap_ex(32, 640, 480);
    a4_dl_mark_canvas(b);
    swap_screen = b;
    // Two operations are recorded before the capture, so a count of 1 below shows that they were
    // replaced, not added to.
    rectfill(b, 0, 0, 10, 10, makecol(1, 2, 3));
    rectfill(b, 20, 0, 30, 10, makecol(1, 2, 3));
    capture();
    const draw_list* l = a4_dl_get(b);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->count, 1);
    EXPECT_EQ(l->ops[0].kind, DL_OP_UNDERLAY);
    // The underlay carries the generation number, which ties this list to the snapshot just taken.
    EXPECT_EQ(l->ops[0].underlay, snapshot_generation());
    // Put back before the bitmap is destroyed, so the global never points at freed memory.
    swap_screen = saved_swap;
    destroy_bitmap(b);
}

TEST_F(SnapshotCapture, CharacterPoseOffsetsFromThePosition)
{
    BITMAP* frames[15];
    for (int i = 0; i < 15; ++i) {
        // Each frame has its own width, so the horizontal offset shows which one was measured:
        // frame 0 is 20 wide, frame 12 is 32.
        frames[i] = create_bitmap_ex(32, 20 + i, 30);
        custom.frames[i] = frames[i];
    }
    // Standing still on both feet: frame 0, centred, feet on y.
    p->x = 100.9;
    p->y = 200.2;
    logic_count = 20;
    // Held by value, so it can be assigned again from the second capture.
    game_snapshot s = capture();
    EXPECT_EQ(s.frame, 0);
    EXPECT_EQ(s.picture_dx, -10);
    // The top is 29 pixels above y, which puts the last of the 30 rows exactly on y.
    EXPECT_EQ(s.picture_dy, 1 - 30);
    EXPECT_EQ(s.rotating, 0);
    // Spinning: frame 12 above the feet.
    p->st = 1;
    p->sy = -5;
    p->sx = 3;
    p->rot = 1;
    p->ang = 0x10000;
    s = capture();
    EXPECT_EQ(s.frame, 12);
    EXPECT_EQ(s.rotating, 1);
    EXPECT_EQ(s.picture_dx, -(32 / 2));
    EXPECT_EQ(s.picture_dy, -8 - 30);
    EXPECT_EQ(s.angle, 0x10000);
    for (int i = 0; i < 15; ++i) {
        custom.frames[i] = nullptr;
        destroy_bitmap(frames[i]);
    }
    // Read from the store again, because `s` is a copy that destroying the bitmaps can't update.
    EXPECT_EQ(snapshot_current()->frames[0], nullptr) << "the store forgot the destroyed frames";
}

}  // namespace
