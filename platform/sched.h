// Tick scheduler: hands out fixed 20 ms simulation ticks.
#pragma once

#include <cstdint>

void sched_set_speed(double speed);
double sched_speed();
void sched_init();
void sched_set_virtual(bool on);
bool sched_is_virtual();
void sched_resync();
void sched_wait_tick();
float sched_alpha();
uint64_t sched_ticks();
uint64_t sched_dropped_ticks();

// What a real-time wait does between ticks. The compatibility layer installs
// its service point (events, timers); the presenter installs its frame-due
// check, which returns true when it showed a frame.
using sched_service_fn = void (*)();
using sched_present_fn = bool (*)();
void sched_set_service(sched_service_fn fn);
void sched_set_presenter(sched_present_fn fn);

// Tests: back to the initial state (speed, counters, time base, hooks).
void sched_reset_for_test();
