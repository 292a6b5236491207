// The controls' layout for one output size: the gameplay layout of each
// scheme, or the menu layout; mirrored for the left hand.
#include "platform/plat_sdl.h"
#include "platform/touch.h"
#include "platform/touch_state.h"

namespace {

// Works out which touch controls to show for one output size, and where, from the shared g_touch
// state. The caller's view is reset, the output size is stored in g_touch, and then either the
// current scheme's gameplay controls or the menu controls are appended through the add helper,
// which also does the left-hand mirroring. Pressed flags come last, because they are matched
// against the controls already in the list.
struct layout {
    touch_view* view;
    float w;
    bool mirror;

    void add(int id, float cx, float cy, float r)
    {
        // Once the view is full, further controls are dropped silently, so those added first win.
        if (view->count >= TOUCH_MAX_CONTROLS)
            return;
        // Only the horizontal position is mirrored: at width 1000 a control at 880 moves to 120,
        // with its height and size unchanged.
        view->controls[view->count++] = touch_control{id, mirror ? w - cx : cx, cy, r, false};
    }
};

}  // namespace

void touch_get_view(int width, int height, touch_view* view)
{
    *view = touch_view{};
    g_touch.out_w = width;
    g_touch.out_h = height;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Sizes and edge distances are in hundredths of the output height, so controls keep their
    // proportions on wide screens. At height 720, u is 7.2 and 13 * u is 93.6 pixels.
    const float u = h / 100.0f;
    const bool gameplay = touch_gameplay_active();

    // Nothing shows until g_touch.seen is set. The off scheme hides the controls in gameplay only;
    // menus still get theirs.
    view->visible = g_touch.seen && !(g_touch.scheme == TOUCH_SCHEME_OFF && gameplay);
    view->gameplay = gameplay;
    view->scheme = g_touch.scheme;
    view->opacity = g_touch.opacity;
    view->tilt_dir = g_touch.tilt_dir;
    // Stays at -1 unless an active finger holds the slide knob, which tells the reader that the
    // other slide fields mean nothing.
    view->slide_anchor_x = -1.0f;

    layout l{view, w, g_touch.left_handed};
    if (gameplay) {
        switch (g_touch.scheme) {
        case TOUCH_SCHEME_ZONES:
            l.add(TOUCH_LEFT_ZONE, 0.075f * w, 0.74f * h, 10 * u);
            l.add(TOUCH_RIGHT_ZONE, 0.19f * w, 0.74f * h, 10 * u);
            l.add(TOUCH_JUMP, 0.88f * w, 0.74f * h, 13 * u);
            break;
        case TOUCH_SCHEME_SLIDE:
            l.add(TOUCH_SLIDE_KNOB, 0.13f * w, 0.74f * h, 13 * u);
            l.add(TOUCH_JUMP, 0.88f * w, 0.74f * h, 13 * u);
            break;
        case TOUCH_SCHEME_TILT:
            l.add(TOUCH_TILT_INDICATOR, 0.5f * w, 0.9f * h, 5 * u);
            break;
        default:
            break;
        }
        if (g_touch.scheme != TOUCH_SCHEME_OFF)
            l.add(TOUCH_PAUSE, w - 8 * u, 8 * u, 5.5f * u);
    } else {
        const float y = h - 17 * u;
        l.add(TOUCH_MENU_UP, 17 * u, y - 10 * u, 6 * u);
        l.add(TOUCH_MENU_DOWN, 17 * u, y + 10 * u, 6 * u);
        l.add(TOUCH_MENU_LEFT, 7 * u, y, 6 * u);
        l.add(TOUCH_MENU_RIGHT, 27 * u, y, 6 * u);
        l.add(TOUCH_MENU_OK, w - 15 * u, y, 10 * u);
        l.add(TOUCH_MENU_BACK, w - 8 * u, 8 * u, 5.5f * u);
    }

    // The jump control also shows as pressed until this time passes, even when no finger is on it.
    const bool jump_held = plat_ticks_ns() < g_touch.jump_until_ns;
    for (int i = 0; i < view->count; ++i) {
        touch_control& c = view->controls[i];
        for (const touch_finger& f : g_touch.fingers) {
            if (f.active && f.control == c.id)
                c.pressed = true;
        }
        if (c.id == TOUCH_JUMP && jump_held)
            c.pressed = true;
    }
    // Finger positions are copied as they are, not mirrored. If several active fingers hold the
    // knob, the last one in the array wins.
    for (const touch_finger& f : g_touch.fingers) {
        if (f.active && f.control == TOUCH_SLIDE_KNOB) {
            view->slide_anchor_x = f.anchor_x;
            view->slide_finger_x = f.x;
            view->slide_finger_y = f.y;
        }
    }
}
