// Key scripts: timed presses and releases given on the command line, and
// timed finger events for the touch controls.
//
// Finger, key-event and focus entries go through SDL's event queue, as the
// window system's events would.
//
// Script times count from the moment the script is set. In runs on virtual
// time (headless, or the scheduler's virtual mode) waits return at once, so
// real time would put a scripted key on whatever tick the machine reached;
// there the script clock is the simulation's own: 20 ms per scheduler tick.
#include <SDL3/SDL.h>

#include <string>

#include "platform/input_internal.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/present.h"
#include "platform/sched.h"

namespace {

constexpr size_t SCRIPT_FILE_MAX = 64 * 1024;
constexpr uint64_t TICK_MS = 20;

struct script_state {
    script_event events[INPUT_SCRIPT_MAX];
    int count = 0;
    int position = 0;
    uint64_t start_ns = 0;
    uint64_t start_tick = 0;
};

script_state g_script;
// The modifier keys that key-event entries hold down.
SDL_Keymod g_script_mod = SDL_KMOD_NONE;

uint64_t parse_decimal(const char*& p)
{
    uint64_t v = 0;
    while (*p >= '0' && *p <= '9') {
        uint64_t digit = static_cast<uint64_t>(*p - '0');
        v = v > (UINT64_MAX - digit) / 10 ? UINT64_MAX : v * 10 + digit;
        ++p;
    }
    return v;
}

// A decimal number such as 0.25 or 1; false when there is no digit.
bool parse_fraction(const char*& p, float* out)
{
    if ((*p < '0' || *p > '9') && *p != '.')
        return false;
    double v = static_cast<double>(parse_decimal(p));
    if (*p == '.') {
        ++p;
        double scale = 0.1;
        for (; *p >= '0' && *p <= '9'; ++p, scale *= 0.1)
            v += (*p - '0') * scale;
    }
    *out = static_cast<float>(v);
    return true;
}

// The finger part of an entry after its time: "tN+X/Y", "tN=X/Y" or "tN-".
bool parse_finger(const char*& p, script_event* e)
{
    if (*p != 't')
        return false;
    ++p;
    if (*p < '0' || *p > '9')
        return false;
    uint64_t finger = parse_decimal(p);
    e->code = finger > 1000 ? 1000 : static_cast<int>(finger);
    char action = *p++;
    if (action == '-') {
        e->kind = SCRIPT_FINGER_UP;
        return true;
    }
    if (action != '+' && action != '=')
        return false;
    e->kind = action == '+' ? SCRIPT_FINGER_DOWN : SCRIPT_FINGER_MOTION;
    e->down = action == '+';
    if (!parse_fraction(p, &e->x) || *p != '/')
        return false;
    ++p;
    return parse_fraction(p, &e->y);
}

// "k+S" or "k-S" after the time: a key event of SDL scancode S.
bool parse_key_event(const char*& p, script_event* e)
{
    if (*p != 'k' || (p[1] != '+' && p[1] != '-') || p[2] < '0' || p[2] > '9')
        return false;
    e->kind = SCRIPT_KEY_EVENT;
    e->down = p[1] == '+';
    p += 2;
    const uint64_t scancode = parse_decimal(p);
    e->code = scancode >= SDL_SCANCODE_COUNT ? 0 : static_cast<int>(scancode);
    return true;
}

// "f+" or "f-" after the time: the window gains or loses the focus.
bool parse_focus(const char*& p, script_event* e)
{
    if (*p != 'f' || (p[1] != '+' && p[1] != '-'))
        return false;
    e->kind = SCRIPT_FOCUS;
    e->down = p[1] == '+';
    p += 2;
    return true;
}

SDL_Keymod modifier_of(int scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_LCTRL: return SDL_KMOD_LCTRL;
    case SDL_SCANCODE_RCTRL: return SDL_KMOD_RCTRL;
    case SDL_SCANCODE_LSHIFT: return SDL_KMOD_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return SDL_KMOD_RSHIFT;
    case SDL_SCANCODE_LALT: return SDL_KMOD_LALT;
    case SDL_SCANCODE_RALT: return SDL_KMOD_RALT;
    case SDL_SCANCODE_LGUI: return SDL_KMOD_LGUI;
    case SDL_SCANCODE_RGUI: return SDL_KMOD_RGUI;
    default: return SDL_KMOD_NONE;
    }
}

SDL_WindowID script_window()
{
    SDL_Window* w = present_window();
    return w ? SDL_GetWindowID(w) : 0;
}

void push_key_event(const script_event& e)
{
    const SDL_Keymod mod = modifier_of(e.code);
    g_script_mod = static_cast<SDL_Keymod>(e.down ? (g_script_mod | mod) : (g_script_mod & ~mod));
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = e.down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    ev.key.timestamp = SDL_GetTicksNS();
    ev.key.windowID = script_window();
    ev.key.scancode = static_cast<SDL_Scancode>(e.code);
    ev.key.mod = g_script_mod;
    ev.key.key = SDL_GetKeyFromScancode(ev.key.scancode, g_script_mod, false);
    ev.key.down = e.down;
    SDL_PushEvent(&ev);
}

void push_focus(const script_event& e)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = e.down ? SDL_EVENT_WINDOW_FOCUS_GAINED : SDL_EVENT_WINDOW_FOCUS_LOST;
    ev.window.timestamp = SDL_GetTicksNS();
    ev.window.windowID = script_window();
    SDL_PushEvent(&ev);
}

void push_finger(const script_event& e)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = e.kind == SCRIPT_FINGER_DOWN   ? SDL_EVENT_FINGER_DOWN
              : e.kind == SCRIPT_FINGER_MOTION ? SDL_EVENT_FINGER_MOTION
                                               : SDL_EVENT_FINGER_UP;
    ev.tfinger.timestamp = SDL_GetTicksNS();
    ev.tfinger.touchID = 1;
    // Finger ids start at 1: SDL treats 0 as no finger.
    ev.tfinger.fingerID = static_cast<SDL_FingerID>(e.code) + 1;
    ev.tfinger.x = e.x;
    ev.tfinger.y = e.y;
    ev.tfinger.pressure = e.kind == SCRIPT_FINGER_UP ? 0.0f : 1.0f;
    SDL_PushEvent(&ev);
}

uint64_t script_now_ms()
{
    if (sched_is_virtual())
        return (sched_ticks() - g_script.start_tick) * TICK_MS;
    return (plat_ticks_ns() - g_script.start_ns) / 1000000;
}

// A file's entries may stand on lines of their own: blanks and line breaks
// separate entries like commas.
std::string script_text_of_file(const char* data, size_t size)
{
    std::string out;
    bool pending_separator = false;
    for (size_t i = 0; i < size && data[i]; ++i) {
        char c = data[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',') {
            pending_separator = !out.empty();
            continue;
        }
        if (pending_separator)
            out += ',';
        pending_separator = false;
        out += c;
    }
    return out;
}

}  // namespace

int input_parse_script(const char* text, script_event* out, int max)
{
    int n = 0;
    const char* p = text;
    while (p && *p && n < max) {
        uint64_t time = parse_decimal(p);
        if (*p == 't' || *p == 'k' || *p == 'f') {
            script_event e{time, 0, false};
            const bool ok = *p == 't' ? parse_finger(p, &e) : *p == 'k' ? parse_key_event(p, &e) : parse_focus(p, &e);
            if (!ok)
                break;  // this entry is dropped
            out[n++] = e;
            if (*p != ',')
                break;  // this entry stays
            ++p;
            continue;
        }
        if (*p != '+' && *p != '-')
            break;  // this entry is dropped
        bool down = *p == '+';
        ++p;
        uint64_t code = parse_decimal(p);
        // Codes beyond the key range stay in the script but change nothing.
        out[n++] = {time, code > 0x7fffffff ? 0x7fffffff : static_cast<int>(code), down};
        if (*p != ',')
            break;  // this entry stays
        ++p;
    }
    return n;
}

int input_script_character(int code)
{
    // So that scripts can type names: letters give their lower-case letter,
    // digit keys their digit.
    if (code >= 1 && code <= 26)
        return 'a' + code - 1;
    if (code == 27)
        return '0';
    if (code >= 28 && code <= 36)
        return '1' + code - 28;
    switch (code) {
    case KEY_ESC:
        return 27;
    case KEY_ENTER:
        return 13;
    case KEY_SPACE:
        return 32;
    default:
        return 0;
    }
}

void input_set_script(const char* value)
{
    g_script.position = 0;
    g_script.start_ns = plat_ticks_ns();
    g_script.start_tick = sched_ticks();
    if (!value)
        return;

    size_t size = 0;
    SDL_PathInfo info;
    void* data = nullptr;
    if (SDL_GetPathInfo(value, &info) && info.type == SDL_PATHTYPE_FILE) {
        if (info.size > SCRIPT_FILE_MAX) {
            SDL_Log("key script %s: larger than %zu bytes, not used", value, SCRIPT_FILE_MAX);
            g_script.count = 0;
            return;
        }
        data = SDL_LoadFile(value, &size);
    }
    if (data) {
        std::string text = script_text_of_file(static_cast<const char*>(data), size);
        SDL_free(data);
        g_script.count = input_parse_script(text.c_str(), g_script.events, INPUT_SCRIPT_MAX);
        SDL_Log("key script %s: %d entries", value, g_script.count);
    } else {
        g_script.count = input_parse_script(value, g_script.events, INPUT_SCRIPT_MAX);
        SDL_Log("key script: %d entries", g_script.count);
    }
}

void input_script_play()
{
    if (g_script.position >= g_script.count)
        return;
    uint64_t now = script_now_ms();
    while (g_script.position < g_script.count && g_script.events[g_script.position].time_ms <= now) {
        const script_event& e = g_script.events[g_script.position++];
        if (e.kind == SCRIPT_KEY_EVENT) {
            push_key_event(e);
            continue;
        }
        if (e.kind == SCRIPT_FOCUS) {
            push_focus(e);
            continue;
        }
        if (e.kind != SCRIPT_KEY) {
            push_finger(e);
            continue;
        }
        if (e.code < 1 || e.code > 127)
            continue;
        // Scripted keys are exact: no minimum hold time.
        input_key[e.code] = e.down ? 1 : 0;
        if (e.down)
            input_keybuf_push(e.code, input_script_character(e.code));
    }
}

int input_script_count() { return g_script.count; }
void input_script_reset()
{
    g_script = script_state{};
    g_script_mod = SDL_KMOD_NONE;
}
