// Fixture of the window tests: the platform started with a window system
// (the offscreen driver of the test main), a fake clock, and every module
// of the presenter, input, capture and settings back to its start state.
#pragma once

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/capture.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/port_config.h"
#include "platform/present.h"
#include "platform/render.h"
#include "platform/sched.h"
#include "tests/support/args.h"
#include "tests/support/fake_clock.h"
#include "tests/support/scratch.h"

class PlatWindowTest : public ::testing::Test {
protected:
    // Headless runs have no window; the window tests start a windowed
    // platform unless a test asks otherwise.
    void start(bool headless = false)
    {
        plat_shutdown();
        user_dir = scratch_folder("user");
        std::vector<std::string> options{"--user-dir", user_dir};
        if (headless)
            options.push_back("--headless");
        arg_list args(std::move(options));
        ASSERT_TRUE(plat_init(args.argc(), args.argv()));
    }
    void SetUp() override
    {
        fake_clock::install(1000000000);
        sched_reset_for_test();
        render_config_reset();
        render_reset_counters_for_test();
        capture_reset_for_test();
        port_config_reset_for_test();
        start();
        input_reset_for_test();
        present_reset_for_test();
    }
    void TearDown() override
    {
        present_set_canvas(nullptr);
        present_close();
        present_reset_for_test();
        input_reset_for_test();
        capture_reset_for_test();
        plat_set_exit_check(nullptr);
        plat_shutdown();
        plat_set_clock_for_test(nullptr, nullptr);
        sched_reset_for_test();
        render_config_reset();
        port_config_reset_for_test();
    }
    std::string user_dir;
};
