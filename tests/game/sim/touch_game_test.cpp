// A recorded game played with nothing but finger events: a key script's
// finger entries are pushed onto SDL's queue in a headless run, the touch
// controls turn them into control bits, and the character climbs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/sim/control.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/sched.h"
#include "platform/touch.h"
#include "tests/support/args.h"
#include "tests/support/scratch.h"

namespace {

constexpr int MAX_TICKS = 6000;  // two minutes of game time
int g_polls = 0;

// The input step's poll as the game does it: events pumped, then the
// control bits of keys (none pressed here), gamepad and touch.
uint8_t poll_input(const control_t* c, int keyboard_off, const int32_t*)
{
    if (++g_polls > MAX_TICKS)
        closeButtonClicked = 1;
    plat_pump_events();
    input_control_map map{};
    const int32_t keys[7] = {c->key_left, c->key_right, c->key_up, c->key_down,
                             c->key_jump, c->key_enter, c->key_pause};
    for (int i = 0; i < 7; ++i)
        map.keys[i] = keys[i];
    return static_cast<uint8_t>(input_control_flags(map, keyboard_off != 0));
}

// Every drawn game frame is reported to the touch controls, as the
// snapshot capture does, and waits for the next tick on virtual time.
void frame(int, int)
{
    touch_note_gameplay(false);
    sched_wait_tick();
}

// Fingers on a 16:9 screen: one on the left side, swept between the two
// zones every few seconds, and a thumb tapping the jump side.
std::string finger_script()
{
    // The first finger lands once game frames come: before that it would
    // touch the menu layout and hold nothing.
    std::string s = "200t0+0.17/0.74";
    auto entry = [&s](int ms, const char* what) {
        s += ',';
        s += std::to_string(ms);
        s += what;
    };
    for (int t = 300; t < 60000; t += 300) {
        entry(t, "t1+0.9/0.74");
        entry(t + 100, "t1-");
        if (t % 2400 == 0)
            entry(t + 150, t % 4800 ? "t0=0.05/0.74" : "t0=0.17/0.74");
    }
    return s;
}

}  // namespace

TEST(TouchGame, FingerEventsAloneClimbTheTower)
{
    std::string user = scratch_folder("user");
    arg_list args{"--headless", "--user-dir", user};
    ASSERT_TRUE(plat_init(args.argc(), args.argv()));
    sched_reset_for_test();
    input_init();
    touch_reset_for_test();
    input_set_script(finger_script().c_str());
    ASSERT_GT(input_script_count(), 100);

    if (!cur_player()) {
        ASSERT_TRUE(init_player_slot());
    }
    init_control(get_controls());
    recording_settings = new_game_settings{1, 1, 5, 1, 1, 0, "Touch", true, 7};
    play_hooks = play_hooks_t{};
    play_hooks.frame = frame;
    set_control_source(poll_input);
    closeButtonClicked = 0;
    g_polls = 0;
    ASSERT_EQ(new_game(), 1);
    play();
    set_control_source(nullptr);
    play_hooks = play_hooks_t{};
    const bool gave_up = closeButtonClicked != 0;
    closeButtonClicked = 0;

    int32_t results[RESULT_COUNT];
    player_results(cur_player(), results);
    std::printf("floor %d after %d polls%s\n", results[2], g_polls, gave_up ? " (time up)" : "");
    EXPECT_GE(results[2], 1);
    destroy_replay(demo);
    demo = nullptr;
    input_set_script(nullptr);
    plat_shutdown();
}
