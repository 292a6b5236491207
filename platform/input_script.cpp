// Key scripts: timed presses and releases given on the command line, and
// timed finger events for the touch controls.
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
        if (*p == 't') {
            script_event e{time, 0, false};
            if (!parse_finger(p, &e))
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
void input_script_reset() { g_script = script_state{}; }
