// The input state as the compatibility layer includes it. The state and
// the SDL input module are declared in input_sdl.h; this header adds the
// table through which tests put a fake in place of the SDL-bound parts
// (start-up, gamepad snapshot, cursors).
#pragma once

#include "platform/input_sdl.h"

struct input_hooks {
    void (*init)();
    // Fills the snapshot (all zero without a gamepad).
    void (*pad_refresh)(pad_state* pad);
    void (*set_cursor)(int shape);
    void (*show_cursor)(bool show);
};

// Installs a fake (copied; null puts the SDL module back). While a fake is
// installed its entries replace the SDL module's, and missing entries do
// nothing.
void input_set_hooks(const input_hooks* hooks);
// The installed fake, or null.
const input_hooks* input_active_hooks();
