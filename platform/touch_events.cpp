// Finger events: what a finger lands on, how it moves the slide knob or
// crosses between the zones, and what lifting it releases.
#include <SDL3/SDL.h>

#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/touch.h"
#include "platform/touch_state.h"

namespace {

// Hits are forgiving: a quarter of the radius beyond the drawn circle.
constexpr float HIT_SCALE = 1.25f;

touch_finger* tracked(SDL_FingerID id)
{
    for (touch_finger& f : g_touch.fingers) {
        if (f.active && f.finger_id == static_cast<uint64_t>(id))
            return &f;
    }
    return nullptr;
}

float mirrored_x(float x)
{
    return g_touch.left_handed ? static_cast<float>(g_touch.out_w) - x : x;
}

int zone_of(float mx)
{
    return mx < 0.1325f * static_cast<float>(g_touch.out_w) ? TOUCH_LEFT_ZONE : TOUCH_RIGHT_ZONE;
}

void start_jump(touch_finger& f)
{
    f.control = TOUCH_JUMP;
    g_touch.jump_until_ns = plat_ticks_ns() + TOUCH_JUMP_HOLD_NS;
}

struct menu_key {
    int code, character;
};

menu_key key_of(int control)
{
    switch (control) {
    case TOUCH_MENU_UP:
        return {KEY_UP, 0};
    case TOUCH_MENU_DOWN:
        return {KEY_DOWN, 0};
    case TOUCH_MENU_LEFT:
        return {KEY_LEFT, 0};
    case TOUCH_MENU_RIGHT:
        return {KEY_RIGHT, 0};
    case TOUCH_MENU_OK:
        // A replay's viewer goes on with Space, not Enter.
        return g_touch.replay ? menu_key{KEY_SPACE, 32} : menu_key{KEY_ENTER, 13};
    case TOUCH_MENU_BACK:
        return {KEY_ESC, 27};
    default:
        return {0, 0};
    }
}

bool hit_button(touch_finger& f, const touch_view& view)
{
    for (int i = 0; i < view.count; ++i) {
        const touch_control& c = view.controls[i];
        if (view.gameplay && c.id != TOUCH_PAUSE && c.id != TOUCH_MENU_BACK)
            continue;
        float dx = f.x - c.cx, dy = f.y - c.cy, reach = HIT_SCALE * c.r;
        if (dx * dx + dy * dy > reach * reach)
            continue;
        f.control = c.id;
        if (c.id == TOUCH_JUMP) {
            start_jump(f);
        } else if (c.id == TOUCH_PAUSE) {
            g_touch.pause_pending = true;
        } else {
            menu_key k = key_of(c.id);
            if (k.code) {
                f.held_key = k.code;
                input_virtual_key(k.code, k.character, true);
            }
        }
        return true;
    }
    return false;
}

void land_in_zone(touch_finger& f)
{
    const float w = static_cast<float>(g_touch.out_w);
    const float mx = mirrored_x(f.x);
    switch (g_touch.scheme) {
    case TOUCH_SCHEME_ZONES:
        if (mx < 0.38f * w)
            f.control = zone_of(mx);
        else if (mx > 0.62f * w)
            start_jump(f);
        break;
    case TOUCH_SCHEME_SLIDE:
        if (mx < 0.45f * w)
            f.control = TOUCH_SLIDE_KNOB;
        else if (mx > 0.55f * w)
            start_jump(f);
        break;
    case TOUCH_SCHEME_TILT:
        start_jump(f);
        break;
    default:
        break;
    }
}

void finger_down(const SDL_TouchFingerEvent& e)
{
    if (!g_touch.seen) {
        g_touch.seen = true;
        touch_sensor_sync();
    }
    touch_view view;
    touch_get_view(g_touch.out_w, g_touch.out_h, &view);
    touch_finger* f = nullptr;
    for (touch_finger& slot : g_touch.fingers) {
        if (!slot.active) {
            f = &slot;
            break;
        }
    }
    if (!f)
        return;  // an eleventh finger is ignored for its whole life
    const float x = e.x * static_cast<float>(g_touch.out_w);
    const float y = e.y * static_cast<float>(g_touch.out_h);
    *f = touch_finger{true, static_cast<uint64_t>(e.fingerID), 0, x, y, x, 0};
    if (!hit_button(*f, view) && view.gameplay)
        land_in_zone(*f);
    g_touch.dirty = true;
}

void finger_motion(const SDL_TouchFingerEvent& e)
{
    touch_finger* f = tracked(e.fingerID);
    if (!f)
        return;
    f->x = e.x * static_cast<float>(g_touch.out_w);
    f->y = e.y * static_cast<float>(g_touch.out_h);
    if (f->control == TOUCH_LEFT_ZONE || f->control == TOUCH_RIGHT_ZONE) {
        // While moving only the border between the two zones counts: a
        // finger may slide far out of its zone and keep steering.
        int zone = zone_of(mirrored_x(f->x));
        if (zone != f->control) {
            f->control = zone;
            g_touch.dirty = true;
        }
    } else if (f->control == TOUCH_SLIDE_KNOB) {
        // The anchor trails the finger at no more than L, so turning back
        // needs only a short move whatever distance was slid before.
        const float reach = 0.08f * static_cast<float>(g_touch.out_h);
        const float d = f->x - f->anchor_x;
        if (d > reach)
            f->anchor_x = f->x - reach;
        else if (d < -reach)
            f->anchor_x = f->x + reach;
        g_touch.dirty = true;
    }
}

void finger_up(const SDL_TouchFingerEvent& e)
{
    touch_finger* f = tracked(e.fingerID);
    if (!f)
        return;
    if (f->held_key)
        input_virtual_key(f->held_key, 0, false);
    *f = touch_finger{};
    g_touch.dirty = true;
}

}  // namespace

void touch_handle_event(const SDL_Event* ev)
{
    switch (ev->type) {
    case SDL_EVENT_FINGER_DOWN:
        finger_down(ev->tfinger);
        break;
    case SDL_EVENT_FINGER_MOTION:
        finger_motion(ev->tfinger);
        break;
    case SDL_EVENT_FINGER_UP:
    case SDL_EVENT_FINGER_CANCELED:
        finger_up(ev->tfinger);
        break;
    case SDL_EVENT_SENSOR_UPDATE:
        touch_sensor_on_event(ev);
        break;
    default:
        break;
    }
}
