// Polling the control record (game/records/control_record.h) and the
// gamepad map.
#pragma once

#include <cstdint>

#include "game/records/control_record.h"
#include "platform/input_sdl.h"

// The bits are the ones the platform input and the touch controls report.
enum : uint8_t {
    CONTROL_LEFT = CTRL_LEFT,
    CONTROL_RIGHT = CTRL_RIGHT,
    CONTROL_UP = CTRL_UP,
    CONTROL_DOWN = CTRL_DOWN,
    CONTROL_FIRE = CTRL_FIRE,
    CONTROL_ENTER = CTRL_ENTER,
    CONTROL_PAUSE = CTRL_PAUSE,
};

inline constexpr int GAMEPAD_MAP_SIZE = 36;

extern control_t ctrl;
extern int got_joystick;

// Where polled flags come from: the input layer installs its function
// (keys, gamepad, touch, scripted input, pause requests). Until one is
// installed nothing is ever held.
using control_source_fn = uint8_t (*)(const control_t* c, int keyboard_off, const int32_t* gamepad_map);
void set_control_source(control_source_fn fn);

void init_control(control_t* c);
void poll_control(control_t* c, int keyboard_off);
int is_left(const control_t* c);
int is_right(const control_t* c);
int is_up(const control_t* c);
int is_down(const control_t* c);
int is_fire(const control_t* c);
int is_enter(const control_t* c);
int is_pause(const control_t* c);
int is_any(const control_t* c);

int32_t* get_gamepad();
control_t* get_controls();
// The gamepad map's defaults: directions, and jump on every button.
void reset_gamepad_map();
// Flag value of a gamepad setting text ("up", "down", "left", "right",
// "jump", without regard to case); anything else does nothing.
int gamepad_value_of(const char* text);
