// The input state in the form the game reads it: key array and modifier
// flags, keyboard buffer, mouse and joystick record. The state itself is
// kept by the platform input (platform/input_state.h); these calls service
// the platform and copy or forward it.
#pragma once

#include <cstdint>

#include "platform/keycodes.h"

struct JOYSTICK_AXIS_INFO {
    int pos;
    int d1, d2;
    const char* name;
};

struct JOYSTICK_STICK_INFO {
    int flags;
    int num_axis;
    JOYSTICK_AXIS_INFO axis[3];
    const char* name;
};

struct JOYSTICK_BUTTON_INFO {
    int b;
    const char* name;
};

struct JOYSTICK_INFO {
    int flags;
    int num_sticks;
    int num_buttons;
    JOYSTICK_STICK_INFO stick[5];
    JOYSTICK_BUTTON_INFO button[32];
};

constexpr int A4_MAX_JOYSTICKS = 8;

extern int key_shifts;
extern int mouse_x, mouse_y, mouse_b, mouse_z;
extern JOYSTICK_INFO joy[A4_MAX_JOYSTICKS];
extern int num_joysticks;
extern uint64_t last_service_ns;

int install_keyboard();
void remove_keyboard();
void remove_mouse();
void enable_hardware_cursor();

// Throttled service, then the modifier flags are copied; the platform's
// key array (128 entries indexed by key code).
unsigned char* a4_key_state();
int keypressed();
// The oldest keyboard-buffer entry ((key code << 8) | character); waits
// for one. 0 on a quit request or in a headless run.
int readkey();
void clear_keybuf();
void simulate_keypress(int entry);
void a4_input_service();

int install_mouse();
void a4_mouse_refresh();
struct BITMAP;
void show_mouse(BITMAP* bmp);
void select_mouse_cursor(int cursor);

int install_joystick(int type);
int poll_joystick();
void fill_joy();

// Tests: input globals back to their initial values.
void a4_input_reset_for_test();
