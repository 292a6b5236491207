// Alt+Enter and F11 through the real event queue: the window switches
// between windowed and fullscreen at once, the screen keeps its picture, the
// option and the settings file follow as with the options menu's switch,
// and the keys reach nothing else (an Enter would choose a menu item).
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_input.h"
#include "a4/a4_system.h"
#include "game/frontend/window_state.h"
#include "game/glue/log2file.h"
#include "game/records/options.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/port_config.h"
#include "platform/present.h"
#include "tests/support/args.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace {

// "Present": a window test (the software GL driver it loads leaks and is
// unloaded before the leak check can name it; the sanitizer run keeps the
// leak check off for these).
class PresentFullscreenKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        user = scratch_folder("user");
        arg_list args{"--user-dir", user};
        // A window system: the offscreen driver of the test main.
        ASSERT_TRUE(plat_init(args.argc(), args.argv()));
        present_install();
        port_config_load(args.argc(), args.argv());  // writes the default file
        allegro_init();
        log_create();
        set_color_depth(32);
        ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0);
        window = 1;
        options.fullscreen = 0;
        install_window_callbacks();
        clear_keybuf();
    }
    void TearDown() override
    {
        allegro_exit();
        window = -1;
        input_reset_for_test();
        port_config_reset_for_test();
        plat_shutdown();
    }

    // A key event as the window system sends it, then one service point,
    // which pumps the queue.
    static void key(bool down, SDL_Scancode sc, SDL_Keymod mod, bool repeat = false)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
        ev.key.windowID = SDL_GetWindowID(present_window());
        ev.key.scancode = sc;
        ev.key.key = SDL_GetKeyFromScancode(sc, mod, false);
        ev.key.mod = mod;
        ev.key.down = down;
        ev.key.repeat = repeat;
        ASSERT_TRUE(SDL_PushEvent(&ev)) << SDL_GetError();
        a4_service();
    }
    static void alt_enter(SDL_Scancode enter = SDL_SCANCODE_RETURN, SDL_Keymod more = SDL_KMOD_NONE)
    {
        key(true, SDL_SCANCODE_LALT, static_cast<SDL_Keymod>(SDL_KMOD_LALT | more));
        key(true, enter, static_cast<SDL_Keymod>(SDL_KMOD_LALT | more));
        key(false, enter, static_cast<SDL_Keymod>(SDL_KMOD_LALT | more));
        key(false, SDL_SCANCODE_LALT, more);
    }
    static bool window_fullscreen()
    {
        SDL_SyncWindow(present_window());
        return (SDL_GetWindowFlags(present_window()) & SDL_WINDOW_FULLSCREEN) != 0;
    }
    std::string settings() const { return read_text(user + "/skyhopper-port.ini"); }

    std::string user;
};

TEST_F(PresentFullscreenKeys, AltEnterAndF11SwitchKeepThePictureAndSaveTheChoice)
{
    ASSERT_FALSE(window_fullscreen());
    const int mark = makecol(10, 200, 30);
    putpixel(screen, 5, 7, mark);

    alt_enter();
    EXPECT_TRUE(window_fullscreen());
    EXPECT_EQ(window, 0);
    EXPECT_NE(options.fullscreen, 0);  // the options menu shows it, hopper.cfg keeps it
    EXPECT_NE(settings().find("\nmode = borderless\n"), std::string::npos) << settings();
    EXPECT_EQ(getpixel(screen, 5, 7), mark);  // no new mode, no cleared screen
    // Neither Enter nor anything else reached the game.
    EXPECT_EQ(a4_key_state()[KEY_ENTER], 0);
    EXPECT_FALSE(keypressed());

    key(true, SDL_SCANCODE_F11, SDL_KMOD_NONE);
    EXPECT_FALSE(window_fullscreen());
    EXPECT_EQ(window, 1);
    EXPECT_EQ(options.fullscreen, 0);
    EXPECT_NE(settings().find("\nmode = windowed\n"), std::string::npos) << settings();
    // Held, the key repeats: it switched once.
    key(true, SDL_SCANCODE_F11, SDL_KMOD_NONE, true);
    key(true, SDL_SCANCODE_F11, SDL_KMOD_NONE, true);
    key(false, SDL_SCANCODE_F11, SDL_KMOD_NONE);
    EXPECT_FALSE(window_fullscreen());
    EXPECT_EQ(a4_key_state()[KEY_F11], 0);
    EXPECT_FALSE(keypressed());

    // The keypad's Enter too; the log says what the options menu says.
    alt_enter(SDL_SCANCODE_KP_ENTER);
    EXPECT_TRUE(window_fullscreen());
    const std::string log = read_text(user + "/log.txt");
    EXPECT_NE(log.find("Switching to fullscreen (640x480)\nSwitching to window (640x480)\n"
                       "Switching to fullscreen (640x480)\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(getpixel(screen, 5, 7), mark);
}

TEST_F(PresentFullscreenKeys, OtherShortcutsAndPlainKeysStayKeys)
{
    // Control+Alt+Enter and Alt+F11 are other shortcuts: their keys are keys.
    alt_enter(SDL_SCANCODE_RETURN, SDL_KMOD_LCTRL);
    EXPECT_FALSE(window_fullscreen());
    ASSERT_TRUE(keypressed());
    EXPECT_EQ(readkey() >> 8, KEY_ENTER);
    key(true, SDL_SCANCODE_F11, SDL_KMOD_LALT);
    EXPECT_FALSE(window_fullscreen());
    key(true, SDL_SCANCODE_RETURN, SDL_KMOD_NONE);
    EXPECT_FALSE(window_fullscreen());
    EXPECT_NE(a4_key_state()[KEY_ENTER], 0);

    // Without the game's switch registered, F11 is a key like any other.
    input_set_fullscreen_key(nullptr);
    clear_keybuf();
    key(true, SDL_SCANCODE_F11, SDL_KMOD_NONE);
    EXPECT_FALSE(window_fullscreen());
    ASSERT_TRUE(keypressed());
    EXPECT_EQ(readkey() >> 8, KEY_F11);
}

}  // namespace
