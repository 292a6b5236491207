// Touch controls: up to ten tracked fingers, the on-screen controls they
// press (screen zones, a slide knob, round buttons), tilt steering from the
// accelerometer, and the settings that shape them.
//
// During gameplay the fingers give control bits (touch_control_flags); in
// menus the buttons press virtual keys (input_virtual_key). Gameplay counts
// as active for 150 ms after the last captured game frame was reported
// (touch_note_gameplay), outside a replay. Nothing shows and nothing is due
// until a finger has touched the screen, so a keyboard-and-mouse player
// never sees the controls. Main thread only.
#pragma once

#include <cstdint>

union SDL_Event;

enum : int { TOUCH_SCHEME_ZONES = 0, TOUCH_SCHEME_SLIDE = 1, TOUCH_SCHEME_TILT = 2, TOUCH_SCHEME_OFF = 3 };

// Control ids (0 = none).
enum : int {
    TOUCH_LEFT_ZONE = 1,
    TOUCH_RIGHT_ZONE = 2,
    TOUCH_JUMP = 3,
    TOUCH_PAUSE = 4,
    TOUCH_SLIDE_KNOB = 5,
    TOUCH_MENU_UP = 6,
    TOUCH_MENU_DOWN = 7,
    TOUCH_MENU_LEFT = 8,
    TOUCH_MENU_RIGHT = 9,
    TOUCH_MENU_OK = 10,
    TOUCH_MENU_BACK = 11,
    TOUCH_TILT_INDICATOR = 12,
};

inline constexpr int TOUCH_MAX_FINGERS = 10;
inline constexpr int TOUCH_MAX_CONTROLS = 12;
inline constexpr float TOUCH_DEFAULT_OPACITY = 0.35f;

struct touch_control {
    int id;
    float cx, cy, r;  // output pixels
    bool pressed;
};

// The controls as laid out for one output size.
struct touch_view {
    bool visible;
    bool gameplay;
    int scheme;
    float opacity;
    int count;
    touch_control controls[TOUCH_MAX_CONTROLS];
    float slide_anchor_x;  // -1 while no finger holds the slide knob
    float slide_finger_x, slide_finger_y;
    int tilt_dir;
};

// Once per process: no synthetic mouse events from touches, the event
// handler registered with the platform, the accelerometer as the scheme
// needs it.
void touch_init();

// Settings (from the settings file).
void touch_set_scheme(int scheme);  // 0..3, anything else 0
int touch_scheme();
const char* touch_scheme_name(int scheme);  // "zones" outside 0..3
// 0..3 for "zones", "slide", "tilt", "off" in any case; -1 otherwise.
int touch_scheme_from_name(const char* text);
// Clamped to 0.05..1; a value that is no finite number gives the default.
void touch_set_opacity(float value);
float touch_opacity();
void touch_set_left_handed(bool on);
bool touch_left_handed();

// A game frame was captured (the snapshot capture calls it on every drawn
// game frame, also in headless runs).
void touch_note_gameplay(bool is_replay);
// True when the overlay changed since the last call (never before a touch).
bool touch_take_dirty();
// Control bits from the fingers and the tilt (0x1 left, 0x2 right, 0x10
// fire, 0x40 pause once per touch of the pause button).
int touch_control_flags();
// Builds the view for an output of that size and remembers the size: finger
// coordinates (0..1 of the window) are scaled by it.
void touch_get_view(int width, int height, touch_view* view);

// ---- pieces exposed for tests -------------------------------------------------
// The event handler the platform pump calls (fingers and the accelerometer).
void touch_handle_event(const SDL_Event* ev);
// Whether the gameplay layout is in force now.
bool touch_gameplay_active();
// The tilt direction after reading t (in m/s² along the steering axis),
// with a band of hysteresis around the thresholds.
int touch_tilt_direction(int current, float t);
// Applies an accelerometer reading as the open sensor would.
void touch_apply_tilt(float t);
bool touch_accelerometer_open();
// Tests: every finger lifted (held keys released), state and settings back
// to their start (the accelerometer closed, nothing seen yet, dirty).
void touch_reset_for_test();
