// The game's control record meets the platform input here: the record's
// keys and the gamepad map become the input layer's mapping.
#include "game/shell/control_input.h"

#include "a4/a4_input.h"
#include "game/sim/control.h"
#include "platform/input_sdl.h"

namespace {

uint8_t poll_platform(const control_t* c, int keyboard_off, const int32_t* gamepad_map)
{
    // Polling is where a loop sees new events.
    a4_input_service();
    input_control_map m{};
    m.keys[0] = c->key_left;
    m.keys[1] = c->key_right;
    m.keys[2] = c->key_up;
    m.keys[3] = c->key_down;
    m.keys[4] = c->key_jump;
    m.keys[5] = c->key_enter;
    m.keys[6] = c->key_pause;
    m.use_gamepad = c->use_joy != 0;
    // The map holds the four directions (up, down, left, right), then the
    // buttons.
    for (int i = 0; i < 4; ++i)
        m.dir_words[i] = gamepad_map[i];
    for (int i = 0; i < 32; ++i)
        m.button_words[i] = gamepad_map[4 + i];
    return static_cast<uint8_t>(input_control_flags(m, keyboard_off != 0));
}

}  // namespace

void install_control_source() { set_control_source(poll_platform); }
