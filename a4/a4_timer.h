// Periodic callbacks and rest(), without a timer thread.
//
// Callbacks fall due on the platform clock and run only when the game
// thread reaches a service point (vsync, a4_service, a4_service_wait) or
// rests, so they never race the game code.
#pragma once

#include <cstdint>

constexpr int A4_TIMER_SLOTS = 8;
// A callback that fell behind is called at most this often per service;
// the rest of its backlog is dropped.
constexpr int A4_TIMER_MAX_CATCH_UP = 25;

int install_timer();
// Installs proc to be called every ms milliseconds, or re-times it when it
// is installed already. 0, or -1 for a null proc, ms < 1 or a full table.
int install_int(void (*proc)(), int ms);
void remove_int(void (*proc)());

// Runs the due callbacks; returns at once when called from one of them.
void a4_timer_service();
// Nanoseconds until the earliest callback is due: 0 when one is due,
// UINT64_MAX when none is installed.
uint64_t a4_timer_next_due_in();

// Waits ms milliseconds, servicing the system, and ends early on a quit
// request. Never oversleeps a due callback.
void rest(uint32_t ms);

// Tests: empties the table.
void a4_timer_reset_for_test();
