// Platform start-up and shutdown, the event pump, focus and quit requests.
#include "platform/plat_sdl.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/plat_state.h"

namespace {

// State of one platform run. Shutdown empties the handler list, but the focus callbacks and the
// exit check stay registered for a later start.
struct plat_core {
    bool started = false;
    bool headless = false;
    plat_event_handler handlers[8] = {};
    int handler_count = 0;
    plat_focus_fn focus_in = nullptr;
    plat_focus_fn focus_out = nullptr;
    bool focus = true;
    bool quit = false;
    plat_exit_check_fn exit_check = nullptr;
};

plat_core g_core;

// Either option counts at any position after the program name and in any letter case. The
// environment variable counts by being set, whatever its value.
bool is_headless_run(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && (SDL_strcasecmp(argv[i], "--headless") == 0 || SDL_strcasecmp(argv[i], "-check") == 0))
            return true;
    }
    return std::getenv("SKYHOP_HEADLESS") != nullptr;
}

}  // namespace

bool plat_init(int argc, char** argv)
{
    if (g_core.started)
        return true;

    // Decided before SDL starts, because both the signal hint and the choice of subsystems depend
    // on it. The hint must be in place when SDL_Init runs.
    g_core.headless = is_headless_run(argc, argv);
    if (g_core.headless)
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    SDL_SetAppMetadata("Sky Hopper (portable)", "1.0", "org.skyhopper.port");

    SDL_InitFlags flags = g_core.headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_GAMEPAD | SDL_INIT_EVENTS);
    if (!SDL_Init(flags)) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return false;
    }
    g_core.started = true;
    g_core.focus = true;
    g_core.quit = false;

    // SDL turns these signals into quit events itself, except in headless
    // runs, where its handlers are off; a headless run must still stop.
    if (g_core.headless) {
        plat_install_signal_handlers();
        // The order matters: switching on copies the real time into the virtual clock, so the zero
        // has to be set afterwards for every run to start at the same reading.
        plat_set_virtual_clock(true);
        plat_set_virtual_time_ns(0);
    }

    plat_setup_dirs(argc, argv);
    return true;
}

void plat_shutdown()
{
    if (!g_core.started)
        return;
    // The stream must go before SDL_Quit, so that the audio module clears its own pointer and is
    // not left holding a destroyed stream.
    plat_audio_close();
    SDL_Quit();
    g_core.started = false;
    // The handlers belong to this start: the modules add theirs again when
    // a later start sets them up (adding one twice keeps one).
    g_core.handler_count = 0;
    if (g_core.headless)
        plat_set_virtual_clock(false);
    g_core.headless = false;
}

bool plat_started() { return g_core.started; }
bool plat_headless() { return g_core.headless; }
void plat_set_headless_for_test(bool headless) { g_core.headless = headless; }

// Handlers run in the order they were added. There is room for eight; a null, a repeat or a ninth
// is ignored without a report.
void plat_add_event_handler(plat_event_handler fn)
{
    if (!fn || g_core.handler_count >= 8)
        return;
    for (int i = 0; i < g_core.handler_count; ++i) {
        if (g_core.handlers[i] == fn)
            return;
    }
    g_core.handlers[g_core.handler_count++] = fn;
}

void plat_set_focus_callbacks(plat_focus_fn on_in, plat_focus_fn on_out)
{
    g_core.focus_in = on_in;
    g_core.focus_out = on_out;
}

static void dispatch(const SDL_Event* ev)
{
    for (int i = 0; i < g_core.handler_count; ++i)
        g_core.handlers[i](ev);
}

void plat_pump_events()
{
    if (!g_core.started)
        return;

    // The once-per-pump notice (key hold times are checked on it).
    SDL_Event pump;
    SDL_zero(pump);
    pump.type = SDL_EVENT_USER;
    // Sent straight to the handlers rather than through SDL's queue, so it arrives once per pump
    // even when no event is waiting.
    dispatch(&pump);

    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_EVENT_QUIT:
        case SDL_EVENT_WINDOW_CLOSE_REQUESTED:
            g_core.quit = true;
            break;
        case SDL_EVENT_WILL_ENTER_BACKGROUND:
        case SDL_EVENT_WINDOW_FOCUS_LOST:
            // Going to the background and losing focus can both arrive for one switch. Testing the
            // old state runs the callback once: the first event finds true and sets false, the
            // second finds false. The flag changes after the callback, so plat_has_focus still
            // gives the old answer inside it.
            if (g_core.focus && g_core.focus_out)
                g_core.focus_out();
            g_core.focus = false;
            break;
        case SDL_EVENT_DID_ENTER_FOREGROUND:
        case SDL_EVENT_WINDOW_FOCUS_GAINED:
            if (!g_core.focus && g_core.focus_in)
                g_core.focus_in();
            g_core.focus = true;
            break;
        default:
            break;
        }
        // Handlers see each event, quit and focus events included, after the state above has been
        // updated.
        dispatch(&ev);
    }
}

bool plat_quit_requested()
{
    // The signal handler can only set its own flag, so the request is carried over here, where it
    // stays until cleared. The exit check is not stored: it is asked again on each call while no
    // quit stands.
    if (plat_signal_quit_pending())
        g_core.quit = true;
    if (g_core.quit)
        return true;
    return g_core.exit_check && g_core.exit_check();
}

void plat_request_quit() { g_core.quit = true; }

void plat_clear_quit_request()
{
    g_core.quit = false;
    // Both flags must go, or a signal still pending would set the quit flag again at the next
    // query.
    plat_clear_signal_quit();
}

bool plat_has_focus() { return g_core.focus; }

void plat_set_exit_check(plat_exit_check_fn fn) { g_core.exit_check = fn; }

static void print_box(const char* title, const char* message)
{
    std::fprintf(stderr, "%s: %s\n", title ? title : "", message ? message : "");
}

void plat_message_box(const char* title, const char* message)
{
    if (g_core.headless || !g_core.started) {
        print_box(title, message);
        return;
    }
    if (!SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title ? title : "", message ? message : "", nullptr))
        print_box(title, message);
}

// Gives 1 only when the second button is chosen. A headless or stopped platform, a box that cannot
// be shown and one closed without a choice all give 0.
int plat_choice_box(const char* title, const char* message, const char* first_button, const char* second_button)
{
    if (g_core.headless || !g_core.started) {
        print_box(title, message);
        return 0;
    }
    SDL_MessageBoxButtonData buttons[2];
    int count = 0;
    if (first_button) {
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, first_button};
    }
    if (second_button) {
        // The id is fixed at 1 and not taken from the position, so when only the second button is
        // given it sits at index 0 and still returns 1.
        buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, second_button};
    }
    SDL_MessageBoxData box;
    SDL_zero(box);
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = nullptr;
    box.title = title ? title : "";
    box.message = message ? message : "";
    box.numbuttons = count;
    box.buttons = count ? buttons : nullptr;
    box.colorScheme = nullptr;
    int chosen = -1;
    if (!SDL_ShowMessageBox(&box, &chosen))
        return 0;
    return chosen == 1 ? 1 : 0;
}

bool plat_open_url(const char* url)
{
    // A null address or a stopped platform gives false before SDL is asked.
    if (!g_core.started || !url)
        return false;
    return SDL_OpenURL(url);
}
