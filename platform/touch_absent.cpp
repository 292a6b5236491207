// Call points of the touch controls while they are not built: no touch
// input. The settings are real (the settings file stores and reads them);
// the touch module replaces this file.
#include <SDL3/SDL_stdinc.h>

#include "platform/touch_calls.h"

namespace {

struct touch_settings {
    int scheme = 0;
    float opacity = 0.35f;
    bool left_handed = false;
};

touch_settings g_touch;

const char* const SCHEME_NAMES[] = {"zones", "slide", "tilt", "off"};

}  // namespace

void touch_init() {}
bool touch_take_dirty() { return false; }
int touch_control_flags() { return 0; }
void touch_overlay_draw(SDL_Renderer*) {}

void touch_set_scheme(int scheme) { g_touch.scheme = (scheme >= 0 && scheme <= 3) ? scheme : 0; }
int touch_scheme() { return g_touch.scheme; }

const char* touch_scheme_name(int scheme)
{
    return (scheme >= 0 && scheme <= 3) ? SCHEME_NAMES[scheme] : SCHEME_NAMES[0];
}

int touch_scheme_from_name(const char* text)
{
    if (!text)
        return -1;
    for (int i = 0; i < 4; ++i) {
        if (SDL_strcasecmp(text, SCHEME_NAMES[i]) == 0)
            return i;
    }
    return -1;
}

void touch_set_opacity(float value)
{
    // NaN fails both comparisons; it must not survive as the opacity.
    if (!(value >= 0.05f))
        value = value != value ? 0.35f : 0.05f;
    if (value > 1.0f)
        value = 1.0f;
    g_touch.opacity = value;
}
float touch_opacity() { return g_touch.opacity; }
void touch_set_left_handed(bool on) { g_touch.left_handed = on; }
bool touch_left_handed() { return g_touch.left_handed; }
