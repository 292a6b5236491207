// The frame renderer's counters (the renderer itself opens with the window).
#pragma once

#include <cstdint>

uint64_t render_frames_presented();
uint64_t render_last_frame_ns();
