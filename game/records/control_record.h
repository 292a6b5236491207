// The control record: seven configurable keys, the gamepad switch and the
// flags byte of the last poll. The simulation polls it; profiles store it
// byte for byte, so its layout is fixed and it lives with the records.
#pragma once

#include <cstddef>
#include <cstdint>

struct control_t {
    int32_t use_joy;
    int32_t key_left;
    int32_t key_right;
    int32_t key_up;
    int32_t key_down;
    int32_t key_jump;
    int32_t key_enter;
    int32_t key_pause;
    uint8_t flags;
    uint8_t padding[3];
};
static_assert(sizeof(control_t) == 36);
static_assert(offsetof(control_t, key_pause) == 28);
static_assert(offsetof(control_t, flags) == 32);
