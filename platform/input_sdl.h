// Keyboard, mouse, gamepad and scripted input: the state that the
// compatibility layer hands to the game (key array, modifier word, key
// buffer, mouse, gamepad record) and the game's control bits.
//
// All state is written on the main thread by the event handler that the
// platform's pump calls, so the game sees changes only when it services
// events. A key press counts as held for at least 30 ms, so that a 20 ms
// game tick falls inside any press, however short.
#pragma once

#include <cstdint>

#include "platform/keycodes.h"

union SDL_Event;

inline constexpr int INPUT_KEY_COUNT = 128;
inline constexpr int INPUT_KEYBUF_SLOTS = 64;  // one slot stays free: 63 entries
inline constexpr int INPUT_SCRIPT_MAX = 512;
// A press shorter than this is held until the first pump notice after it.
inline constexpr uint64_t INPUT_MIN_HOLD_NS = 30000000;

// Control bits (shared with the game's controls and the touch controls).
enum : int {
    CTRL_LEFT = 0x1,
    CTRL_RIGHT = 0x2,
    CTRL_UP = 0x4,
    CTRL_DOWN = 0x8,
    CTRL_FIRE = 0x10,
    CTRL_ENTER = 0x20,
    CTRL_PAUSE = 0x40,
};

// 1 while the key with that code counts as down; entry 0 is never set.
extern unsigned char input_key[INPUT_KEY_COUNT];
// 0x1 shift, 0x2 control, 0x4 alt, 0x200 num lock on, 0x400 caps lock on.
extern int input_key_shifts;
// Mouse position in canvas pixels; buttons 0x1 left, 0x2 right, 0x4 middle.
extern int input_mouse_x, input_mouse_y, input_mouse_b;

struct pad_state {
    unsigned char connected;
    int button_count;
    unsigned char buttons[32];  // 0-10 SDL buttons, 11/12 the triggers
    unsigned char left, right, up, down;
    int stick_x, stick_y;  // left stick / 256, -128..127
};

// The game's control mapping (filled from its control record).
struct input_control_map {
    int keys[7];  // key codes for left, right, up, down, fire, enter, pause
    bool use_gamepad;
    int dir_words[4];  // control bits for the pad directions up, down, left, right
    int button_words[32];
};

void input_init();

bool input_keybuf_empty();
// The oldest entry (key code * 256 + character), or 0 when empty.
int input_keybuf_pop();
// Appends code * 256 + (character & 0xFF); dropped when the buffer is full.
void input_keybuf_push(int code, int character);
void input_keybuf_clear();

// A key event from another source (touch controls), with the 30 ms rule.
void input_virtual_key(int code, int character, bool down);

// What Alt+Enter and F11 do: switch between window and fullscreen. While
// one is set, those presses reach nothing else (no key array entry, no
// buffer entry); without one they are keys like any other.
void input_set_fullscreen_key(void (*toggle)());

// A pause asked for by the game itself (its window lost the focus during a
// game): like the background notice's, it reaches the game once, as the
// pause bit of its next control poll.
void input_request_pause();

const pad_state& input_pad();
int input_control_flags(const input_control_map& mapping, bool gamepad_only);

// The "--keys" value: a readable file holds the script, otherwise the value
// is the script text. Null only restarts the script clock.
void input_set_script(const char* value);
void input_set_cursor(int shape);
// Text fields: while on, typed characters come from the system's text input
// (any keyboard layout, composed and dead-key characters) as buffer entries
// of key code 0, and key presses that would type a character add their key
// code with character 0, so nothing is typed twice. `y` is the field's
// height on the canvas, for an on-screen keyboard or a composition window.
void input_text_input(bool on, int y);
bool input_text_input_active();
void input_show_cursor(bool show);

// ---- pieces exposed for tests ------------------------------------------------
// Key code of an SDL scancode (0 = not mapped).
int input_key_from_scancode(int scancode);
// Modifier word of an SDL modifier state.
int input_shifts_from_mod(unsigned mod);
// Character a key down produces (scancode, mapped code, SDL modifier state).
int input_key_character(int scancode, int code, unsigned mod);
// The event handler the platform pump calls.
void input_handle_event(const SDL_Event* ev);

// A script entry is a key press or release, or an event of the window
// system: an entry "TIMEtN+X/Y" puts finger N down at X, Y (fractions 0..1
// of the window), "TIMEtN=X/Y" moves it there and "TIMEtN-" lifts it;
// "TIMEk+S" and "TIMEk-S" press and release the key of SDL scancode S (the
// modifier keys among them held for the keys after them, so "k+226" then
// "k+40" is Alt+Enter); "TIMEf-" takes the window's focus away and
// "TIMEf+" gives it back. These entries are pushed onto SDL's event queue
// as the window system would send them, so they reach everything that
// reads events, where key entries only set the key state.
enum : int {
    SCRIPT_KEY = 0,
    SCRIPT_FINGER_DOWN,
    SCRIPT_FINGER_MOTION,
    SCRIPT_FINGER_UP,
    SCRIPT_KEY_EVENT,
    SCRIPT_FOCUS,
};
struct script_event {
    uint64_t time_ms;
    int code;  // key code, the finger number of a finger entry, or the scancode of a key event
    bool down;
    int kind = SCRIPT_KEY;
    float x = 0, y = 0;
};
// Parses script text into out; returns the number of entries.
int input_parse_script(const char* text, script_event* out, int max);
int input_script_count();
// The character a scripted press puts into the key buffer.
int input_script_character(int code);
// The event watch that turns the background notice into a pause request.
bool input_background_watch(void* userdata, SDL_Event* ev);
// Tests: every key up, buffer, mouse, script and pause request cleared;
// the open gamepad closed; no fullscreen key.
void input_reset_for_test();
