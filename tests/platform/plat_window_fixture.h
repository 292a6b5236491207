// Fixture of the window tests: the platform started with a window system
// (the offscreen driver of the test main), a fake clock, and every module
// of the presenter, input, capture and settings back to its start state.
#pragma once

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/capture.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/port_config.h"
#include "platform/present.h"
#include "platform/render.h"
#include "platform/sched.h"

inline uint64_t g_fake_now = 1000000000;
inline uint64_t fake_clock() { return g_fake_now; }
inline void fake_sleep(uint64_t ns) { g_fake_now += ns; }

inline std::string scratch_dir(const std::string& name)
{
    const char* base = std::getenv("SKYHOP_TEST_TMP");
    std::filesystem::path p = std::filesystem::path(base ? base : "/tmp") / name;
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p, ec);
    return p.string();
}

class PlatWindowTest : public ::testing::Test {
protected:
    // Headless runs have no window; the window tests start a windowed
    // platform unless a test asks otherwise.
    void start(bool headless = false)
    {
        plat_shutdown();
        user_dir = scratch_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::string prog = "skyhopper", opt_user = "--user-dir", opt_headless = "--headless";
        char* argv[] = {prog.data(), opt_user.data(), user_dir.data(), opt_headless.data()};
        ASSERT_TRUE(plat_init(headless ? 4 : 3, argv));
    }
    void SetUp() override
    {
        g_fake_now = 1000000000;
        plat_set_clock_for_test(fake_clock, fake_sleep);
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
