// The input event handler: keys with their minimum hold time, focus loss,
// the mouse, and the start-up of input.
#include <SDL3/SDL.h>

#include <cstring>

#include "platform/input_internal.h"
#include "platform/input_state.h"
#include "platform/plat_sdl.h"
#include "platform/present.h"
#include "platform/touch.h"

namespace {

struct key_timing {
    uint64_t down_ns[INPUT_KEY_COUNT];
    unsigned char release_pending[INPUT_KEY_COUNT];
};

key_timing g_timing;
bool g_initialised = false;
void (*g_fullscreen_toggle)() = nullptr;

// Alt+Enter (either Enter) and F11, the desktop's usual keys for fullscreen;
// with Control or the system key held they are other shortcuts.
bool is_fullscreen_key(const SDL_KeyboardEvent& k)
{
    if (k.mod & (SDL_KMOD_CTRL | SDL_KMOD_GUI))
        return false;
    if (k.scancode == SDL_SCANCODE_F11)
        return !(k.mod & SDL_KMOD_ALT);
    return (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER) && (k.mod & SDL_KMOD_ALT);
}

void press(int code, uint64_t now)
{
    input_key[code] = 1;
    g_timing.down_ns[code] = now;
    g_timing.release_pending[code] = 0;
}

void release(int code, uint64_t now)
{
    if (now - g_timing.down_ns[code] >= INPUT_MIN_HOLD_NS)
        input_key[code] = 0;
    else
        g_timing.release_pending[code] = 1;
}

void release_due_keys(uint64_t now)
{
    for (int code = 1; code < INPUT_KEY_COUNT; ++code) {
        if (g_timing.release_pending[code] && now - g_timing.down_ns[code] >= INPUT_MIN_HOLD_NS) {
            g_timing.release_pending[code] = 0;
            input_key[code] = 0;
        }
    }
}

void on_key_down(const SDL_KeyboardEvent& k)
{
    input_key_shifts = input_shifts_from_mod(k.mod);
    // The fullscreen keys belong to the window: the game sees no press (an
    // Enter would choose a menu item), and a held key switches once.
    if (g_fullscreen_toggle && is_fullscreen_key(k)) {
        if (!k.repeat)
            g_fullscreen_toggle();
        return;
    }
    int code = input_key_from_scancode(k.scancode);
    if (code == 0)
        return;
    // A repeat adds to the buffer but does not restart the hold time.
    if (!k.repeat)
        press(code, plat_ticks_ns());
    if (code >= KEY_MODIFIERS)
        return;
    int character = input_key_character(k.scancode, code, k.mod);
    // A text field gets the typed character from the text event; control
    // characters (Esc, Backspace, Tab, Enter, Del) stay with their key.
    if (input_text_input_active() && character >= 32 && character != 127)
        character = 0;
    input_keybuf_push(code, character);
}

// Every character of the text that fits the buffer's byte (Latin-1) becomes
// an entry of key code 0; others cannot be represented and are dropped.
void on_text(const SDL_TextInputEvent& t)
{
    if (!input_text_input_active() || !t.text)
        return;
    const char* p = t.text;
    size_t left = SDL_strlen(p);
    while (left > 0) {
        Uint32 cp = SDL_StepUTF8(&p, &left);
        if (cp >= 32 && cp <= 255 && cp != 127)
            input_keybuf_push(0, static_cast<int>(cp));
    }
}

void on_key_up(const SDL_KeyboardEvent& k)
{
    input_key_shifts = input_shifts_from_mod(k.mod);
    int code = input_key_from_scancode(k.scancode);
    if (code != 0)
        release(code, plat_ticks_ns());
}

void store_mouse(float x, float y) { present_window_to_canvas(x, y, &input_mouse_x, &input_mouse_y); }

void on_mouse_button(const SDL_MouseButtonEvent& b)
{
    int bit = b.button == SDL_BUTTON_LEFT ? 0x1 : b.button == SDL_BUTTON_RIGHT ? 0x2 : b.button == SDL_BUTTON_MIDDLE ? 0x4 : 0;
    if (b.down)
        input_mouse_b |= bit;
    else
        input_mouse_b &= ~bit;
    store_mouse(b.x, b.y);
}

}  // namespace

// 1 ns short of 30 ms counts as too short: "more than 29,999,999 ns".
static_assert(INPUT_MIN_HOLD_NS == 29999999 + 1);

void input_handle_event(const SDL_Event* ev)
{
    input_script_play();
    switch (ev->type) {
    case SDL_EVENT_USER:  // the platform's once-per-pump notice
        release_due_keys(plat_ticks_ns());
        break;
    case SDL_EVENT_WINDOW_FOCUS_LOST:
        // The key-up events of keys held now may never arrive.
        std::memset(input_key, 0, sizeof input_key);
        std::memset(g_timing.release_pending, 0, sizeof g_timing.release_pending);
        input_key_shifts = 0;
        break;
    case SDL_EVENT_KEY_DOWN:
        on_key_down(ev->key);
        break;
    case SDL_EVENT_KEY_UP:
        on_key_up(ev->key);
        break;
    case SDL_EVENT_TEXT_INPUT:
        on_text(ev->text);
        break;
    case SDL_EVENT_MOUSE_MOTION:
        store_mouse(ev->motion.x, ev->motion.y);
        break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        on_mouse_button(ev->button);
        break;
    case SDL_EVENT_GAMEPAD_ADDED:
    case SDL_EVENT_GAMEPAD_REMOVED:
        input_pad_on_event(ev);
        break;
    default:
        break;
    }
}

void input_virtual_key(int code, int character, bool down)
{
    if (code < 1 || code > 127)
        return;
    uint64_t now = plat_ticks_ns();
    if (down) {
        press(code, now);
        input_keybuf_push(code, character);
    } else {
        release(code, now);
    }
}

void input_set_fullscreen_key(void (*toggle)()) { g_fullscreen_toggle = toggle; }

void input_init()
{
    if (const input_hooks* h = input_active_hooks()) {
        if (h->init)
            h->init();
        return;
    }
    if (g_initialised)
        return;
    g_initialised = true;
    plat_add_event_handler(input_handle_event);
    SDL_AddEventWatch(input_background_watch, nullptr);
    touch_init();
    if (!plat_headless())
        input_pad_open_first();
}

void input_reset_for_test()
{
    std::memset(input_key, 0, sizeof input_key);
    input_key_shifts = 0;
    input_mouse_x = input_mouse_y = input_mouse_b = 0;
    input_keybuf_clear();
    g_timing = key_timing{};
    input_script_reset();
    input_pause_request_clear();
    input_pad_close();
    input_cursor_release();
    input_set_hooks(nullptr);
    input_text_input(false, 0);
    g_fullscreen_toggle = nullptr;
    if (g_initialised)
        SDL_RemoveEventWatch(input_background_watch, nullptr);
    g_initialised = false;
}
