// The input state in the form the game reads it: key array and modifier
// flags, keyboard buffer, mouse and joystick record. The state itself is
// kept by the platform input (platform/input_state.h); these calls service
// the platform and copy or forward it.
#pragma once

#include <cstdint>

// Key codes of the key array, the keyboard-buffer entries and stored
// control settings.
enum : int {
    KEY_A = 1, KEY_Z = 26,
    KEY_0 = 27, KEY_9 = 36,
    KEY_0_PAD = 37, KEY_9_PAD = 46,
    KEY_F1 = 47, KEY_F12 = 58,
    KEY_ESC = 59, KEY_TILDE = 60, KEY_MINUS = 61, KEY_EQUALS = 62, KEY_BACKSPACE = 63, KEY_TAB = 64,
    KEY_OPENBRACE = 65, KEY_CLOSEBRACE = 66, KEY_ENTER = 67, KEY_COLON = 68, KEY_QUOTE = 69,
    KEY_BACKSLASH = 70, KEY_BACKSLASH2 = 71, KEY_COMMA = 72, KEY_STOP = 73, KEY_SLASH = 74,
    KEY_SPACE = 75, KEY_INSERT = 76, KEY_DEL = 77, KEY_HOME = 78, KEY_END = 79, KEY_PGUP = 80,
    KEY_PGDN = 81, KEY_LEFT = 82, KEY_RIGHT = 83, KEY_UP = 84, KEY_DOWN = 85, KEY_SLASH_PAD = 86,
    KEY_ASTERISK = 87, KEY_MINUS_PAD = 88, KEY_PLUS_PAD = 89, KEY_DEL_PAD = 90, KEY_ENTER_PAD = 91,
    KEY_PRTSCR = 92, KEY_PAUSE = 93, KEY_YEN = 95, KEY_KANA = 96,
    KEY_MODIFIERS = 115,
    KEY_LSHIFT = 115, KEY_RSHIFT = 116, KEY_LCONTROL = 117, KEY_RCONTROL = 118, KEY_ALT = 119,
    KEY_ALTGR = 120, KEY_LWIN = 121, KEY_RWIN = 122, KEY_MENU = 123, KEY_SCRLOCK = 124,
    KEY_NUMLOCK = 125, KEY_CAPSLOCK = 126,
    KEY_MAX = 127
};

enum : int {
    KB_SHIFT_FLAG = 0x1,
    KB_CTRL_FLAG = 0x2,
    KB_ALT_FLAG = 0x4,
    KB_NUMLOCK_FLAG = 0x200,
    KB_CAPSLOCK_FLAG = 0x400
};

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
