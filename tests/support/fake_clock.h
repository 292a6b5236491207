// A clock for plat_set_clock_for_test that moves only when the test moves
// it or when the code under test sleeps; every sleep is recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/plat_sdl.h"

struct fake_clock {
    static inline uint64_t now = 0;
    static inline std::vector<uint64_t> sleeps;
    // Called after each sleep with the new time (a window close arriving
    // while the game sleeps, for instance).
    static inline void (*on_sleep)() = nullptr;

    static uint64_t ticks() { return now; }
    static void sleep(uint64_t ns)
    {
        sleeps.push_back(ns);
        now += ns;
        if (on_sleep)
            on_sleep();
    }
    // Starts the clock at `start` (away from zero, so that differences stay
    // positive) with no sleeps, and makes the platform use it.
    static void install(uint64_t start)
    {
        now = start;
        sleeps.clear();
        on_sleep = nullptr;
        plat_set_clock_for_test(ticks, sleep);
    }
};
