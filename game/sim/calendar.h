// The calendar seconds the simulation reads: the seed of a new recording,
// when a game started and ended, the time spent paused, the replay's
// timing samples. Normally the system's calendar time; a headless run on
// the virtual clock registers a calendar that moves with that clock, so the
// same command line plays the same games on every machine.
#pragma once

#include <cstdint>

int64_t sim_calendar_seconds();

// nullptr restores the system's calendar.
void sim_set_calendar(int64_t (*source)());
