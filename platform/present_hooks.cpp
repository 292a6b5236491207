// Registry of the presenter's entry points (see present_hooks.h).
#include "platform/present_hooks.h"

namespace {
present_hooks g_hooks;
bool g_registered = false;
canvas_calls g_canvas;
bool g_canvas_registered = false;
}  // namespace

void present_set_hooks(const present_hooks* hooks)
{
    // A table with a missing entry would crash the first call that needs
    // it; refuse it whole instead.
    if (!hooks || !hooks->is_open || !hooks->open || !hooks->close || !hooks->set_fullscreen ||
        !hooks->set_title || !hooks->set_canvas || !hooks->service || !hooks->service_idle) {
        g_registered = false;
        return;
    }
    g_hooks = *hooks;
    g_registered = true;
}

const present_hooks* present_get_hooks() { return g_registered ? &g_hooks : nullptr; }

void present_set_canvas_calls(const canvas_calls* calls)
{
    g_canvas_registered = calls && calls->view && calls->to_xrgb && calls->screen;
    if (g_canvas_registered)
        g_canvas = *calls;
}

const canvas_calls* present_get_canvas_calls() { return g_canvas_registered ? &g_canvas : nullptr; }
