// The window losing the focus during a game being played: the focus event
// comes through the real event queue, the shell's tick hook sees it, and
// the next control poll carries the pause bit once, as if the pause key had
// been pressed (the play loop then shows its pause screen, logs and counts
// it as for the key). A replay being watched, a headless run and the
// settings file's "pause_on_focus_loss = off" get no pause.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <string>
#include <vector>

#include "a4/a4_system.h"
#include "game/frontend/window_state.h"
#include "game/records/replay.h"
#include "game/shell/control_input.h"
#include "game/shell/play_shell.h"
#include "game/sim/control.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/port_config.h"
#include "tests/support/args.h"
#include "tests/support/scratch.h"
#include "tests/support/sdl_events.h"

namespace {

struct FocusPause : ::testing::Test {
    void TearDown() override
    {
        recording = 0;
        hasFocus = lastFocus = 1;
        set_control_source(nullptr);
        allegro_exit();
        input_reset_for_test();
        port_config_reset_for_test();
        plat_shutdown();
    }
};

TEST_F(FocusPause, OnlyAGameBeingPlayedInAWindowPausesAndOnlyOnce)
{
    const struct Case {
        const char* name;
        bool headless;
        int recording;
        const char* setting;  // the settings file's value; null: not in the file
        bool paused;
    } cases[] = {
        {"a game being played", false, 1, nullptr, true},
        {"the setting on", false, 1, "on", true},
        {"the setting off", false, 1, "off", false},
        {"a replay being watched", false, 0, nullptr, false},
        {"a headless run", true, 1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat_shutdown();
        std::vector<std::string> options{"--user-dir", scratch_folder("user")};
        if (c.headless)
            options.push_back("--headless");
        arg_list args(options);
        ASSERT_TRUE(plat_init(args.argc(), args.argv()));
        port_config_reset_for_test();
        if (c.setting)
            port_config_apply("display", "pause_on_focus_loss", c.setting);
        allegro_init();
        install_window_callbacks();
        install_control_source();
        install_play_hooks();
        init_control(&ctrl);
        hasFocus = lastFocus = 1;
        recording = c.recording;

        push_event(SDL_EVENT_WINDOW_FOCUS_LOST);
        a4_service();  // the pump: the focus callback
        ASSERT_EQ(hasFocus, 0);
        play_hooks.focus_and_beat();  // the tick sees the change
        poll_control(&ctrl, 0);
        EXPECT_EQ(is_pause(&ctrl) != 0, c.paused);
        poll_control(&ctrl, 0);
        EXPECT_EQ(is_pause(&ctrl), 0);  // once

        // Regaining the focus asks for nothing.
        push_event(SDL_EVENT_WINDOW_FOCUS_GAINED);
        a4_service();
        play_hooks.focus_and_beat();
        poll_control(&ctrl, 0);
        EXPECT_EQ(is_pause(&ctrl), 0);
        allegro_exit();
    }
}

}  // namespace
