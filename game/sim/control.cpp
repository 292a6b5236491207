/*
 * Turns what the installed source reports into one flag byte per poll, which the is_ functions
 * then test. The gamepad map lives here too and is handed to the source on each poll.
 */
#include "game/sim/control.h"

control_t ctrl;
int got_joystick = 0;

namespace {
int32_t gamepad[GAMEPAD_MAP_SIZE];
control_source_fn source = nullptr;

// A held bit yields -1, not 1, so test the result against zero.
int bit(const control_t* c, uint8_t mask) { return (c->flags & mask) ? -1 : 0; }
}  // namespace

void set_control_source(control_source_fn fn) { source = fn; }

void init_control(control_t* c)
{
    *c = control_t{};
    c->key_left = KEY_LEFT;
    c->key_right = KEY_RIGHT;
    c->key_up = KEY_UP;
    c->key_down = KEY_DOWN;
    c->key_jump = KEY_SPACE;
    c->key_enter = KEY_ENTER;
    c->key_pause = KEY_P;
}

void poll_control(control_t* c, int keyboard_off)
{
    // Bit 7 is the replays' end marker; polling never sets it.
    c->flags = source ? static_cast<uint8_t>(source(c, keyboard_off, gamepad) & 0x7F) : 0;
}

int is_left(const control_t* c) { return bit(c, CONTROL_LEFT); }
int is_right(const control_t* c) { return bit(c, CONTROL_RIGHT); }
int is_up(const control_t* c) { return bit(c, CONTROL_UP); }
int is_down(const control_t* c) { return bit(c, CONTROL_DOWN); }
int is_fire(const control_t* c) { return bit(c, CONTROL_FIRE); }
int is_enter(const control_t* c) { return bit(c, CONTROL_ENTER); }
int is_pause(const control_t* c) { return bit(c, CONTROL_PAUSE); }
// The mask leaves out 0x40 as well as being wider than one control, so a record holding only that
// bit reads as nothing held.
int is_any(const control_t* c) { return bit(c, 0xBF); }

int32_t* get_gamepad() { return gamepad; }
control_t* get_controls() { return &ctrl; }

// Entries 0 to 3 are directions; the rest all jump.
void reset_gamepad_map()
{
    gamepad[0] = CONTROL_UP;
    gamepad[1] = CONTROL_DOWN;
    gamepad[2] = CONTROL_LEFT;
    gamepad[3] = CONTROL_RIGHT;
    for (int i = 4; i < GAMEPAD_MAP_SIZE; ++i)
        gamepad[i] = CONTROL_FIRE;
}
