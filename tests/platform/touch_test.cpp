// Touch controls: layouts, zones, the slide knob, jump taps, pause, menu
// keys, tilt, and the settings that shape them. Finger events go through
// SDL's event queue and the platform's pump, as a touch screen's would.
#include <cmath>
#include <string>
#include <vector>

#include "plat_window_fixture.h"
#include "platform/touch.h"

namespace {

// The expected positions in this file are worked out for this size. A test that uses another
// output passes its size both to the finger helpers and to view_of, as the 1000 pixel one does.
constexpr float W = 1280, H = 720;

// Pushes a finger event (coordinates in output pixels of a w x h output)
// and pumps it through the platform's handlers.
void finger(Uint32 type, int id, float x, float y, float w = W, float h = H)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = type;
    ev.tfinger.touchID = 1;
    ev.tfinger.fingerID = static_cast<SDL_FingerID>(id);
    // SDL gives finger positions as fractions of the window, so x = 640 on the default output is
    // sent as 0.5.
    ev.tfinger.x = x / w;
    ev.tfinger.y = y / h;
    // ASSERT_TRUE returns from this helper only, and it needs a void function to do so. After a
    // failed push the pump is skipped, but the calling test runs on.
    ASSERT_TRUE(SDL_PushEvent(&ev)) << SDL_GetError();
    plat_pump_events();
}

void down(int id, float x, float y, float w = W, float h = H) { finger(SDL_EVENT_FINGER_DOWN, id, x, y, w, h); }
void move(int id, float x, float y, float w = W, float h = H) { finger(SDL_EVENT_FINGER_MOTION, id, x, y, w, h); }
// The lift is sent at 0, 0 wherever the finger was, so the tests count on a release being matched
// by finger id and not by position.
void up(int id) { finger(SDL_EVENT_FINGER_UP, id, 0, 0); }

touch_view view_of(int w = 1280, int h = 720)
{
    touch_view v;
    touch_get_view(w, h, &v);
    return v;
}

// Returns null when the layout lacks the id. The result points into v's controls, so it must not
// outlive v: calls on a view_of() temporary read the field within the same expression.
const touch_control* find(const touch_view& v, int id)
{
    for (int i = 0; i < v.count; ++i)
        if (v.controls[i].id == id)
            return &v.controls[i];
    return nullptr;
}

std::vector<int> ids_of(const touch_view& v)
{
    std::vector<int> out;
    for (int i = 0; i < v.count; ++i)
        out.push_back(v.controls[i].id);
    return out;
}

// Empties the key buffer as it reads, so a test also calls it just to drop keys left from earlier
// steps before it checks new ones.
std::vector<int> drain_buffer()
{
    std::vector<int> out;
    while (!input_keybuf_empty())
        out.push_back(input_keybuf_pop());
    return out;
}

// Collects SDL log messages for as long as the object lives. The text is static because the
// callback gets no user data here, so two live captures would share it.
struct log_capture {
    static inline std::string text;
    static void out(void*, int, SDL_LogPriority, const char* message)
    {
        text += message;
        // SDL passes the message without a line end. Adding one lets a test search for a whole
        // message, up to and including its "\n".
        text += '\n';
    }
    SDL_LogOutputFunction old_fn = nullptr;
    void* old_data = nullptr;
    log_capture()
    {
        text.clear();
        SDL_GetLogOutputFunction(&old_fn, &old_data);
        SDL_SetLogOutputFunction(out, nullptr);
    }
    // The log output function is global to SDL, so the old one is put back even when a failed
    // ASSERT leaves the test early.
    ~log_capture() { SDL_SetLogOutputFunction(old_fn, old_data); }
};

}  // namespace

// Touch state sits behind free functions and outlives a test, so the fixture resets it on both
// sides: no scheme, finger or handedness from one test reaches the next.
class Touch : public PlatWindowTest {
protected:
    void SetUp() override
    {
        PlatWindowTest::SetUp();
        touch_reset_for_test();
        touch_init();
    }
    void TearDown() override
    {
        touch_reset_for_test();
        PlatWindowTest::TearDown();
    }
    // A game frame was just captured: the gameplay layout is in force.
    static void gameplay() { touch_note_gameplay(false); }
    // The clock counts nanoseconds and moves only when a test moves it, so 40 ms is an exact step
    // of 40000000 and no test sleeps.
    static void advance_ms(uint64_t ms) { fake_clock::now += ms * 1000000; }
};

TEST_F(Touch, NothingIsDueOrVisibleBeforeTheFirstTouch)
{
    // Touches make no mouse clicks besides.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_FALSE(touch_take_dirty());
    // Neither a new scheme nor a game frame asks for a redraw while no finger has ever touched the
    // screen.
    touch_set_scheme(TOUCH_SCHEME_SLIDE);
    gameplay();
    EXPECT_FALSE(touch_take_dirty());
    EXPECT_FALSE(view_of().visible);
    EXPECT_EQ(touch_control_flags(), 0);

    down(1, 640, 100);  // in the dead middle: no control, but touch is seen
    EXPECT_TRUE(view_of().visible);
    EXPECT_TRUE(touch_take_dirty());
    // Taking the dirty mark clears it, so the second call finds nothing until the lift below sets
    // it again.
    EXPECT_FALSE(touch_take_dirty());
    up(1);
    EXPECT_TRUE(touch_take_dirty());
}

// The border between left and right lies between 13% and 14% of the width: 130 of 1000 steers left
// and 140 steers right.
TEST_F(Touch, ZonesOnAThousandPixelOutput)
{
    gameplay();
    view_of(1000, 720);
    const struct {
        float x;
        int bits;
    } cases[] = {{130, CTRL_LEFT}, {140, CTRL_RIGHT}, {500, 0}, {700, CTRL_FIRE}};
    for (const auto& c : cases) {
        down(1, c.x, 500, 1000, 720);
        advance_ms(40);  // past the jump's minimum hold
        // Renews the gameplay layout on each pass. Four passes of 40 ms make 160 ms, and without a
        // game frame the layout lapses after 150, which would turn the last case, the jump, into
        // 0.
        gameplay();
        EXPECT_EQ(touch_control_flags(), c.bits) << c.x;
        up(1);
    }
    // Once landed, a zone finger steers by the border between the zones
    // only: sliding into the dead middle keeps it moving right.
    down(2, 140, 500, 1000, 720);
    // Finger 2 stays down from here to the end of the test, and the later checks build on where it
    // was last moved.
    move(2, 500, 500, 1000, 720);
    EXPECT_EQ(touch_control_flags(), CTRL_RIGHT);
    move(2, 100, 500, 1000, 720);
    EXPECT_EQ(touch_control_flags(), CTRL_LEFT);
    // Both zones held at once cancel out; the jump adds to either.
    down(3, 200, 500, 1000, 720);
    EXPECT_EQ(touch_control_flags(), 0);
    down(4, 900, 500, 1000, 720);
    EXPECT_EQ(touch_control_flags(), CTRL_FIRE);
}

TEST_F(Touch, GameplayLayoutsAndTheirMirrorImage)
{
    gameplay();
    down(1, 640, 100);
    touch_view v = view_of();
    ASSERT_TRUE(v.visible);
    ASSERT_TRUE(v.gameplay);
    EXPECT_EQ(ids_of(v), (std::vector<int>{TOUCH_LEFT_ZONE, TOUCH_RIGHT_ZONE, TOUCH_JUMP, TOUCH_PAUSE}));
    // The lengths follow the output: 532.8 is 0.74 * 720, the zone radius 72 is 0.1 * 720, and the
    // pause button sits 57.6, or 0.08 * 720, from the top and right edges.
    const struct {
        int id;
        float cx, cy, r;
    } want[] = {{TOUCH_LEFT_ZONE, 96, 532.8f, 72},
                {TOUCH_RIGHT_ZONE, 243.2f, 532.8f, 72},
                {TOUCH_JUMP, 1126.4f, 532.8f, 93.6f},
                {TOUCH_PAUSE, 1222.4f, 57.6f, 39.6f}};
    for (const auto& w : want) {
        const touch_control* c = find(v, w.id);
        ASSERT_NE(c, nullptr) << w.id;
        EXPECT_NEAR(c->cx, w.cx, 1e-3) << w.id;
        EXPECT_NEAR(c->cy, w.cy, 1e-3) << w.id;
        EXPECT_NEAR(c->r, w.r, 1e-3) << w.id;
    }

    touch_set_left_handed(true);
    v = view_of();
    // Mirroring turns x into width - x: 1280 - 96 = 1184 for the left zone, and 1280 - 1222.4 =
    // 57.6 for the pause button.
    EXPECT_NEAR(find(v, TOUCH_LEFT_ZONE)->cx, 1184, 1e-3);
    EXPECT_GT(find(v, TOUCH_LEFT_ZONE)->cx, find(v, TOUCH_RIGHT_ZONE)->cx);
    EXPECT_NEAR(find(v, TOUCH_PAUSE)->cx, 57.6f, 1e-3);
    // The zone tests use the mirrored x: the far right edge steers left,
    // the left side jumps.
    down(2, 1270, 500);
    EXPECT_EQ(touch_control_flags(), CTRL_LEFT);
    up(2);
    advance_ms(40);
    gameplay();
    down(3, 100, 500);
    advance_ms(40);
    gameplay();
    EXPECT_EQ(touch_control_flags(), CTRL_FIRE);
    up(3);

    touch_set_left_handed(false);
    touch_set_scheme(TOUCH_SCHEME_SLIDE);
    // The layout follows the scheme at once, with no new game frame or finger event in between.
    v = view_of();
    EXPECT_EQ(ids_of(v), (std::vector<int>{TOUCH_SLIDE_KNOB, TOUCH_JUMP, TOUCH_PAUSE}));
    EXPECT_NEAR(find(v, TOUCH_SLIDE_KNOB)->cx, 166.4f, 1e-3);
    EXPECT_NEAR(find(v, TOUCH_SLIDE_KNOB)->r, 93.6f, 1e-3);
    touch_set_scheme(TOUCH_SCHEME_TILT);
    v = view_of();
    EXPECT_EQ(ids_of(v), (std::vector<int>{TOUCH_TILT_INDICATOR, TOUCH_PAUSE}));
    EXPECT_NEAR(find(v, TOUCH_TILT_INDICATOR)->cy, 648, 1e-3);
}

TEST_F(Touch, MenuLayoutAndItsKeys)
{
    // One tap makes the controls visible. No game frame has been noted, so the view is the menu
    // layout.
    down(1, 640, 100);
    up(1);
    touch_view v = view_of();
    ASSERT_FALSE(v.gameplay);
    EXPECT_EQ(v.count, 6);
    const struct {
        int id;
        float cx, cy, r;
        // The expected key holds the index into input_key in its high part and the character in
        // the low byte: 67 * 256 + 13 is key 67 with a carriage return.
        int key;
    } want[] = {{TOUCH_MENU_UP, 122.4f, 525.6f, 43.2f, 84 * 256},
                {TOUCH_MENU_DOWN, 122.4f, 669.6f, 43.2f, 85 * 256},
                {TOUCH_MENU_LEFT, 50.4f, 597.6f, 43.2f, 82 * 256},
                {TOUCH_MENU_RIGHT, 194.4f, 597.6f, 43.2f, 83 * 256},
                {TOUCH_MENU_OK, 1172, 597.6f, 72, 67 * 256 + 13},
                {TOUCH_MENU_BACK, 1222.4f, 57.6f, 39.6f, 59 * 256 + 27}};
    drain_buffer();
    for (const auto& w : want) {
        const touch_control* c = find(v, w.id);
        ASSERT_NE(c, nullptr) << w.id;
        EXPECT_NEAR(c->cx, w.cx, 1e-3) << w.id;
        EXPECT_NEAR(c->cy, w.cy, 1e-3) << w.id;
        EXPECT_NEAR(c->r, w.r, 1e-3) << w.id;
        // A press just inside 1.25 radii, held past the 30 ms rule.
        down(2, c->cx + 1.24f * c->r, c->cy);
        EXPECT_TRUE(find(view_of(), w.id)->pressed) << w.id;
        EXPECT_EQ(input_key[w.key / 256], 1) << w.id;
        // Exactly one key per press is expected; a repeat or a second button's key would make the
        // list longer.
        EXPECT_EQ(drain_buffer(), std::vector<int>{w.key}) << w.id;
        advance_ms(31);
        up(2);
        EXPECT_EQ(input_key[w.key / 256], 0) << w.id;
        // Just outside the reach: nothing.
        down(3, c->cx, c->cy + 1.26f * c->r);
        EXPECT_TRUE(drain_buffer().empty()) << w.id;
        up(3);
    }
    // Menus give no control bits.
    down(4, 1270, 500);
    EXPECT_EQ(touch_control_flags(), 0);
}

TEST_F(Touch, ReplaysShowTheMenuLayoutAndOkSendsSpace)
{
    // The argument marks the frame as a replay. Unlike gameplay(), which passes false, it leaves
    // the menu layout in force.
    touch_note_gameplay(true);
    down(1, 640, 100);
    up(1);
    touch_view v = view_of();
    EXPECT_FALSE(v.gameplay);
    EXPECT_EQ(v.count, 6);
    drain_buffer();
    down(2, 1172, 597.6f);
    // 19232 is 75 * 256 + 32: key 75 with the space character, where the same button in the menus
    // sends a carriage return.
    EXPECT_EQ(drain_buffer(), std::vector<int>{19232});
    EXPECT_EQ(input_key[KEY_SPACE], 1);
}

TEST_F(Touch, SchemeOffHidesTheGameControlsButNotTheMenus)
{
    touch_set_scheme(TOUCH_SCHEME_OFF);
    gameplay();
    // With the zones scheme this point would jump. Here it only counts as a touch, which is what
    // lets the menu controls appear later in the test.
    down(1, 1270, 500);
    touch_view v = view_of();
    EXPECT_FALSE(v.visible);
    EXPECT_EQ(v.count, 0);
    EXPECT_EQ(touch_control_flags(), 0);
    up(1);
    advance_ms(151);  // no game frame for 150 ms: back in the menus
    v = view_of();
    EXPECT_TRUE(v.visible);
    EXPECT_FALSE(v.gameplay);
    EXPECT_EQ(v.count, 6);
}

TEST_F(Touch, GameplayEndsWhenFramesStopAndTheChangeIsDue)
{
    down(1, 640, 100);
    // Clears the mark left by the finger, so that the next one can come only from the change of
    // layout.
    touch_take_dirty();
    gameplay();
    EXPECT_TRUE(touch_take_dirty());  // the layout changed
    // The limit is exact: at 149 ms the game still counts as running, at 150 ms it does not. The
    // lapse itself sets the dirty mark, without any event.
    advance_ms(149);
    EXPECT_TRUE(touch_gameplay_active());
    EXPECT_FALSE(touch_take_dirty());
    advance_ms(1);
    EXPECT_FALSE(touch_gameplay_active());
    EXPECT_TRUE(touch_take_dirty());
}

TEST_F(Touch, SlideKnobAnchorTrailsTheFinger)
{
    touch_set_scheme(TOUCH_SCHEME_SLIDE);
    gameplay();
    view_of(1280, 720);
    down(1, 200, 500);
    touch_view v = view_of();
    EXPECT_FLOAT_EQ(v.slide_anchor_x, 200);
    // The anchor follows so that the finger is never more than 57.6 pixels away. At 500 it is
    // dragged to 442.4, which gives the offsets below: 480 - 442.4 = 37.6, and 420 - 442.4 =
    // -22.4.
    move(1, 500, 500);
    v = view_of();
    EXPECT_NEAR(v.slide_finger_x - v.slide_anchor_x, 57.6f, 1e-3);
    EXPECT_EQ(touch_control_flags(), CTRL_RIGHT);
    move(1, 480, 500);  // offset 37.6
    EXPECT_EQ(touch_control_flags(), CTRL_RIGHT);
    move(1, 460, 500);  // offset 17.6, inside +-21.6
    EXPECT_EQ(touch_control_flags(), 0);
    move(1, 420, 500);  // offset -22.4
    EXPECT_EQ(touch_control_flags(), CTRL_LEFT);
    up(1);
    // A negative anchor means that no finger holds the knob.
    EXPECT_LT(view_of().slide_anchor_x, 0);

    // The right side jumps; the middle band does nothing.
    down(2, 640, 500);
    EXPECT_EQ(touch_control_flags(), 0);
    up(2);
    down(3, 1000, 500);
    EXPECT_EQ(touch_control_flags(), CTRL_FIRE);
    up(3);

    // Left-handed, a slide to the right steers left.
    advance_ms(40);
    gameplay();
    touch_set_left_handed(true);
    down(4, 1100, 500);
    // In mirrored coordinates the finger goes from 180 to 80, so the offset is negative and steers
    // left.
    move(4, 1200, 500);
    EXPECT_EQ(touch_control_flags(), CTRL_LEFT);
}

// The finger is down for 5 ms only. A poll 25 ms after landing still sees the jump, and so does
// the drawn button; at 30 ms both are released.
TEST_F(Touch, ShortJumpTapStillReachesTheNextPoll)
{
    gameplay();
    down(1, 1100, 500);
    advance_ms(5);
    up(1);
    advance_ms(20);
    EXPECT_EQ(touch_control_flags(), CTRL_FIRE);
    EXPECT_TRUE(find(view_of(), TOUCH_JUMP)->pressed);
    advance_ms(5);
    gameplay();
    EXPECT_EQ(touch_control_flags(), 0);
    EXPECT_FALSE(find(view_of(), TOUCH_JUMP)->pressed);
}

TEST_F(Touch, PauseButtonPausesExactlyOnce)
{
    gameplay();
    down(1, 1222, 58);
    // The first poll takes the pause request, so a finger resting on the button does not pause
    // again, and neither does lifting it.
    EXPECT_EQ(touch_control_flags(), CTRL_PAUSE);
    EXPECT_EQ(touch_control_flags(), 0);
    up(1);
    EXPECT_EQ(touch_control_flags(), 0);
    // Reported also when the game has stopped sending frames (the pause
    // screen) and through the input's poll.
    down(2, 1222, 58);
    // Well past the 150 ms limit, so the gameplay layout has lapsed. The request was stored when
    // the finger landed and waits for a poll.
    advance_ms(500);
    input_control_map map{};
    EXPECT_EQ(input_control_flags(map, true), 0);  // the gamepad-only poll leaves touch alone
    EXPECT_EQ(input_control_flags(map, false), CTRL_PAUSE);
    EXPECT_EQ(input_control_flags(map, false), 0);
}

// Each step starts from the direction the last one gave. At 1.2 the result depends on that: 0 from
// rest, but still -1 after 1.7 has engaged it. Positive tilt steers left, negative right.
TEST_F(Touch, TiltHysteresisAndTheMissingAccelerometer)
{
    const struct {
        float t;
        int dir;
    } steps[] = {{1.2f, 0}, {1.7f, -1}, {1.2f, -1}, {0.5f, 0}, {-1.2f, 0}, {-1.7f, 1}, {-1.0f, 1}, {-0.8f, 0}};
    int dir = 0;
    for (const auto& s : steps) {
        dir = touch_tilt_direction(dir, s.t);
        EXPECT_EQ(dir, s.dir) << s.t;
    }

    log_capture log;
    // Choosing the scheme logs nothing yet; the missing sensor is reported once a finger has come
    // down.
    touch_set_scheme(TOUCH_SCHEME_TILT);
    EXPECT_EQ(log.text.find("touch: no accelerometer"), std::string::npos);  // not before a touch
    gameplay();
    down(1, 100, 100);  // a tap anywhere jumps
    EXPECT_FALSE(touch_accelerometer_open());
    EXPECT_NE(log.text.find("touch: no accelerometer, tilt controls unavailable\n"), std::string::npos);
    EXPECT_EQ(touch_control_flags(), CTRL_FIRE);
    up(1);
    advance_ms(40);
    gameplay();
    // Feeds a tilt value in directly, so steering can be tested without a sensor. The wait before
    // it keeps the tap's jump out of the flags.
    touch_apply_tilt(1.7f);
    EXPECT_EQ(touch_control_flags(), CTRL_LEFT);
    EXPECT_EQ(view_of().tilt_dir, -1);
    touch_set_scheme(TOUCH_SCHEME_ZONES);  // leaving tilt forgets the direction
    EXPECT_EQ(view_of().tilt_dir, 0);
}

TEST_F(Touch, EleventhFingerIsIgnoredForItsWholeLife)
{
    down(100, 640, 100);
    up(100);
    gameplay();
    // Ten fingers fill all the records. The eleventh lands on the jump side, where it would fire
    // if it were tracked.
    for (int i = 0; i < 10; ++i)
        down(i + 1, 640, 100);  // the dead middle: tracked, but no control
    down(11, 1100, 500);
    EXPECT_EQ(touch_control_flags(), 0);
    up(1);
    // A record is free by now, but finger 11 was refused when it landed, and a motion alone does
    // not bring it in.
    move(11, 1110, 500);
    EXPECT_EQ(touch_control_flags(), 0);
    // A new finger takes the free record.
    down(12, 1100, 500);
    EXPECT_EQ(touch_control_flags(), CTRL_FIRE);
}

// Names are matched without regard to case and give -1 when unknown or null. Numbers out of range
// fall back to zones, scheme 0, both when named and when set.
TEST_F(Touch, SchemeNames)
{
    EXPECT_EQ(touch_scheme_from_name("TILT"), 2);
    EXPECT_EQ(touch_scheme_from_name("Slide"), 1);
    EXPECT_EQ(touch_scheme_from_name("x"), -1);
    EXPECT_EQ(touch_scheme_from_name(nullptr), -1);
    EXPECT_STREQ(touch_scheme_name(9), "zones");
    EXPECT_STREQ(touch_scheme_name(3), "off");
    touch_set_scheme(7);
    EXPECT_EQ(touch_scheme(), 0);
}

// Finite values are clamped to 0.05 through 1. Infinity is not clamped to 1 but gives the default
// 0.35, as NaN does.
TEST_F(Touch, OpacityIsClampedAndNoNumberGivesTheDefault)
{
    const struct {
        float in, want;
    } cases[] = {{0.5f, 0.5f},
                 {0.0f, 0.05f},
                 {-3.0f, 0.05f},
                 {7.0f, 1.0f},
                 {NAN, 0.35f},
                 {INFINITY, 0.35f},
                 {-INFINITY, 0.35f}};
    for (const auto& c : cases) {
        touch_set_opacity(c.in);
        EXPECT_FLOAT_EQ(touch_opacity(), c.want) << c.in;
        EXPECT_FLOAT_EQ(view_of().opacity, c.want) << c.in;
    }
}

TEST_F(Touch, SettingsFileShapesTheControls)
{
    std::string path = user_dir + "/touch.ini";
    SDL_IOStream* io = SDL_IOFromFile(path.c_str(), "w");
    ASSERT_NE(io, nullptr);
    const char text[] = "[input]\ntouch_scheme = SLIDE\ntouch_opacity = 0.8\ntouch_left_handed = yes\n";
    // One less than the array size, so the terminating zero is not written to the file.
    SDL_WriteIO(io, text, sizeof text - 1);
    SDL_CloseIO(io);
    arg_list args{"--config", path};
    port_config_load(args.argc(), args.argv());

    gameplay();
    // 1100 mirrors to 180, and the move to 1200 to 80: a slide to the left, as the flags at the
    // end show.
    down(1, 1100, 500);  // mirrored: the knob's side
    move(1, 1200, 500);
    touch_view v = view_of();
    EXPECT_EQ(v.scheme, TOUCH_SCHEME_SLIDE);
    EXPECT_FLOAT_EQ(v.opacity, 0.8f);
    EXPECT_NEAR(find(v, TOUCH_SLIDE_KNOB)->cx, 1280 - 166.4f, 1e-3);
    EXPECT_EQ(touch_control_flags(), CTRL_LEFT);
}

TEST_F(Touch, ScriptedFingersArePushedThroughTheQueue)
{
    script_event ev[8];
    // A finger entry is a time, t, the finger's number and then + for down, = for motion or - for
    // up, with x/y as fractions except on a lift. The last entry has no t and is a plain key.
    ASSERT_EQ(input_parse_script("0t0+0.9/0.74,40t0=.5/1,60t3-,80+75", ev, 8), 4);
    EXPECT_EQ(ev[0].kind, SCRIPT_FINGER_DOWN);
    EXPECT_EQ(ev[0].code, 0);
    EXPECT_FLOAT_EQ(ev[0].x, 0.9f);
    EXPECT_FLOAT_EQ(ev[0].y, 0.74f);
    EXPECT_EQ(ev[1].kind, SCRIPT_FINGER_MOTION);
    EXPECT_FLOAT_EQ(ev[1].x, 0.5f);
    EXPECT_FLOAT_EQ(ev[1].y, 1.0f);
    EXPECT_EQ(ev[2].kind, SCRIPT_FINGER_UP);
    EXPECT_EQ(ev[2].code, 3);
    EXPECT_EQ(ev[3].kind, SCRIPT_KEY);
    // Malformed finger entries end the script like malformed keys.
    const struct {
        // In order: no finger number, an unknown action, no y, no x. The last script keeps its
        // good first entry and stops at the second, hence the count of 1.
        const char* text;
        int count;
    } bad[] = {{"0t+0.5/0.5", 0}, {"0t1*0.5/0.5", 0}, {"0t1+0.5", 0}, {"0t1+/0.5", 0}, {"0+1,5t1=0.5/x", 1}};
    for (const auto& b : bad)
        EXPECT_EQ(input_parse_script(b.text, ev, 8), b.count) << b.text;

    // Played back: the finger lands on the jump zone and lifts again.
    input_init();
    gameplay();
    // 0.9/0.74 is (1152, 532.8) on the default output, within the jump button around 1126.4. The
    // lift is due at 40 ms, after the 30 ms minimum hold, so the last poll reads 0.
    input_set_script("0t0+0.9/0.74,40t0-");
    plat_pump_events();
    EXPECT_TRUE(touch_take_dirty());
    EXPECT_EQ(touch_control_flags(), CTRL_FIRE);
    EXPECT_TRUE(find(view_of(), TOUCH_JUMP)->pressed);
    advance_ms(40);
    gameplay();
    plat_pump_events();
    EXPECT_EQ(touch_control_flags(), 0);
    input_set_script(nullptr);
}
