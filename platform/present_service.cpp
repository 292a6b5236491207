// The service calls: show a frame when one is due (paced path) and the slow
// repaint for code that waits without the tick scheduler (idle path).
#include "platform/capture.h"
#include "platform/plat_sdl.h"
#include "platform/present.h"
#include "platform/present_hooks.h"
#include "platform/render.h"
#include "platform/sched.h"

namespace {

constexpr uint64_t IDLE_INTERVAL_NS = 50000000;

bool canvas_changed_since_presented()
{
    canvas_view c;
    return present_canvas_view(g_present.canvas, &c) &&
           (static_cast<long long>(c.gen) != g_present.presented_gen || c.serial != g_present.presented_serial);
}

void mark_presented()
{
    g_present.repaint = false;
    canvas_view c;
    if (present_canvas_view(g_present.canvas, &c)) {
        g_present.presented_gen = static_cast<long long>(c.gen);
        g_present.presented_serial = c.serial;
    }
}

// The scheduler's presenter. A headless run has no window and no picture
// to read back, so due captures take the screen bitmap itself.
bool paced_service()
{
    if (!g_present.renderer && plat_headless()) {
        const canvas_calls* calls = present_get_canvas_calls();
        capture_bitmap(g_present.canvas ? g_present.canvas : calls ? calls->screen() : nullptr);
        return false;
    }
    return present_service(false);
}

}  // namespace

bool present_service(bool force)
{
    if (!g_present.renderer)
        return false;
    bool dirty = force || canvas_changed_since_presented() || g_present.repaint;
    if (!render_frame_due(dirty))
        return false;
    render_frame();
    // Marked after the frame: the upload inside it raises the repaint flag,
    // which would otherwise call for a second, identical frame.
    mark_presented();
    return true;
}

void present_service_idle()
{
    if (!g_present.renderer)
        return;
    if (!canvas_changed_since_presented() && !g_present.repaint)
        return;
    uint64_t now = plat_ticks_ns();
    if (now - g_present.last_idle_check <= IDLE_INTERVAL_NS)
        return;
    g_present.last_idle_check = now;
    if (now - render_last_frame_ns() <= IDLE_INTERVAL_NS)
        return;
    render_frame();
    mark_presented();
}

void present_install()
{
    sched_set_presenter(paced_service);
    static const present_hooks hooks = {
        present_is_open,
        present_open,
        present_close,
        present_set_fullscreen,
        present_set_title,
        present_set_canvas,
        [](bool force) { present_service(force); },
        present_service_idle,
    };
    present_set_hooks(&hooks);
}
