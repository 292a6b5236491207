// Shared set-up of the front-end tests: a headless run (virtual clock, no
// window) with the generated data set's artwork, the screen and the back
// buffer, keys from the platform's key array and scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_input.h"
#include "a4/a4_packfile.h"
#include "a4/a4_system.h"
#include "config/skyhop_passwords.h"
#include "game/frontend/menu.h"
#include "game/records/loadpng.h"
#include "game/records/savepng.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/sched.h"
#include "tests/support/scratch.h"

namespace frontend_test {

// The keyboard half of the game's input: a control bit for every mapped key
// that is down.
inline uint8_t keyboard_source(const control_t* c, int keyboard_off, const int32_t*)
{
    if (keyboard_off)
        return 0;
    const int keys[7] = {c->key_left, c->key_right, c->key_up, c->key_down, c->key_jump, c->key_enter, c->key_pause};
    uint8_t flags = 0;
    for (int i = 0; i < 7; ++i)
        if (keys[i] > 0 && keys[i] < INPUT_KEY_COUNT && input_key[keys[i]])
            flags |= static_cast<uint8_t>(1 << i);
    return flags;
}

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path bin(SKYHOP_BINARY_DIR);
        ASSERT_TRUE(std::filesystem::exists(bin / "data/data.dat")) << "the build did not generate the data set";
        user_dir = scratch_folder("user");
        std::string prog = "skyhopper", h = "--headless", u = "--user-dir", d = "--data", dd = bin.string();
        char* argv[] = {prog.data(), h.data(), u.data(), user_dir.data(), d.data(), dd.data()};
        ASSERT_TRUE(plat_init(6, argv));
        allegro_init();
        set_color_depth(32);
        set_color_conversion(0xFFFFFF);
        ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0);
        install_keyboard();
        register_png_file_type();
        packfile_password(SKYHOP_DATA_PASSWORD);
        data = load_datafile((bin / "data/data.dat").c_str());
        packfile_password(nullptr);
        ASSERT_NE(data, nullptr);
        swap_screen = create_bitmap(640, 480);
        set_control_source(keyboard_source);
        init_control(&ctrl);
        init_control(&menu_params.control);
        closeButtonClicked = 0;
        clear_keybuf();
    }
    void TearDown() override
    {
        input_set_script("");
        set_control_source(nullptr);
        closeButtonClicked = 0;
        destroy_bitmap(swap_screen);
        swap_screen = nullptr;
        unload_datafile(data);
        data = nullptr;
        allegro_exit();
        input_reset_for_test();
        plat_shutdown();
        sched_reset_for_test();
    }

    // Plays `script` (key script text, times from now on the tick clock).
    static void keys(const char* script) { input_set_script(script); }
    static uint64_t ticks() { return sched_ticks(); }

    // Saves a bitmap as a picture in the test's scratch folder.
    static std::string save(const char* name, BITMAP* b)
    {
        const std::string path = scratch_path(name);
        EXPECT_EQ(save_png(path.c_str(), b, nullptr), 0) << path;
        std::printf("frame: %s\n", path.c_str());
        return path;
    }

    std::string user_dir;
};

}  // namespace frontend_test
