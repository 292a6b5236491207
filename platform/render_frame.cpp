// Whether a frame is due, and the frame itself.
#include <SDL3/SDL_render.h>

#include "platform/capture.h"
#include "platform/plat_sdl.h"
#include "platform/present.h"
#include "platform/render.h"
#include "platform/render_modern_calls.h"
#include "platform/touch.h"
#include "platform/touch_overlay.h"

namespace {

// While animating without a cap or vsync, at most one frame per millisecond.
constexpr uint64_t MIN_ANIMATED_FRAME_NS = 999999;

// last_ns stays 0 until the first frame, so the time since the last frame then counts from the
// clock's zero.
struct frame_counters {
    uint64_t presented = 0;
    uint64_t last_ns = 0;
};

frame_counters g_frames;

}  // namespace

// A pending capture makes a frame due at once, ahead of the cap and of the touch check. Otherwise
// something must have changed or be animating, and then the cap decides, or vsync, or the
// one-millisecond limit.
bool render_frame_due(bool dirty)
{
    const render_config& cfg = render_get_config();
    const modern_calls* modern = render_get_modern();
    bool animating = cfg.modern && modern && modern->scene_active() ? cfg.interpolation : false;
    if (capture_pending())
        return true;
    // Called on its own line so that it runs even when dirty is already set.
    bool touch_dirty = touch_take_dirty();
    if (!touch_dirty && !dirty && !animating)
        return false;
    uint64_t since = plat_ticks_ns() - g_frames.last_ns;
    // The cap also holds back changed frames: at 60 the gap is 16666666 ns. A refused change is
    // not lost, since present_service marks the canvas as presented only after drawing.
    if (cfg.max_fps > 0)
        return since >= 1000000000ull / static_cast<uint64_t>(cfg.max_fps);
    if (cfg.vsync)
        return true;
    if (!animating)
        return true;
    return since > MIN_ANIMATED_FRAME_NS;
}

void render_frame()
{
    SDL_Renderer* r = render_renderer();
    if (!r)
        return;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const render_config& cfg = render_get_config();
    const modern_calls* modern = render_get_modern();
    // The canvas is drawn unless the modern renderer reports a finished frame.
    if (!cfg.modern || !modern || !modern->draw_frame(r))
        present_draw_canvas(nullptr);
    touch_overlay_draw(r);
    // Has to come before the present, after which SDL no longer guarantees the contents of the
    // back buffer.
    capture_frame(r);
    SDL_RenderPresent(r);
    g_frames.presented += 1;
    // Taken after the present, so any wait for vsync is not counted towards the next gap.
    g_frames.last_ns = plat_ticks_ns();
}

uint64_t render_frames_presented() { return g_frames.presented; }
uint64_t render_last_frame_ns() { return g_frames.last_ns; }
void render_reset_counters_for_test() { g_frames = frame_counters{}; }
