// State shared by the capture files. Private to platform/.
#pragma once

#include <cstdint>

#include "platform/capture.h"

struct capture_state {
    char folder[1024] = {};  // "" = capture off
    uint64_t start_ns = 0;
    uint64_t times[CAPTURE_LIST_MAX] = {};
    int time_count = 0, next_time = 0;
    uint64_t ticks[CAPTURE_LIST_MAX] = {};
    int tick_count = 0, next_tick = 0;
    uint64_t exit_after_ms = 0, exit_after_ticks = 0;
    int sequence = 0;
};

extern capture_state g_capture;
