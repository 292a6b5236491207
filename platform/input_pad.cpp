// The gamepad (the first one connected, replaced on hot-plug), the control
// bits of the game and the pause request of the background notice.
#include <SDL3/SDL.h>

#include "platform/input_internal.h"
#include "platform/input_state.h"
#include "platform/touch.h"

namespace {

// Keeps at most one gamepad open and turns it, the key array, the touch controls and a pending
// pause request into the game's control bits. Hot-plug events open and close the handle; each call
// of input_pad then fills one shared snapshot, from the installed fake or from SDL, and
// input_control_flags maps that snapshot to bits. The pause request is an atomic flag of its own,
// set by the background watch or by the game and used up by the next control poll.
constexpr int STICK_DEAD_ZONE = 16384;
constexpr int TRIGGER_THRESHOLD = 16000;

constexpr SDL_GamepadButton PAD_BUTTONS[11] = {
    SDL_GAMEPAD_BUTTON_SOUTH,          SDL_GAMEPAD_BUTTON_EAST,           SDL_GAMEPAD_BUTTON_WEST,
    SDL_GAMEPAD_BUTTON_NORTH,          SDL_GAMEPAD_BUTTON_LEFT_SHOULDER,  SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER,
    SDL_GAMEPAD_BUTTON_BACK,           SDL_GAMEPAD_BUTTON_START,          SDL_GAMEPAD_BUTTON_LEFT_STICK,
    SDL_GAMEPAD_BUTTON_RIGHT_STICK,    SDL_GAMEPAD_BUTTON_GUIDE,
};
constexpr int START_BUTTON_INDEX = 7;

SDL_Gamepad* g_pad_handle = nullptr;
pad_state g_pad;
// Set by the event watch, which may run on a system thread.
SDL_AtomicInt g_background_pause;

// Clears the record before the connection check, so a missing or unplugged pad reads as nothing
// pressed and no stale button survives.
void refresh(pad_state* pad)
{
    *pad = pad_state{};
    if (!g_pad_handle || !SDL_GamepadConnected(g_pad_handle))
        return;
    pad->connected = 1;
    for (int i = 0; i < 11; ++i)
        pad->buttons[i] = SDL_GetGamepadButton(g_pad_handle, PAD_BUTTONS[i]) ? 1 : 0;
    // Triggers are analog axes, so they become buttons 11 and 12 by threshold: 16000 is still
    // released, 16001 is pressed.
    pad->buttons[11] = SDL_GetGamepadAxis(g_pad_handle, SDL_GAMEPAD_AXIS_LEFT_TRIGGER) > TRIGGER_THRESHOLD;
    pad->buttons[12] = SDL_GetGamepadAxis(g_pad_handle, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) > TRIGGER_THRESHOLD;
    pad->button_count = 13;

    int x = SDL_GetGamepadAxis(g_pad_handle, SDL_GAMEPAD_AXIS_LEFTX);
    int y = SDL_GetGamepadAxis(g_pad_handle, SDL_GAMEPAD_AXIS_LEFTY);
    // Maps the axis range -32768..32767 to -128..127; a small tilt such as -255 gives 0.
    pad->stick_x = x / 256;  // integer division rounds toward zero
    pad->stick_y = y / 256;

    // The stick wins over the d-pad for the side it points to; the d-pad
    // may still add the opposite side.
    auto held = [](SDL_GamepadButton b) { return SDL_GetGamepadButton(g_pad_handle, b); };
    pad->left = x < -STICK_DEAD_ZONE || held(SDL_GAMEPAD_BUTTON_DPAD_LEFT);
    // With x at -20000 the stick sets left, and right can then come only from the d-pad, so both
    // may be 1 at once.
    pad->right = held(SDL_GAMEPAD_BUTTON_DPAD_RIGHT) || (x >= -STICK_DEAD_ZONE && x > STICK_DEAD_ZONE);
    pad->up = y < -STICK_DEAD_ZONE || held(SDL_GAMEPAD_BUTTON_DPAD_UP);
    pad->down = held(SDL_GAMEPAD_BUTTON_DPAD_DOWN) || (y >= -STICK_DEAD_ZONE && y > STICK_DEAD_ZONE);
}

}  // namespace

void input_pad_open_first()
{
    if (g_pad_handle)
        return;
    int count = 0;
    SDL_JoystickID* ids = SDL_GetGamepads(&count);
    if (!ids)
        return;
    if (count > 0)
        g_pad_handle = SDL_OpenGamepad(ids[0]);
    // SDL hands over ownership of the id list, so it is freed even when the list is empty.
    SDL_free(ids);
}

void input_pad_on_event(const SDL_Event* ev)
{
    if (ev->type == SDL_EVENT_GAMEPAD_ADDED) {
        input_pad_open_first();  // SDL may announce one pad twice
        return;
    }
    // Only the loss of the pad in use matters; removing another one leaves the handle alone.
    if (ev->type == SDL_EVENT_GAMEPAD_REMOVED && g_pad_handle && SDL_GetGamepadID(g_pad_handle) == ev->gdevice.which) {
        // Closing must come first, because input_pad_open_first returns at once while a handle is
        // set.
        input_pad_close();
        input_pad_open_first();
    }
}

void input_pad_close()
{
    if (g_pad_handle)
        SDL_CloseGamepad(g_pad_handle);
    g_pad_handle = nullptr;
    g_pad = pad_state{};
}

// The returned reference is to the shared snapshot, which the next call overwrites; copy it to
// compare two polls.
const pad_state& input_pad()
{
    if (const input_hooks* h = input_active_hooks()) {
        g_pad = pad_state{};
        if (h->pad_refresh)
            h->pad_refresh(&g_pad);
        return g_pad;
    }
    refresh(&g_pad);
    return g_pad;
}

int input_control_flags(const input_control_map& mapping, bool gamepad_only)
{
    int bits = 0;
    if (mapping.use_gamepad) {
        // dir_words runs up, down, left, right, unlike the left, right, up, down order of the
        // control bits and of keys.
        const pad_state& pad = input_pad();
        if (pad.up)
            bits |= mapping.dir_words[0];
        if (pad.down)
            bits |= mapping.dir_words[1];
        if (pad.left)
            bits |= mapping.dir_words[2];
        if (pad.right)
            bits |= mapping.dir_words[3];
        // The limit of 32 keeps the index inside both arrays even if a fake reports a larger
        // button_count.
        for (int i = 0; i < pad.button_count && i < 32; ++i) {
            if (pad.buttons[i])
                bits |= mapping.button_words[i];
        }
        // Start always pauses, whatever the mapping gives it.
        if (pad.button_count > START_BUTTON_INDEX && pad.buttons[START_BUTTON_INDEX])
            bits |= CTRL_PAUSE;
    }
    if (!gamepad_only) {
        for (int i = 0; i < 7; ++i) {
            int code = mapping.keys[i];
            // The range check skips unassigned keys (0) and keeps the index inside input_key. The
            // position in keys is the bit number: keys[4] gives 1 << 4, which is CTRL_FIRE.
            if (code >= 1 && code <= 127 && input_key[code])
                bits |= 1 << i;
        }
        bits |= touch_control_flags();
    }
    // Reads and clears the flag in one atomic step, so a request arriving from another thread is
    // not lost between the two. Several requests before a poll merge into one pause, and
    // gamepad_only does not hold it back.
    if (SDL_SetAtomicInt(&g_background_pause, 0) != 0)
        bits |= CTRL_PAUSE;
    return bits;
}

bool input_background_watch(void*, SDL_Event* ev)
{
    if (ev->type == SDL_EVENT_WILL_ENTER_BACKGROUND)
        SDL_SetAtomicInt(&g_background_pause, 1);
    return true;
}

void input_request_pause() { SDL_SetAtomicInt(&g_background_pause, 1); }

void input_pause_request_clear() { SDL_SetAtomicInt(&g_background_pause, 0); }
