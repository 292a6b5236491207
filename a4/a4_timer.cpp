// Timer table, timer service and rest().
#include "a4/a4_timer.h"

#include <algorithm>

#include "a4/a4_system.h"
#include "platform/plat_sdl.h"

namespace {

struct timer_slot {
    void (*proc)();
    uint64_t period;    // ns
    uint64_t next_due;  // ns on the plat_ticks_ns clock
    unsigned installs;  // raised by every install_int into the slot
};

struct timer_state {
    timer_slot slots[A4_TIMER_SLOTS];
    bool in_service;
};

timer_state g_timers;

constexpr uint64_t NS_PER_MS = 1000000;

uint64_t next_due_in(uint64_t now)
{
    uint64_t best = UINT64_MAX;
    for (const timer_slot& s : g_timers.slots) {
        if (!s.proc)
            continue;
        if (now >= s.next_due)
            return 0;
        best = std::min(best, s.next_due - now);
    }
    return best;
}

}  // namespace

int install_timer() { return 0; }

int install_int(void (*proc)(), int ms)
{
    uint64_t now = plat_ticks_ns();
    if (!proc || ms < 1)
        return -1;
    timer_slot* slot = nullptr;
    for (timer_slot& s : g_timers.slots) {
        if (s.proc == proc) {
            slot = &s;
            break;
        }
    }
    if (!slot) {
        for (timer_slot& s : g_timers.slots) {
            if (!s.proc) {
                slot = &s;
                break;
            }
        }
    }
    if (!slot)
        return -1;
    // Widened before multiplying: periods above 2147 ms overflow 32 bits.
    slot->period = static_cast<uint64_t>(ms) * NS_PER_MS;
    slot->proc = proc;
    slot->next_due = now + slot->period;
    ++slot->installs;
    return 0;
}

void remove_int(void (*proc)())
{
    if (!proc)
        return;
    for (timer_slot& s : g_timers.slots) {
        if (s.proc == proc)
            s.proc = nullptr;
    }
}

void a4_timer_service()
{
    if (g_timers.in_service)
        return;
    g_timers.in_service = true;
    uint64_t now = plat_ticks_ns();
    for (timer_slot& s : g_timers.slots) {
        void (*const proc)() = s.proc;
        if (!proc)
            continue;
        const unsigned installs = s.installs;
        int calls = 0;
        // The slot is checked again after every call: a callback may remove
        // its timer (a freed slot must never be called) or re-install it
        // (its new schedule then stands as set).
        auto unchanged = [&] { return s.proc == proc && s.installs == installs; };
        while (now >= s.next_due && calls < A4_TIMER_MAX_CATCH_UP) {
            proc();
            ++calls;
            if (!unchanged())
                break;
            s.next_due += s.period;
        }
        if (calls == A4_TIMER_MAX_CATCH_UP && unchanged() && now >= s.next_due)
            s.next_due = now + s.period;
    }
    g_timers.in_service = false;
}


uint64_t a4_timer_next_due_in() { return next_due_in(plat_ticks_ns()); }

void rest(uint32_t ms)
{
    uint64_t end = plat_ticks_ns() + static_cast<uint64_t>(ms) * NS_PER_MS;
    // The service point clears a quit request when it hands it to the close
    // callback, so the flag alone would never be seen here; the count of
    // delivered requests is.
    unsigned quits = a4_quit_deliveries();
    a4_service_wait();
    for (;;) {
        if (a4_quit_deliveries() != quits || plat_quit_requested())
            break;
        // Headless runs never wait for real. On the virtual clock the sleeps
        // below cost nothing and advance it, so timers still run at their
        // times; without it, leave at once.
        if (plat_headless() && !plat_virtual_clock())
            break;
        uint64_t now = plat_ticks_ns();
        if (now >= end)
            break;
        uint64_t until = next_due_in(now);
        // A due callback that no service can run (rest called from inside a
        // service point) would keep this loop from ever sleeping; on the
        // virtual clock that would never end.
        if (until == 0 && (g_timers.in_service || a4_service_active()))
            until = end - now;
        if (until != 0)
            plat_sleep_ns(std::min(until, end - now));
        a4_service_wait();
    }
    if (plat_headless() && !g_timers.in_service)
        a4_timer_service();
}

void a4_timer_reset_for_test() { g_timers = timer_state{}; }
