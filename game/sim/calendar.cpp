/*
 * Seconds come from the registered source when there is one, otherwise from std::time.
 */
#include "game/sim/calendar.h"

#include <ctime>

namespace {
int64_t (*g_calendar)() = nullptr;
}

int64_t sim_calendar_seconds()
{
    return g_calendar ? g_calendar() : static_cast<int64_t>(std::time(nullptr));
}

void sim_set_calendar(int64_t (*source)()) { g_calendar = source; }
