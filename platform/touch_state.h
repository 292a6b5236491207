// State shared by the touch files. Private to platform/.
#pragma once

#include <cstdint>

#include "platform/touch.h"

struct SDL_Sensor;

struct touch_finger {
    bool active;
    uint64_t finger_id;
    int control;
    float x, y;       // output pixels
    float anchor_x;   // the slide knob's anchor
    int held_key;     // key code pressed through input_virtual_key, 0 = none
};

struct touch_state {
    // Settings.
    int scheme = TOUCH_SCHEME_ZONES;
    float opacity = TOUCH_DEFAULT_OPACITY;
    bool left_handed = false;
    // Runtime.
    bool initialised = false;
    bool seen = false;
    bool dirty = true;
    bool last_gameplay = false;
    bool replay = false;
    bool reported = false;  // a gameplay report was ever made
    uint64_t gameplay_ns = 0;
    bool pause_pending = false;
    uint64_t jump_until_ns = 0;
    int out_w = 1280, out_h = 720;
    SDL_Sensor* accel = nullptr;
    int tilt_dir = 0;
    touch_finger fingers[TOUCH_MAX_FINGERS] = {};
};
extern touch_state g_touch;

// Gameplay reports count for this long after the last one.
inline constexpr uint64_t TOUCH_GAMEPLAY_NS = 150000000;
// A jump counts as held for at least this long, so a tap shorter than a
// tick still reaches a control poll.
inline constexpr uint64_t TOUCH_JUMP_HOLD_NS = 30000000;

// Opens the accelerometer when the scheme is tilt and a touch was seen,
// otherwise closes it (tilt direction back to none).
void touch_sensor_sync();
void touch_sensor_close();
void touch_sensor_on_event(const SDL_Event* ev);
