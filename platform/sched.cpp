// Fixed 20 ms ticks. Real time (scaled by the speed factor) accumulates as
// owed simulation time; each wait hands out one tick of it. Lag is cut so
// that at most five ticks of catch-up follow, and a stall (a dialog, a
// debugger, a window drag) forgets owed time instead of bursting.
#include "platform/sched.h"

#include <cmath>

#include "platform/plat_sdl.h"

namespace {

constexpr uint64_t TICK_NS = 20000000;
constexpr uint64_t CATCH_UP_NS = 120000000;
constexpr uint64_t KEPT_AFTER_WAIT_CUT_NS = 80000000;
constexpr uint64_t KEPT_AFTER_ALPHA_CUT_NS = 100000000;
constexpr uint64_t DROPPED_REFERENCE_NS = 100000000;
constexpr uint64_t STALL_NS = 250000000;
constexpr uint64_t SLEEP_SLICE_NS = 2000000;
constexpr double MIN_SPEED = 0.01;
// Beyond this the owed time of one pass is meaningless; it also keeps the
// conversion back to an integer defined.
constexpr double MAX_SPEED = 1000.0;

struct sched_state {
    double speed = 1.0;
    bool started = false;
    bool virtual_mode = false;
    uint64_t last = 0;
    uint64_t accumulator = 0;
    uint64_t ticks = 0;
    uint64_t dropped = 0;
    uint64_t last_return = 0;
    bool returned_once = false;
    sched_service_fn service = nullptr;
    sched_present_fn present = nullptr;
};

sched_state g_sched;

void add_elapsed()
{
    uint64_t now = plat_ticks_ns();
    double delta = static_cast<double>(now - g_sched.last);
    double owed = delta * g_sched.speed;
    // Saturate: a huge gap times a large speed must not overflow.
    constexpr double LIMIT = 9.0e18;
    g_sched.accumulator += owed >= LIMIT ? static_cast<uint64_t>(LIMIT) : static_cast<uint64_t>(owed);
    g_sched.last = now;
}

void take_time_base()
{
    g_sched.last = plat_ticks_ns();
    g_sched.accumulator = 0;
    g_sched.started = true;
}

void hand_out_tick()
{
    g_sched.ticks += 1;
    g_sched.last_return = plat_ticks_ns();
    g_sched.returned_once = true;
}

}  // namespace

void sched_set_speed(double speed)
{
    // Only finite factors in a sane range; anything else runs at normal
    // speed (a NaN would pass a plain "<= 0.01" test).
    if (!std::isfinite(speed) || speed <= MIN_SPEED)
        speed = 1.0;
    else if (speed > MAX_SPEED)
        speed = MAX_SPEED;
    g_sched.speed = speed;
}

double sched_speed() { return g_sched.speed; }

void sched_init() { take_time_base(); }

void sched_set_virtual(bool on)
{
    g_sched.virtual_mode = on;
    if (!plat_headless())
        plat_set_virtual_clock(on);
}

bool sched_is_virtual() { return g_sched.virtual_mode || plat_headless(); }

void sched_resync()
{
    g_sched.accumulator = 0;
    g_sched.last = plat_ticks_ns();
}

void sched_wait_tick()
{
    if (!g_sched.started)
        take_time_base();

    if (sched_is_virtual()) {
        // Virtual time: one tick passes per wait and the wait returns at
        // once. The service still runs once, so that events, quit requests
        // and timers keep pace with virtual time.
        g_sched.ticks += 1;
        plat_advance_virtual_ns(TICK_NS);
        if (g_sched.service)
            g_sched.service();
        if (g_sched.present)
            g_sched.present();
        return;
    }

    if (g_sched.returned_once && plat_ticks_ns() - g_sched.last_return > STALL_NS)
        sched_resync();

    for (;;) {
        if (g_sched.service)
            g_sched.service();
        add_elapsed();
        if (g_sched.accumulator > CATCH_UP_NS) {
            g_sched.dropped += (g_sched.accumulator - DROPPED_REFERENCE_NS) / TICK_NS;
            g_sched.accumulator = KEPT_AFTER_WAIT_CUT_NS;
            hand_out_tick();
            return;
        }
        if (g_sched.accumulator >= TICK_NS) {
            g_sched.accumulator -= TICK_NS;
            hand_out_tick();
            return;
        }
        bool shown = g_sched.present && g_sched.present();
        if (!shown) {
            // Owed time is simulation time; the sleep is real time. Without
            // the conversion, a slow speed would sleep so little that the
            // truncated owed time never reaches the tick.
            double until_due = std::ceil(static_cast<double>(TICK_NS - g_sched.accumulator) / g_sched.speed);
            uint64_t slice = until_due < static_cast<double>(SLEEP_SLICE_NS) ? static_cast<uint64_t>(until_due)
                                                                              : SLEEP_SLICE_NS;
            plat_sleep_ns(slice > 0 ? slice : 1);
        }
    }
}

float sched_alpha()
{
    if (!g_sched.started || sched_is_virtual())
        return 1.0f;
    add_elapsed();
    if (g_sched.accumulator > CATCH_UP_NS) {
        g_sched.dropped += (g_sched.accumulator - DROPPED_REFERENCE_NS) / TICK_NS;
        g_sched.accumulator = KEPT_AFTER_ALPHA_CUT_NS;
        return 1.0f;
    }
    double alpha = static_cast<double>(g_sched.accumulator) / static_cast<double>(TICK_NS);
    return alpha > 1.0 ? 1.0f : static_cast<float>(alpha);
}

uint64_t sched_ticks() { return g_sched.ticks; }
uint64_t sched_dropped_ticks() { return g_sched.dropped; }

void sched_set_service(sched_service_fn fn) { g_sched.service = fn; }
void sched_set_presenter(sched_present_fn fn) { g_sched.present = fn; }

void sched_reset_for_test() { g_sched = sched_state{}; }
