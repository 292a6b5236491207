// Fixture of the system tests: a fake clock whose sleeps advance it, a
// fake presenter that counts its calls, and the layer's timer, system and
// input state reset around every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "a4/a4.h"
#include "platform/input_state.h"
#include "platform/plat_sdl.h"
#include "platform/present_hooks.h"
#include "tests/support/args.h"
#include "tests/support/fake_clock.h"
#include "tests/support/scratch.h"

// State is static because the hooks are lambdas without captures, used as plain function pointers.
// Tests steer it through open_state and fail_open and read the rest; calls keeps the order of
// open, close, fullscreen, title and canvas calls, while service and idle passes are just counted.
struct fake_presenter {
    static inline bool open_state = false;
    static inline bool fail_open = false;
    static inline int opens = 0, closes = 0, services = 0, forced = 0, idles = 0;
    static inline bool fullscreen = false;
    static inline std::string title;
    static inline BITMAP* canvas = nullptr;
    static inline std::vector<std::string> calls;

    static void reset()
    {
        open_state = fail_open = fullscreen = false;
        opens = closes = services = forced = idles = 0;
        title.clear();
        canvas = nullptr;
        calls.clear();
    }
    // Leaves the counters as they are; SysTest::SetUp has reset them before a test calls this. The
    // table is static since present_set_hooks is given its address.
    static void install()
    {
        static const present_hooks hooks = {
            [] { return open_state; },
            [](int, int, bool fs) {
                calls.push_back("open");
                ++opens;
                // A refused open is still logged and counted, but open_state and fullscreen stay
                // as they were.
                if (fail_open)
                    return false;
                open_state = true;
                fullscreen = fs;
                return true;
            },
            [] {
                calls.push_back("close");
                ++closes;
                open_state = false;
            },
            [](bool fs) {
                calls.push_back("fullscreen");
                fullscreen = fs;
            },
            [](const char* t) {
                calls.push_back("title");
                title = t;
            },
            [](BITMAP* b) {
                calls.push_back(b ? "canvas" : "canvas null");
                canvas = b;
            },
            [](bool force) {
                ++services;
                // The forced passes are a subset of those counted in services.
                forced += force ? 1 : 0;
            },
            [] { ++idles; },
        };
        present_set_hooks(&hooks);
    }
};

class SysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Other tests of this program may have started the platform headless
        // and keep it for the whole run: switch that off, and back after.
        was_headless_ = plat_headless();
        was_virtual_ = plat_virtual_clock();
        plat_set_headless_for_test(false);
        plat_set_virtual_clock(false);
        fake_clock::install(1000000000);
        fake_presenter::reset();
        // Tests start without a presenter; those that want the fake call install() themselves.
        present_set_hooks(nullptr);
        a4_timer_reset_for_test();
        a4_system_reset_for_test();
        a4_input_reset_for_test();
        input_reset_for_test();
        plat_clear_quit_request();
        // Mode tests change the depth and may stop early at a failed ASSERT, so it is set again
        // before each test.
        a4_color_depth = 32;
    }
    void TearDown() override
    {
        a4_system_reset_for_test();
        present_set_hooks(nullptr);
        plat_clear_quit_request();
        plat_set_clock_for_test(nullptr, nullptr);
        a4_timer_reset_for_test();
        input_reset_for_test();
        plat_set_virtual_clock(was_virtual_);
        plat_set_headless_for_test(was_headless_);
    }

private:
    bool was_headless_ = false, was_virtual_ = false;
};

// The same, in a headless run of the platform (virtual clock at zero).
class HeadlessTest : public SysTest {
protected:
    void SetUp() override
    {
        SysTest::SetUp();
        // SysTest::SetUp has switched headless mode and the virtual clock off, so both are turned
        // on again below, whether the platform was already running or is started here.
        started_here_ = !plat_started();
        if (started_here_) {
            arg_list args{"--headless", "--user-dir", scratch_dir()};
            ASSERT_TRUE(plat_init(args.argc(), args.argv()));
        }
        plat_set_headless_for_test(true);
        plat_set_virtual_clock(true);
        ASSERT_TRUE(plat_virtual_clock());
    }
    void TearDown() override
    {
        // The base puts the saved flags back first; the platform is then shut down only if this
        // test started it, since other tests may still be using it.
        SysTest::TearDown();
        if (started_here_)
            plat_shutdown();
    }

private:
    bool started_here_ = false;
};
