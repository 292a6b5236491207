// The touch controls' settings, start-up, gameplay state, redraw mark and
// control bits.
#include <SDL3/SDL.h>

#include <cmath>

#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/touch.h"
#include "platform/touch_state.h"

// Holds the single touch_state that the touch files share, and turns it into control bits and a
// redraw mark. Finger events and accelerometer readings write the state elsewhere;
// touch_control_flags reads it at each poll and uses up the pending pause. Gameplay is not a
// stored flag: it is worked out from the time of the last touch_note_gameplay call, so it lapses
// by itself. Changes set dirty, which touch_take_dirty hands over once and clears.
touch_state g_touch;

namespace {

// Indexed by scheme number, so the order must match the TOUCH_SCHEME values.
const char* const SCHEME_NAMES[] = {"zones", "slide", "tilt", "off"};

}  // namespace

void touch_init()
{
    // At every start of the platform: SDL forgets its hints when it quits
    // and the platform its event handlers. A touch must not also click:
    // the menus would see both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    plat_add_event_handler(touch_handle_event);
    if (g_touch.initialised)
        return;
    g_touch.initialised = true;
    touch_sensor_sync();
}

void touch_set_scheme(int scheme)
{
    g_touch.scheme = (scheme >= 0 && scheme <= 3) ? scheme : TOUCH_SCHEME_ZONES;
    touch_sensor_sync();
    g_touch.dirty = true;
}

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
    // NaN would pass through a clamp and give every vertex a NaN alpha.
    if (!std::isfinite(value))
        value = TOUCH_DEFAULT_OPACITY;
    g_touch.opacity = value < 0.05f ? 0.05f : value > 1.0f ? 1.0f : value;
    g_touch.dirty = true;
}

float touch_opacity() { return g_touch.opacity; }

void touch_set_left_handed(bool on)
{
    g_touch.left_handed = on;
    g_touch.dirty = true;
}

bool touch_left_handed() { return g_touch.left_handed; }

bool touch_gameplay_active()
{
    // Without the reported flag, the initial gameplay_ns of 0 would count as a report while the
    // clock is still below 150 ms.
    return g_touch.reported && !g_touch.replay && plat_ticks_ns() - g_touch.gameplay_ns < TOUCH_GAMEPLAY_NS;
}

void touch_note_gameplay(bool is_replay)
{
    // Must be read before the fields below are overwritten, or a change of state would go
    // unnoticed.
    bool before = touch_gameplay_active();
    g_touch.replay = is_replay;
    g_touch.gameplay_ns = plat_ticks_ns();
    g_touch.reported = true;
    if (touch_gameplay_active() != before)
        g_touch.dirty = true;
}

bool touch_take_dirty()
{
    if (!g_touch.seen)
        return false;
    bool gameplay = touch_gameplay_active();
    // Gameplay can end merely because time passes, with nobody setting dirty, so it is compared
    // with the last answer too.
    bool changed = g_touch.dirty || gameplay != g_touch.last_gameplay;
    g_touch.last_gameplay = gameplay;
    g_touch.dirty = false;
    return changed;
}

int touch_control_flags()
{
    int bits = 0;
    // The pause touch is reported once, in menus as well as in a game.
    if (g_touch.pause_pending) {
        g_touch.pause_pending = false;
        bits = CTRL_PAUSE;
    }
    if (!touch_gameplay_active() || g_touch.scheme == TOUCH_SCHEME_OFF)
        return bits;

    bool left = false, right = false, jump = false;
    // The knob steers only beyond 3% of the output height from its anchor: 21.6 pixels at a height
    // of 720.
    const float dead = 0.03f * static_cast<float>(g_touch.out_h);
    for (const touch_finger& f : g_touch.fingers) {
        if (!f.active)
            continue;
        switch (f.control) {
        case TOUCH_LEFT_ZONE:
            left = true;
            break;
        case TOUCH_RIGHT_ZONE:
            right = true;
            break;
        case TOUCH_JUMP:
            jump = true;
            break;
        case TOUCH_SLIDE_KNOB: {
            float d = f.x - f.anchor_x;
            if (g_touch.left_handed)
                d = -d;
            if (d < -dead)
                left = true;
            else if (d > dead)
                right = true;
            break;
        }
        default:
            break;
        }
    }
    // In the tilt scheme the sensor's direction replaces whatever the fingers gave; jump still
    // comes from them.
    if (g_touch.scheme == TOUCH_SCHEME_TILT) {
        left = g_touch.tilt_dir < 0;
        right = g_touch.tilt_dir > 0;
    }
    // Opposite directions held together cancel out, so neither bit is set.
    if (left && !right)
        bits |= CTRL_LEFT;
    if (right && !left)
        bits |= CTRL_RIGHT;
    if (jump || plat_ticks_ns() < g_touch.jump_until_ns)
        bits |= CTRL_FIRE;
    return bits;
}

void touch_reset_for_test()
{
    for (touch_finger& f : g_touch.fingers) {
        // Held keys are released first, because clearing the state below forgets which ones were
        // down.
        if (f.active && f.held_key)
            input_virtual_key(f.held_key, 0, false);
    }
    touch_sensor_close();
    bool initialised = g_touch.initialised;
    g_touch = touch_state{};
    g_touch.initialised = initialised;
}
