#include "platform/render.h"

namespace {
uint64_t g_frames_presented = 0;
uint64_t g_last_frame_ns = 0;
}  // namespace

uint64_t render_frames_presented() { return g_frames_presented; }
uint64_t render_last_frame_ns() { return g_last_frame_ns; }
