// Graphics mode, shutdown, service points, title and focus callbacks.
#include "sys_fixture.h"

#include <SDL3/SDL_events.h>

#include <cerrno>
#include <cstring>

#include "a4/a4_dl.h"
#include "sound/a4_sound.h"
#include "tests/support/sdl_events.h"

namespace {


// install() must follow SysTest::SetUp, which clears the hooks; SysTest::TearDown takes them out
// again.
class ModeTest : public SysTest {
protected:
    void SetUp() override
    {
        SysTest::SetUp();
        fake_presenter::install();
    }
};

}  // namespace

// Walks set_gfx_mode through three outcomes: a first open, a reuse of the screen for the same size
// and depth, and a replacement for another depth. The presenter's call list shows the order of
// steps in the first and last.
TEST_F(ModeTest, OpensTheWindowAndKeepsTheScreenOfTheSameMode)
{
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 640);
    EXPECT_EQ(screen->h, 480);
    EXPECT_EQ(screen->depth, 32);
    ASSERT_EQ(gfx_driver, &the_driver);
    EXPECT_STREQ(the_driver.name, "SDL3");
    EXPECT_EQ(the_driver.id, 2);
    EXPECT_EQ(the_driver.windowed, 1);
    EXPECT_EQ(fake_presenter::calls, (std::vector<std::string>{"open", "title", "canvas"}));
    EXPECT_EQ(fake_presenter::title, "Sky Hopper");
    EXPECT_EQ(fake_presenter::canvas, screen);
    EXPECT_EQ(fake_presenter::forced, 1) << "one forced presentation pass";
    EXPECT_FALSE(fake_presenter::fullscreen);

    // Same size and depth: the same bitmap, cleared, and the window switched
    // to fullscreen instead of reopened.
    BITMAP* first = screen;
    const int serial = screen->serial;
    putpixel(screen, 5, 5, 0x123456);
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480, 0, 0), 0);
    EXPECT_EQ(screen, first);
    EXPECT_EQ(screen->serial, serial);
    EXPECT_EQ(getpixel(screen, 5, 5), 0);
    EXPECT_EQ(fake_presenter::opens, 1);
    EXPECT_TRUE(fake_presenter::fullscreen);
    EXPECT_EQ(the_driver.windowed, 0);

    // Another depth replaces it; the presenter lets go of the old one first.
    set_color_depth(16);
    // Cleared so that the list below holds the calls of the next mode change alone.
    fake_presenter::calls.clear();
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0);
    // The serial is compared, not the pointer, because a new bitmap can be given the address of
    // the freed one.
    EXPECT_NE(screen->serial, serial);
    EXPECT_EQ(screen->depth, 16);
    EXPECT_EQ(fake_presenter::calls, (std::vector<std::string>{"canvas null", "fullscreen", "canvas"}));
    set_color_depth(32);

    // Text mode does nothing at all.
    BITMAP* kept = screen;
    EXPECT_EQ(set_gfx_mode(GFX_TEXT, 0, 0, 0, 0), 0);
    EXPECT_EQ(screen, kept);
    EXPECT_EQ(gfx_driver, &the_driver);
}

TEST_F(ModeTest, AFailedOpenLeavesNoDanglingCanvas)
{
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0);
    // The window went away (closed by allegro_exit's counterpart, say) and
    // cannot be opened again; the screen is replaced on the way.
    fake_presenter::open_state = false;
    fake_presenter::fail_open = true;
    // A depth other than the screen's 32 forces a new bitmap, so the old one is already gone when
    // the open fails.
    set_color_depth(16);
    EXPECT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), -1);
    set_color_depth(32);
    EXPECT_EQ(fake_presenter::canvas, nullptr) << "the presenter never sees the freed screen";
    ASSERT_NE(screen, nullptr) << "the new screen stays allocated and set";
    EXPECT_EQ(screen->depth, 16);
}

// After the refusal the screen, the presenter's canvas and the_driver still describe the 640 x 480
// mode.
TEST_F(ModeTest, ASizeChangeWhileTheWindowIsOpenIsRefused)
{
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0);
    BITMAP* kept = screen;
    EXPECT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 320, 200, 0, 0), -1);
    EXPECT_EQ(screen, kept);
    EXPECT_EQ(fake_presenter::canvas, kept);
    EXPECT_EQ(the_driver.w, 640);
}

// SysTest sets no hooks, so there is nothing to open a window with; the failure leaves both
// globals null.
TEST_F(SysTest, WithoutAPresenterAWindowedModeFailsCleanly)
{
    EXPECT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), -1);
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(gfx_driver, nullptr);
}

TEST_F(HeadlessTest, SetsTheModeWithoutAWindow)
{
    fake_presenter::install();  // registered, but a headless run leaves it alone
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 640);
    EXPECT_EQ(gfx_driver, &the_driver);
    EXPECT_NE(a4_dl_get(screen), nullptr) << "the screen is a draw-list canvas";
    EXPECT_TRUE(fake_presenter::calls.empty());
    EXPECT_EQ(fake_presenter::services, 0);
}

// The presenter must let go of the canvas before the screen is freed and the window closed, hence
// the null canvas first, then close.
TEST_F(ModeTest, ExitReleasesTheScreenBeforeClosing)
{
    ASSERT_EQ(install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr), 0);
    SAMPLE* spl = create_sample(8, 0, 22050, 100);
    // Played in a loop: 100 samples at 22050 Hz last under 5 ms and could otherwise end before the
    // position is read.
    const int voice = play_sample(spl, 255, 128, 1000, 1);
    ASSERT_GE(voice, 0);
    ASSERT_GE(voice_get_position(voice), 0);
    ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0);
    fake_presenter::calls.clear();
    allegro_exit();
    EXPECT_EQ(fake_presenter::calls, (std::vector<std::string>{"canvas null", "close"}));
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(gfx_driver, nullptr);
    EXPECT_EQ(voice_get_position(voice), -1) << "sound removed with the rest";
    // allegro_exit drops the voice but not the sample, which the test still has to free.
    destroy_sample(spl);
}

TEST_F(SysTest, InitRedirectsTheErrorLocation)
{
    EXPECT_EQ(allegro_init(), 0);
    EXPECT_EQ(allegro_errno, &errno);
    EXPECT_EQ(desktop_color_depth(), 32);
}

namespace {
// Counters for the callbacks below, which are plain functions and can carry no state of their own;
// the test zeroes them first.
int closes = 0;
int vsync_calls = 0;
void count_close() { ++closes; }
// Runs as a timer callback, itself called from within vsync, and so asks for a nested service
// pass.
void calls_vsync()
{
    ++vsync_calls;
    vsync();
}
void closes_and_services()
{
    ++closes;
    a4_service();  // from inside a service point: returns at once
}
}  // namespace

// a4_service makes an idle pass, while a4_service_wait and vsync each make an unforced presenter
// pass, which is why idles and services are counted apart. A quit request is handed to the close
// callback once: closes stays 1 over the later passes.
TEST_F(SysTest, ServicePointsDeliverQuitsRunTimersAndPresent)
{
    fake_presenter::install();
    closes = vsync_calls = 0;
    set_close_button_callback(count_close);
    // Written to the input layer; the mouse_ globals take the values over at the next service
    // point.
    input_mouse_x = 12;
    input_mouse_y = 34;
    input_mouse_b = 5;

    plat_request_quit();
    a4_service();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(plat_quit_requested()) << "handed on and cleared";
    EXPECT_EQ(a4_quit_deliveries(), 1u);
    EXPECT_EQ(fake_presenter::idles, 1);
    EXPECT_EQ(fake_presenter::services, 0);
    EXPECT_EQ(mouse_x, 12);
    EXPECT_EQ(mouse_y, 34);
    EXPECT_EQ(mouse_b, 5);

    a4_service_wait();
    vsync();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(fake_presenter::services, 2);
    EXPECT_EQ(fake_presenter::forced, 0);

    // A timer callback that calls vsync gets an immediate return: the
    // presenter sees only the outer pass.
    ASSERT_EQ(install_int(calls_vsync, 20), 0);
    // The fake clock counts nanoseconds: 20,000,000 is 20 ms, one period of the timer, so it fires
    // once.
    fake_clock::now += 20000000;
    fake_presenter::services = 0;
    vsync();
    EXPECT_EQ(vsync_calls, 1);
    EXPECT_EQ(fake_presenter::services, 1);

    // The same for the close callback.
    set_close_button_callback(closes_and_services);
    fake_presenter::idles = 0;
    plat_request_quit();
    a4_service();
    EXPECT_EQ(closes, 2);
    // The nested a4_service would make this 2 if it ran a full pass.
    EXPECT_EQ(fake_presenter::idles, 1);
}

TEST_F(SysTest, WindowTitleIsCutAtACharacterBoundary)
{
    fake_presenter::install();
    // 150 two-byte characters: 300 bytes, more than the buffer holds.
    std::string title;
    for (int i = 0; i < 150; ++i)
        title += "\xC3\xA9";
    set_window_title(title.c_str());
    // A cut at 255 bytes would leave a lone 0xC3, the first half of the 128th character, so the
    // text ends at 127 x 2 = 254.
    EXPECT_EQ(std::strlen(window_title), 254u) << "127 whole characters";
    EXPECT_EQ(std::string(window_title), title.substr(0, 254));
    EXPECT_EQ(fake_presenter::title, title.substr(0, 254));

    set_window_title(nullptr);
    EXPECT_STREQ(window_title, "");
    // Puts back the title that the first mode test expects without setting it.
    set_window_title("Sky Hopper");
    EXPECT_STREQ(window_title, "Sky Hopper");
}

TEST_F(SysTest, AlertWithoutABoxAnswersTheFirstButton)
{
    EXPECT_EQ(alert("Question?", nullptr, nullptr, "Yes", "No", 0, 0), 1);
    EXPECT_EQ(set_display_switch_mode(3), 0);
}

namespace {
int switched_in = 0, switched_out = 0;
void on_in() { ++switched_in; }
void on_out() { ++switched_out; }
}  // namespace

TEST_F(HeadlessTest, FocusChangesReachTheSwitchCallbacks)
{
    // The platform reports changes only: start from a focused window.
    push_event(SDL_EVENT_WINDOW_FOCUS_GAINED);
    a4_service();
    switched_in = switched_out = 0;
    EXPECT_EQ(set_display_switch_callback(SWITCH_IN, on_in), 0);
    EXPECT_EQ(set_display_switch_callback(SWITCH_OUT, on_out), 0);
    // Serviced one event at a time, so that the loss and the gain each show up as a change.
    push_event(SDL_EVENT_WINDOW_FOCUS_LOST);
    a4_service();
    push_event(SDL_EVENT_WINDOW_FOCUS_GAINED);
    a4_service();
    EXPECT_EQ(switched_out, 1);
    EXPECT_EQ(switched_in, 1);

    // Cleared callbacks are not called.
    set_display_switch_callback(SWITCH_OUT, nullptr);
    push_event(SDL_EVENT_WINDOW_FOCUS_LOST);
    a4_service();
    EXPECT_EQ(switched_out, 1);
    // Ends focused, as at the start; a platform started by another test keeps running after this
    // one.
    push_event(SDL_EVENT_WINDOW_FOCUS_GAINED);
    a4_service();
    plat_set_focus_callbacks(nullptr, nullptr);
}
