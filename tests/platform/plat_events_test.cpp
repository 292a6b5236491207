// Event pump: handler table, the per-pump notice, focus and quit requests.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/plat_sdl.h"
#include "tests/support/args.h"
#include "tests/support/captured_output.h"
#include "tests/support/scratch.h"
#include "tests/support/sdl_events.h"

namespace {

std::vector<Uint32> g_seen[9];

// Each N makes a separate function with its own address, so the table can tell the handlers apart
// and the test can see which of them ran.
template <int N>
void handler(const SDL_Event* ev)
{
    g_seen[N].push_back(ev->type);
}

int g_focus_in = 0, g_focus_out = 0;
void on_in() { ++g_focus_in; }
void on_out() { ++g_focus_out; }

class PlatEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        arg_list args{"--headless", "--user-dir", scratch_dir()};
        // A start of its own: the handlers of a start another test made
        // are not this test's.
        plat_shutdown();
        ASSERT_TRUE(plat_init(args.argc(), args.argv()));
        // The lists are globals that outlive a test. They are emptied after the start, so anything
        // recorded while starting up does not count either.
        for (auto& s : g_seen)
            s.clear();
        plat_clear_quit_request();
    }
};

TEST_F(PlatEvents, HandlerTableKeepsEightDistinctHandlers)
{
    plat_add_event_handler(handler<0>);
    plat_add_event_handler(handler<0>);
    plat_add_event_handler(handler<1>);
    plat_add_event_handler(handler<2>);
    plat_add_event_handler(handler<3>);
    plat_add_event_handler(handler<4>);
    plat_add_event_handler(handler<5>);
    plat_add_event_handler(handler<6>);
    plat_add_event_handler(handler<7>);
    plat_add_event_handler(handler<8>);  // a ninth: ignored

    push_event(SDL_EVENT_KEY_DOWN);
    plat_pump_events();
    // Each pump starts with the user-event notice, then the queued events.
    ASSERT_EQ(g_seen[0].size(), 2u);  // registered twice, called once
    EXPECT_EQ(g_seen[0][0], static_cast<Uint32>(SDL_EVENT_USER));
    EXPECT_EQ(g_seen[0][1], static_cast<Uint32>(SDL_EVENT_KEY_DOWN));
    // The eighth distinct handler. It finds a place only because the repeated handler<0> took no
    // second slot: numbers 0 to 7 fill exactly eight.
    EXPECT_EQ(g_seen[7].size(), 2u);
    EXPECT_TRUE(g_seen[8].empty());

    // Nothing is queued this time, so the one new entry has to be the notice: 2 + 1 = 3.
    plat_pump_events();
    ASSERT_EQ(g_seen[0].size(), 3u);
    EXPECT_EQ(g_seen[0][2], static_cast<Uint32>(SDL_EVENT_USER));
}

TEST_F(PlatEvents, FocusCallbacksRunOnlyOnRealChanges)
{
    plat_set_focus_callbacks(on_in, on_out);
    g_focus_in = g_focus_out = 0;
    EXPECT_TRUE(plat_has_focus());
    push_event(SDL_EVENT_WINDOW_FOCUS_LOST);
    // The second loss arrives with the focus already gone, so two events in one pump give one call
    // of on_out.
    push_event(SDL_EVENT_WINDOW_FOCUS_LOST);
    plat_pump_events();
    EXPECT_EQ(g_focus_out, 1);
    EXPECT_FALSE(plat_has_focus());

    push_event(SDL_EVENT_WINDOW_FOCUS_GAINED);
    // By this event the focus is back, so on_in still runs once for the pair.
    push_event(SDL_EVENT_DID_ENTER_FOREGROUND);
    plat_pump_events();
    EXPECT_EQ(g_focus_in, 1);
    EXPECT_TRUE(plat_has_focus());
    // Takes the callbacks out again, so focus events of later tests do not reach these counters.
    plat_set_focus_callbacks(nullptr, nullptr);
}

TEST_F(PlatEvents, QuitRequestsFromEventsSignalsAndExitCheck)
{
    EXPECT_FALSE(plat_quit_requested());
    push_event(SDL_EVENT_WINDOW_CLOSE_REQUESTED);
    plat_pump_events();
    EXPECT_TRUE(plat_quit_requested());
    // Asking does not use the request up, so several callers may each ask and get the same answer.
    EXPECT_TRUE(plat_quit_requested());  // stays until cleared
    plat_clear_quit_request();
    EXPECT_FALSE(plat_quit_requested());

    push_event(SDL_EVENT_QUIT);
    plat_pump_events();
    EXPECT_TRUE(plat_quit_requested());
    plat_clear_quit_request();

    // Headless runs switch SDL's signal handling off; SIGTERM must still
    // end the run through the quit request.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    // std::raise returns only after the handler has run, so the request is visible here without a
    // pump. Under the signal's default action the test program would end instead.
    EXPECT_TRUE(plat_quit_requested());
    plat_clear_quit_request();
    EXPECT_FALSE(plat_quit_requested());

    // Static, because a lambda that converts to a plain function pointer cannot capture. It can
    // still reach variables with static storage.
    static bool limit_reached = false;
    plat_set_exit_check([] { return limit_reached; });
    EXPECT_FALSE(plat_quit_requested());
    limit_reached = true;
    // The check is consulted at the moment of asking: the flag flips and the very next call
    // answers yes, with no event and no pump.
    EXPECT_TRUE(plat_quit_requested());
    // limit_reached stays true after the test, so a check left in place would go on asking for an
    // end.
    plat_set_exit_check(nullptr);
}

TEST_F(PlatEvents, HeadlessDialogsFallBackToStandardError)
{
    captured_output err(2);
    plat_message_box("Title", "Body");
    // Null title and text print as empty strings, which leaves just the ": " line in the output
    // below.
    plat_message_box(nullptr, nullptr);
    EXPECT_EQ(plat_choice_box("Q", "Sure?", "Yes", "No"), 0);
    EXPECT_EQ(err.finish(), "Title: Body\n: \nQ: Sure?\n");
}

TEST_F(PlatEvents, HeadlessRunsHaveNoAudioAndAVirtualClock)
{
    EXPECT_TRUE(plat_headless());
    EXPECT_FALSE(plat_audio_open(44100, nullptr));
    plat_audio_lock();  // no stream: no effect
    plat_audio_unlock();

    EXPECT_TRUE(plat_virtual_clock());
    uint64_t t0 = plat_ticks_ns();
    plat_sleep_ns(1500000000ull);  // returns at once
    // The virtual clock moves by exactly the time slept, so equality can be tested where a real
    // clock would need a tolerance.
    EXPECT_EQ(plat_ticks_ns() - t0, 1500000000ull);
    EXPECT_EQ(plat_perf_frequency(), 1000000000ull);
}

}  // namespace
