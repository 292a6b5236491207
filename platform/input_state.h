// The input state the compatibility layer hands to the game: key array,
// modifier word, keyboard buffer, mouse and the gamepad snapshot.
//
// The state lives here, apart from the SDL event handling that fills it, so
// that every source of input (SDL events, the key script, touch controls,
// the layer's simulate_keypress) writes it through the same functions. The
// SDL-bound operations (start-up, gamepad polling, cursors) are registered
// by the input module as hooks; without them the state simply stays as the
// other sources leave it, which is what a headless run needs.
#pragma once

#include <cstdint>

constexpr int INPUT_KEY_COUNT = 128;
constexpr int INPUT_KEYBUF_SLOTS = 64;  // one slot stays free: 63 entries

// 1 while the key with that code counts as down; entry 0 is never set.
extern unsigned char input_key[INPUT_KEY_COUNT];
// 0x1 shift, 0x2 control, 0x4 alt, 0x200 num lock on, 0x400 caps lock on.
extern int input_key_shifts;
// Mouse position in canvas pixels; buttons 0x1 left, 0x2 right, 0x4 middle.
extern int input_mouse_x, input_mouse_y, input_mouse_b;

struct pad_state {
    unsigned char connected;
    int button_count;
    unsigned char buttons[32];
    unsigned char left, right, up, down;
    int stick_x, stick_y;  // -128..127
};

bool input_keybuf_empty();
// The oldest entry (key code * 256 + character), or 0 when empty.
int input_keybuf_pop();
// Appends code * 256 + (character & 0xFF); dropped when the buffer is full.
void input_keybuf_push(int code, int character);
void input_keybuf_clear();

// Entry points of the SDL input module.
struct input_hooks {
    void (*init)();
    // Refreshes the snapshot from the open gamepad (all zero without one).
    void (*pad_refresh)(pad_state* pad);
    void (*set_cursor)(int shape);
    void (*show_cursor)(bool show);
};
// Installs the table (copied; null removes it). Missing entries do nothing.
void input_set_hooks(const input_hooks* hooks);

// Starts input (the registered module's start-up; nothing without one).
void input_init();
// The gamepad snapshot after a refresh; all zero when no gamepad is used.
const pad_state& input_pad();
void input_set_cursor(int shape);
void input_show_cursor(bool show);

// Tests: every key up, buffer and mouse cleared, hooks removed.
void input_reset_for_test();
