// The one clock of the program, and the virtual clock of headless runs.
//
// With the virtual clock on, time moves only when something waits: every
// sleep advances it by the time it would have slept and returns at once.
// A headless run therefore depends only on the waits it makes, and the same
// command line gives the same run on every machine.
#include <SDL3/SDL_timer.h>

#include "platform/plat_sdl.h"

namespace {

struct plat_clock_state {
    bool virtual_on = false;
    uint64_t virtual_ns = 0;
    plat_clock_fn test_clock = nullptr;
    plat_sleep_fn test_sleep = nullptr;
};

plat_clock_state g_clock;

uint64_t real_ticks_ns()
{
    return g_clock.test_clock ? g_clock.test_clock() : SDL_GetTicksNS();
}

}  // namespace

uint64_t plat_ticks_ns()
{
    return g_clock.virtual_on ? g_clock.virtual_ns : real_ticks_ns();
}

void plat_sleep_ns(uint64_t ns)
{
    if (g_clock.virtual_on) {
        plat_advance_virtual_ns(ns);
        return;
    }
    if (g_clock.test_sleep)
        g_clock.test_sleep(ns);
    else
        SDL_DelayPrecise(ns);
}

uint64_t plat_perf_counter()
{
    // Headless runs read the virtual clock in nanoseconds, so that nothing
    // the game measures depends on the machine's speed.
    return g_clock.virtual_on ? g_clock.virtual_ns : SDL_GetPerformanceCounter();
}

uint64_t plat_perf_frequency()
{
    return g_clock.virtual_on ? 1000000000ull : SDL_GetPerformanceFrequency();
}

bool plat_virtual_clock() { return g_clock.virtual_on; }

void plat_set_virtual_clock(bool on)
{
    if (on == g_clock.virtual_on)
        return;
    // Switching keeps the clock monotonic: virtual time starts where real
    // time stood.
    if (on)
        g_clock.virtual_ns = real_ticks_ns();
    g_clock.virtual_on = on;
}

void plat_advance_virtual_ns(uint64_t ns)
{
    if (g_clock.virtual_on)
        g_clock.virtual_ns += ns;
}

void plat_set_virtual_time_ns(uint64_t ns) { g_clock.virtual_ns = ns; }

void plat_set_clock_for_test(plat_clock_fn clock, plat_sleep_fn sleep)
{
    g_clock.test_clock = clock;
    g_clock.test_sleep = sleep;
}
