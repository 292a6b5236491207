// The modern renderer: the snapshot store, the arithmetic between two
// snapshots, the fit of the frame, the widescreen scene, the anchored status
// display, and what happens when the game lets go of what a snapshot shows.
#include <cmath>

#include "platform/plat_sdl.h"
#include "platform/present.h"
#include "platform/render.h"
#include "render/modern.h"
#include "render/scene_math.h"
#include "tests/render/render_fixture.h"
#include "tests/render/scene_data.h"

namespace {

// Adds the screen canvas, default settings and an optional datafile to the render fixture. Tests
// either call modern_draw_frame, which works from the presented canvas and its list, or scene(),
// which draws given snapshots directly and needs neither a list nor the snapshot store.
class Modern : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        render_config_reset();
        present_set_canvas(canvas);
    }
    void TearDown() override
    {
        // The presenter lets go of the canvas before the base fixture is taken down, which
        // therefore comes last.
        present_set_canvas(nullptr);
        // A test that unloads the datafile itself must set data to null, or it would be unloaded a
        // second time here.
        if (data)
            unload_datafile(data);
        render_config_reset();
        RenderTest::TearDown();
    }
    // The scene at the output's fit, as the underlay would draw it.
    void scene(const game_snapshot* cur, const game_snapshot* prev, double alpha, bool interp, bool wide, float ui)
    {
        const float s = std::min(surface->w / 640.0f, surface->h / 480.0f);
        // Centres the 640 x 480 area and rounds the origin to a whole pixel. An output of 1920 x
        // 1080 gives s = min(3, 2.25) = 2.25 and the origin (240, 0).
        dl_ctx c = ctx(std::floor((surface->w - 640 * s) * 0.5f + 0.5f), std::floor((surface->h - 480 * s) * 0.5f + 0.5f), s);
        c.wide = wide;
        modern_draw_scene(&c, dl_transform{c.origin_x, c.origin_y, s}, cur, prev, alpha, interp,
                          scene_settings{wide, ui, nullptr});
    }
    // Drops the bits above the three colour channels, so that a makecol-style value can be
    // compared with out().
    static uint32_t rgb(int c) { return uint32_t(c) & 0xFFFFFF; }
    DATAFILE* data = nullptr;
};

TEST(SnapshotStore, NumbersRecordsAndMarksOnlyTheFirstAfterADiscontinuity)
{
    // The store is shared by the whole program, so the test empties it before it relies on
    // generation 1, and again at the end.
    snapshot_reset_for_test();
    EXPECT_EQ(snapshot_current(), nullptr);
    game_snapshot s{};
    s.scroll = 1;
    snapshot_push(s);
    ASSERT_NE(snapshot_current(), nullptr);
    EXPECT_EQ(snapshot_previous(), nullptr);
    EXPECT_EQ(snapshot_current()->generation, 1u);
    EXPECT_EQ(snapshot_current()->discontinuity, 1) << "the very first snapshot starts afresh";
    s.scroll = 2;
    snapshot_push(s);
    EXPECT_EQ(snapshot_current()->generation, 2u);
    EXPECT_EQ(snapshot_current()->discontinuity, 0);
    // The store keeps its own copy: s.scroll was changed to 2 before the second push, yet the
    // earlier record still says 1.
    EXPECT_EQ(snapshot_previous()->scroll, 1);
    // The mark applies to the next push. Of the two pushes that follow, the first carries it and
    // the second does not, so it is found on the previous snapshot.
    snapshot_discontinuity();
    s.scroll = 3;
    snapshot_push(s);
    snapshot_push(s);
    EXPECT_EQ(snapshot_generation(), 4u);
    EXPECT_EQ(snapshot_previous()->discontinuity, 1);
    EXPECT_EQ(snapshot_current()->discontinuity, 0);
    snapshot_reset_for_test();
}

TEST(SceneMath, ScrollIsBlendedOnlyForSmallForwardSteps)
{
    struct row {
        int prev, cur;
        double alpha;
        bool setting;
        double Y;
        bool interp;
    };
    // Forward steps of up to 400 are blended; 401 and any backward step give the current scroll
    // and switch interpolation off. In the last row the difference is 4294967295, too large for an
    // int, so it must not be computed in one.
    const row cases[] = {
        {1000, 1004, 0.5, true, 1002, true},  {1000, 1004, 0.0, true, 1000, true},
        {1000, 1400, 0.5, true, 1200, true},  {1000, 1401, 0.5, true, 1401, false},
        {1004, 1000, 0.5, true, 1000, false}, {1000, 1004, 0.5, false, 1004, false},
        {-2147483647 - 1, 2147483647, 0.5, true, 2147483647, false},
    };
    for (const row& c : cases) {
        // Goes in as the setting and comes back as whether the scroll was really blended.
        bool interp = c.setting;
        EXPECT_DOUBLE_EQ(scene_scroll(c.cur, c.prev, c.alpha, &interp), c.Y) << c.prev << "->" << c.cur;
        EXPECT_EQ(interp, c.interp) << c.prev << "->" << c.cur;
    }
    // Row 0's reference line: 16 * 29 + scroll mod 16 + (Y - scroll).
    bool interp = true;
    // The blended scroll is 1002. With 1004 mod 16 = 12, the line is at 464 + 12 - 2 = 474.
    const double Y = scene_scroll(1004, 1000, 0.5, &interp);
    EXPECT_DOUBLE_EQ(16 * 29 + scene_mod(1004, 16) + (Y - 1004), 474.0);
}

TEST(SceneMath, WhenInterpolationIsAllowed)
{
    game_snapshot cur{}, prev{};
    cur.generation = 7;
    struct row {
        bool setting, has_prev, discontinuity;
        uint64_t op_generation;
        bool virtual_time, allowed;
    };
    // The first row meets every condition, and each later row breaks exactly one: the setting, the
    // previous snapshot, the discontinuity, the generation named by the drawing operation, and
    // virtual time.
    const row cases[] = {
        {true, true, false, 7, false, true},   {false, true, false, 7, false, false},
        {true, false, false, 7, false, false}, {true, true, true, 7, false, false},
        {true, true, false, 6, false, false},  {true, true, false, 7, true, false},
    };
    for (const row& c : cases) {
        cur.discontinuity = c.discontinuity;
        EXPECT_EQ(modern_interpolation_allowed(c.setting, &cur, c.has_prev ? &prev : nullptr, c.op_generation,
                                               c.virtual_time),
                  c.allowed);
    }
}

TEST(SceneMath, PositionsBetweenTicks)
{
    // Particles: 16.16 rounded (integer part plus the first fraction bit)
    // unless the same particle one tick earlier is known.
    EXPECT_EQ(scene_particle(0x18000, 0, false, true, 0.5), 2);
    // Just under 1.5, so the first fraction bit is clear and the result is 1. For -1.5 below, the
    // integer part is -2 and the bit is set, which gives -1.
    EXPECT_EQ(scene_particle(0x17FFF, 0, false, true, 0.5), 1);
    EXPECT_EQ(scene_particle(-0x18000, 0, false, false, 0.5), -1);
    EXPECT_DOUBLE_EQ(scene_particle(0x40000, 0x20000, true, true, 0.5), 3.0);
    // The two positions are as far apart as an int allows. At alpha 1 the result must be exactly
    // the current one, which an overflowing difference would spoil.
    EXPECT_DOUBLE_EQ(scene_particle(2147483647, -2147483647 - 1, true, true, 1.0), 2147483647 / 65536.0);

    struct row {
        double cx, cy, px, py;
        bool interp;
        double x, y;
    };
    // The limits count as teleports themselves: moves of 40 across or 64 down are not blended,
    // while 39.5 and 63.5 are, giving 100 + 19.75 and 200 + 31.75.
    const row cases[] = {
        {110, 210, 100, 200, true, 105, 205},        // blended
        {140, 210, 100, 200, true, 140, 210},        // 40 across: a teleport
        {139.5, 263.5, 100, 200, true, 119.75, 231.75},
        {110, 264, 100, 200, true, 110, 264},        // 64 down: a teleport
        {10.7, -3.7, 0, 0, false, 10, -3},           // not interpolating: truncated toward zero
    };
    for (const row& c : cases) {
        double x, y;
        scene_player(c.cx, c.cy, c.px, c.py, c.interp, 0.5, &x, &y);
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
    }

    EXPECT_DOUBLE_EQ(scene_spin(0x100000, 0x80000, true, true, 0.5), 0xC0000);
    // In Allegro's 16.16 angles a full turn is 256, or 0x1000000, and 1/16 of it is 0x100000. This
    // step is 0x200000, so the current angle is used unblended.
    EXPECT_DOUBLE_EQ(scene_spin(0x300000, 0x100000, true, true, 0.5), 0x300000) << "more than 1/16 turn";
    EXPECT_DOUBLE_EQ(scene_spin(0x100000, 0x80000, false, true, 0.5), 0x100000);
    // In 32 bits this difference would wrap round to 1 and pass for a tiny step. The current angle
    // must come back instead.
    EXPECT_DOUBLE_EQ(scene_spin(-2147483647 - 1, 2147483647, true, true, 0.5), -2147483648.0);

    EXPECT_DOUBLE_EQ(scene_clock(0, 0, true, 0.5), 0);
    EXPECT_NEAR(scene_clock(102, 100, true, 0.5), 101 * 0.1706666, 1e-9);
    // A jump of 10 is too far to blend, so the current value counts, where the step of 2 above
    // gave the midpoint 101.
    EXPECT_NEAR(scene_clock(110, 100, true, 0.5), 110 * 0.1706666, 1e-9);
    // 1600 gives the same hand position as 100: 1500 * 0.1706666 is just under 256, a full turn.
    // Without interpolation the angle is also rounded to 1/65536.
    EXPECT_NEAR(scene_clock(1600, 1599, false, 0.5), std::floor(100 * 0.1706666 * 65536 + 0.5) / 65536, 1e-12);
}

TEST(SceneMath, ReplayBlinkAndProgress)
{
    for (int f = 1; f <= 50; ++f) {
        // Eight frames hidden, then eight shown: the panel is visible while f / 8 is odd, first
        // from 8 to 15.
        const bool shown = (f >= 8 && f <= 15) || (f >= 24 && f <= 31) || (f >= 40 && f <= 47);
        EXPECT_EQ(scene_replay_blink(f), shown) << f;
    }
    // The full bar is 116 long, so half way gives 58. The cases below keep the result within 0 to
    // 116 for a zero length, a negative position, and a position whose product with 116 overflows
    // an int.
    EXPECT_EQ(scene_progress(50, 100), 58);
    EXPECT_EQ(scene_progress(5, 0), 116);
    EXPECT_EQ(scene_progress(0, 0), 0);
    EXPECT_EQ(scene_progress(2147483647, 3), 116);
    EXPECT_EQ(scene_progress(-5, 3), 0);
}

TEST_F(Modern, MenuFrameIsFittedAndPillarBoxed)
{
    open_output(1920, 1080);
    clear_to_color(canvas, makecol(0, 0, 255));
    ASSERT_TRUE(modern_draw_frame(renderer));
    // The canvas is 640 * 2.25 = 1440 wide and covers columns 240 to 1679, so these four points
    // straddle both of its edges.
    EXPECT_EQ(out(239, 500), 0u);
    EXPECT_EQ(out(240, 500), 0x0000FFu);
    EXPECT_EQ(out(1679, 500), 0x0000FFu);
    EXPECT_EQ(out(1680, 500), 0u);
    // The mouse maps through the canvas as the modern frame placed it.
    int cx = 0, cy = 0;
    present_window_to_canvas(240 + 2.25f * 100, 2.25f * 50, &cx, &cy);
    EXPECT_EQ(cx, 100);
    EXPECT_EQ(cy, 50);
    a4_dl_invalidate(canvas);
    EXPECT_FALSE(modern_draw_frame(renderer)) << "an invalid list falls back to the faithful frame";
    present_set_canvas(nullptr);
    EXPECT_FALSE(modern_draw_frame(renderer));
}

TEST_F(Modern, StaticBackgroundContinuesMirroredAndDarkIntoTheSideBars)
{
    open_output(1920, 1080);
    // Only bitmaps created between these two calls count as static, which is what lets the blit
    // below extend into the side bars.
    a4_dl_begin_static();
    BITMAP* bg = create_bitmap_ex(32, W, H);
    a4_dl_end_static();
    rectfill(bg, 0, 0, W / 2 - 1, H - 1, makecol(255, 0, 0));
    rectfill(bg, W / 2, 0, W - 1, H - 1, makecol(0, 255, 0));
    blit(bg, canvas, 0, 0, 0, 0, W, H);
    destroy_bitmap(bg);  // pinned by the list until it is cleared
    ASSERT_TRUE(modern_draw_frame(renderer));
    // The first copy on the left is mirrored: its red half borders the canvas.
    EXPECT_EQ(out(239, 500), 0x6E0000u);
    // A bar is 240 / 2.25, about 107 canvas pixels wide, less than the 320 of one coloured half.
    // The same colour therefore reaches almost to the screen's edge, dimmed from 255 to 110
    // (0x6E).
    EXPECT_EQ(out(10, 500), 0x6E0000u);
    EXPECT_EQ(out(1680, 500), 0x006E00u);
    EXPECT_EQ(out(1910, 500), 0x006E00u);
    EXPECT_EQ(out(240, 500), 0xFF0000u);

    render_config_mut().widescreen = false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    ASSERT_TRUE(modern_draw_frame(renderer));
    EXPECT_EQ(out(239, 500), 0u);
    clear_to_color(canvas, 0);
}

TEST_F(Modern, WidescreenSceneFillsTheSidesAndPillarBoxOtherwise)
{
    open_output(1920, 1080);
    data = make_scene_datafile(20);
    const game_snapshot s = empty_snapshot(data);
    scene(&s, nullptr, 0, false, false, 0);
    for (int x : {0, 100, 239, 1680, 1919})
        EXPECT_EQ(out(x, 540), 0u) << x;
    // Something was drawn inside the canvas, so the black bars above do not merely mean an empty
    // scene.
    EXPECT_NE(out(240 + 37 * 9 / 4 + 10, 540), 0u);

    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    scene(&s, nullptr, 0, false, true, 0);
    // Side walls, shaded by black at alpha 110 beside the front walls.
    const uint32_t wall = rgb(scene_colour(100));
    // Black at alpha 110 leaves 255 - 110 = 145 parts in 255 of each channel.
    auto shaded = [](uint32_t c) {
        uint32_t r = 0;
        for (int sh : {0, 8, 16})
            r |= uint32_t(std::lround(((c >> sh) & 255) * (145.0 / 255.0))) << sh;
        return r;
    };
    for (int x : {0, 50, 110}) {
        const uint32_t got = out(x, 540), want = shaded(wall);
        for (int sh : {0, 8, 16})
            EXPECT_NEAR(int((got >> sh) & 255), int((want >> sh) & 255), 2) << x;
    }
    // Canvas x = -57 maps to 240 - 128.25, which snaps to 112. That is inside the left bar, just
    // right of the shaded column 110 checked above.
    EXPECT_EQ(out(dl_snap(-57, 2.25f, 240), 540), wall) << "the front wall is not shaded";
    EXPECT_EQ(out(dl_snap(565 + 20, 2.25f, 240) - 1, 540), wall);
    const uint32_t right = out(dl_snap(610, 2.25f, 240), 540);
    EXPECT_NEAR(int(right & 255), int(shaded(wall) & 255), 2);
    unload_datafile(data);
    data = nullptr;
}

TEST_F(Modern, StatusDisplayIsAnchoredToTheCornersAtTheChosenScale)
{
    open_output(1920, 1080);
    data = make_scene_datafile();
    game_snapshot s = empty_snapshot(data);
    s.score = 0;
    struct row {
        bool wide;
        float ui;
        int x, y;  // top left of the score's first letter
    };
    // The first letter starts 8 canvas pixels in and 40 up from the bottom. At ui 1.5 the scale is
    // 2.25 * 1.5 = 3.375, giving x = 27 and y = 1080 - 135 = 945. A ui of 0 uses the canvas scale
    // 2.25, giving 18 and 990. Without wide mode the 240 of the side bar is added to x.
    const row cases[] = {{true, 1.5f, 27, 945}, {true, 0, 18, 990}, {false, 0, 258, 990}, {false, 1.5f, 267, 945}};
    for (const row& c : cases) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        scene(&s, nullptr, 0, false, c.wide, c.ui);
        EXPECT_EQ(out(c.x, c.y), 0xFFFFFFu) << c.wide << " " << c.ui;
        // The pixels to the left and above must differ, which pins the letter's corner exactly
        // instead of merely finding white somewhere inside it.
        EXPECT_NE(out(c.x - 1, c.y), 0xFFFFFFu) << c.wide << " " << c.ui;
        EXPECT_NE(out(c.x, c.y - 1), 0xFFFFFFu) << c.wide << " " << c.ui;
    }
    // The clock face at (6, 10) from the top-left corner, 4 x 4 canvas
    // pixels at the status display's scale.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    scene(&s, nullptr, 0, false, true, 1.5f);
    const uint32_t face = rgb(scene_colour(12));
    EXPECT_EQ(out(dl_snap(6, 3.375f, 0), dl_snap(10, 3.375f, 0)), face);
    EXPECT_EQ(out(dl_snap(10, 3.375f, 0) - 1, dl_snap(14, 3.375f, 0) - 1), face);
    // The replay panel sits at the bottom-right corner.
    s.replay = 1;
    s.replay_length = 100;
    s.replay_position = 50;
    scene(&s, nullptr, 0, false, true, 1.5f);
    const uint32_t panel = rgb(scene_colour(127));
    EXPECT_EQ(out(1920 - dl_snap(9, 3.375f, 0), 1080 - dl_snap(9, 3.375f, 0)), panel);
}

TEST_F(Modern, ComboMeterGrowsUpwardFromItsBase)
{
    open_output(W, H);
    data = make_scene_datafile();
    game_snapshot s = empty_snapshot(data);
    s.combo_timer = 40;
    scene(&s, nullptr, 0, false, false, 0);
    // A timer of 40 shows the colour rows 60 to 99 at y = 179 to 218. The bottom row stays put and
    // a larger timer adds rows on top.
    for (int k : {0, 20, 39}) {
        const int row = 60 + k;
        EXPECT_EQ(out(33, 179 + k), uint32_t(makecol(2 * row, 0, 255 - row)) & 0xFFFFFF) << k;
        EXPECT_EQ(out(48, 179 + k), uint32_t(makecol(2 * row, 0, 255 - row)) & 0xFFFFFF) << k;
    }
    // Row 59 would be the next one up, and it must not be drawn yet.
    EXPECT_NE(out(33, 178), uint32_t(makecol(2 * 59, 0, 255 - 59)) & 0xFFFFFF);
}

TEST_F(Modern, InterpolatedScrollMovesTheFloorsBetweenTicks)
{
    open_output(W, H);
    data = make_scene_datafile();
    game_snapshot prev = empty_snapshot(data), cur = empty_snapshot(data);
    prev.scroll = 1000;
    cur.scroll = 1004;
    prev.rows[0] = cur.rows[0] = snapshot_row{0, 2, 5, 100, 0, 0};
    const uint32_t middle = rgb(scene_colour(18));
    // Interpolated halfway: row 0 at 474, its tiles from 468.
    scene(&cur, &prev, 0.5, true, false, 0);
    // Scroll 1002 puts the row's line at 474 and its tiles 6 pixels higher, at 468. The pixel
    // above is checked too, so a floor drawn too high also fails.
    EXPECT_EQ(out(48, 468), middle);
    EXPECT_NE(out(48, 467), middle);
    // As captured: at 476, tiles from 470.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Same snapshots and alpha with only interpolation off, so the floor moves to the current
    // scroll's place: 464 + 12 - 6 = 470.
    scene(&cur, &prev, 0.5, false, false, 0);
    EXPECT_NE(out(48, 469), middle);
    EXPECT_EQ(out(48, 470), middle);
}

TEST_F(Modern, SceneIsActiveOnlyWithAFreshSnapshotAndAnUnderlay)
{
    game_snapshot s{};
    s.time = plat_ticks_ns();
    snapshot_push(s);
    EXPECT_FALSE(modern_scene_active()) << "no underlay in the screen's list";
    // The underlay names the snapshot just pushed by its generation.
    a4_dl_set_underlay(canvas, snapshot_generation());
    EXPECT_TRUE(modern_scene_active());
    s.time = plat_ticks_ns() - 150000000;
    snapshot_push(s);
    EXPECT_FALSE(modern_scene_active()) << "the game left its loop 150 ms ago";
}

// The game frees a character's frames and unloads datafiles while the
// screen's list may still hold the underlay of its last game frame.
TEST_F(Modern, SnapshotForgetsWhatTheGameLetsGoOf)
{
    open_output(1280, 720);
    data = make_scene_datafile();
    game_snapshot s = empty_snapshot(data);
    // The snapshot stores only pointers to these bitmaps; the test owns them and destroys them
    // below.
    BITMAP* frames[SNAPSHOT_FRAMES];
    for (int i = 0; i < SNAPSHOT_FRAMES; ++i) {
        frames[i] = create_bitmap_ex(32, 24, 32);
        clear_to_color(frames[i], makecol(255, 255, 0));
        s.frames[i] = frames[i];
    }
    BITMAP* reward = create_bitmap_ex(32, 40, 20);
    s.frame = 3;
    s.x = 300;
    s.y = 300;
    s.reward_bitmap = reward;
    s.reward_time = 10;
    s.reward_scale = 0x8000;
    s.time = plat_ticks_ns();
    snapshot_push(s);
    // Pushed twice so that both the current and the previous snapshot hold the pointers, and both
    // have to be cleaned.
    snapshot_push(s);
    a4_dl_set_underlay(canvas, snapshot_generation());
    // The first draw happens while everything still exists, so whatever the renderer keeps from
    // these bitmaps is in place when they are destroyed.
    ASSERT_TRUE(modern_draw_frame(renderer));

    for (BITMAP* f : frames)
        destroy_bitmap(f);
    destroy_bitmap(reward);
    unload_datafile(data);
    data = nullptr;
    for (const game_snapshot* k : {snapshot_current(), snapshot_previous()}) {
        EXPECT_EQ(k->datafile, nullptr);
        EXPECT_EQ(k->reward_bitmap, nullptr);
        for (BITMAP* f : k->frames)
            EXPECT_EQ(f, nullptr);
    }
    // Drawing the underlay again reads nothing that is gone (the sanitizer
    // build checks this).
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Drawing still succeeds with the datafile gone, and the middle of the screen stays black.
    ASSERT_TRUE(modern_draw_frame(renderer));
    EXPECT_EQ(out(640, 360), 0u);
}

// Each drawn game frame leaves one underlay in the back buffer's list, so
// the list never grows over a game.
TEST_F(Modern, UnderlayKeepsTheListAtOneFrame)
{
    BITMAP* spr = solid(8, 8, makecol(1, 2, 3));
    for (int frame = 0; frame < 200; ++frame) {
        // Sixty sprites a frame would add up to 12000 operations over the loop if the underlay did
        // not replace what was recorded before it.
        for (int i = 0; i < 60; ++i)
            draw_sprite(back, spr, (frame * 7 + i * 13) % 600, (i * 31) % 440);
        game_snapshot s{};
        snapshot_push(s);
        a4_dl_set_underlay(back, snapshot_generation());
        // The full-size copy hands the back buffer's list on to the screen canvas, whose list is
        // the one checked below.
        blit(back, canvas, 0, 0, 0, 0, W, H);
    }
    const draw_list* l = a4_dl_get(canvas);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->valid);
    EXPECT_EQ(l->count, 1);
    EXPECT_EQ(l->ops[0].kind, DL_OP_UNDERLAY);
    EXPECT_EQ(l->ops[0].underlay, snapshot_generation());
}

}  // namespace
