// The capture options of the command line.
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/capture.h"
#include "platform/capture_state.h"
#include "platform/plat_sdl.h"

capture_state g_capture;

uint64_t capture_parse_number(const char* text, const char** end)
{
    const char* p = text;
    while (*p == ' ')
        ++p;
    uint64_t v = 0;
    // The test is made before multiplying, so the sum cannot wrap. At 1844674407370955161 a next
    // digit of 5 still gives exactly UINT64_MAX, while 6 saturates; further digits leave it there
    // but are still consumed.
    while (*p >= '0' && *p <= '9') {
        uint64_t digit = static_cast<uint64_t>(*p - '0');
        // Saturate instead of wrapping: a huge limit stays huge.
        v = v > (UINT64_MAX - digit) / 10 ? UINT64_MAX : v * 10 + digit;
        ++p;
    }
    if (end)
        *end = p;
    return v;
}

int capture_parse_list(const char* text, uint64_t* out, int max)
{
    int n = 0;
    const char* p = text;
    // An empty item counts as 0, so "5,,7" gives 5, 0, 7. A trailing comma adds nothing, and any
    // other character after a number ends the list: "5,7x9" gives 5, 7.
    while (*p && n < max) {
        out[n++] = capture_parse_number(p, &p);
        if (*p != ',')
            break;
        ++p;
    }
    return n;
}

void capture_configure(int argc, char** argv)
{
    // Starting from a blank state rewinds both lists and the sequence; the capture times and the
    // time limit count from the moment stored next.
    g_capture = capture_state{};
    g_capture.start_ns = plat_ticks_ns();
    // An option in last position has no value: it is ignored (reading past
    // the end of the list would dereference a null argument).
    for (int i = 1; i + 1 < argc; ++i) {
        // When an option is repeated, the later value replaces the earlier one, lists included.
        const char* opt = argv[i];
        const char* val = argv[i + 1];
        if (!opt || !val)
            continue;
        if (std::strcmp(opt, "--capture") == 0) {
            // A cut path would name another folder: refuse it instead.
            if (std::strlen(val) >= sizeof g_capture.folder) {
                std::fprintf(stderr, "capture folder too long, capture is off: %.64s...\n", val);
                g_capture.folder[0] = '\0';
            } else {
                SDL_strlcpy(g_capture.folder, val, sizeof g_capture.folder);
            }
        } else if (std::strcmp(opt, "--capture-ms") == 0) {
            g_capture.time_count = capture_parse_list(val, g_capture.times, CAPTURE_LIST_MAX);
        } else if (std::strcmp(opt, "--capture-ticks") == 0) {
            g_capture.tick_count = capture_parse_list(val, g_capture.ticks, CAPTURE_LIST_MAX);
        } else if (std::strcmp(opt, "--exit-after-ms") == 0) {
            g_capture.exit_after_ms = capture_parse_number(val, nullptr);
        } else if (std::strcmp(opt, "--exit-after-ticks") == 0) {
            g_capture.exit_after_ticks = capture_parse_number(val, nullptr);
        }
    }
    // A failure is only logged: the folder stays set, so due frames are still attempted and each
    // reports its own error.
    if (g_capture.folder[0] && !SDL_CreateDirectory(g_capture.folder))
        SDL_Log("capture: cannot create %s: %s", g_capture.folder, SDL_GetError());
    // Registered even with capture off, so the exit limits work on their own.
    plat_set_exit_check(capture_exit_requested);
}

const char* capture_folder() { return g_capture.folder; }
int capture_sequence() { return g_capture.sequence; }
// Clears the start time too, but leaves the exit check registered.
void capture_reset_for_test() { g_capture = capture_state{}; }
