// The program's entry: starts the platform, checks for the game data, lets
// the platform modules read their settings and options, strips those options
// and hands the rest of the command line to the game.
#include "game/shell/main_port.h"

#include <SDL3/SDL.h>

#include <cstdlib>
#include <cstring>

#include "game/shell/gamepad_setup.h"
#include "game/shell/help.h"
#include "game/sim/sim_trace.h"
#include "platform/capture.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/port_config.h"
#include "platform/present.h"
#include "platform/render.h"
#include "platform/sched.h"
#include "render/modern.h"
#include "sound/a4_sound.h"

namespace {

bool any_arg_is(int argc, char** argv, const char* word)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && SDL_strcasecmp(argv[i], word) == 0)
            return true;
    }
    return false;
}

// On this system standard output and error already reach the terminal that
// started the program, so check and headless runs need no console set-up.
void prepare_console(int, char**) {}

}  // namespace

bool game_data_present()
{
    static const char* const required[] = {"data/data.dat", "data/loading.dat"};
    for (const char* name : required) {
        char path[2048];
        if (!plat_resolve_read(name, path, sizeof path) || !SDL_GetPathInfo(path, nullptr)) {
            plat_message_box("Sky Hopper",
                             "The Sky Hopper game data was not found.\n\n"
                             "Put this program into your Sky Hopper 1.5 folder (the one that contains the "
                             "\"data\" and \"characters\" folders), or start it with\n"
                             "  --data \"<your Sky Hopper folder>\"");
            return false;
        }
    }
    return true;
}

extern "C" int SDL_main(int argc, char** argv)
{
    // Before the platform starts: no display, audio or data is needed to
    // answer these.
    const int answered = answer_help_or_version(argc, argv);
    if (answered >= 0)
        return answered;
    // A mistyped option is refused here, before any folder or file is made.
    if (refuse_unknown_options("skyhopper", argc, argv) != 0)
        return 2;

    if (any_arg_is(argc, argv, "-check") || any_arg_is(argc, argv, "--headless"))
        prepare_console(argc, argv);

    if (!plat_init(argc, argv))
        return 1;

    if (!any_arg_is(argc, argv, "-check") && !game_data_present()) {
        plat_shutdown();
        return 1;
    }

    port_config_load(argc, argv);
    // The sound system takes its output rate and master gain before the
    // game installs it.
    const port_audio_settings& audio = port_audio_cfg();
    a4_sound_configure(audio.rate, static_cast<float>(audio.master_volume) / 100.0f);
    capture_configure(argc, argv);
    present_install();
    // The modern renderer is the frame renderer's to call once a window opens.
    modern_install();

    // Every occurrence is honoured in turn, so the last one wins.
    if (const char* trace = sim_trace_option(argc, argv))
        port_sim_trace_configure(trace);
    const char* key_script = nullptr;
    for (int i = 1; i < argc - 1; ++i) {
        if (std::strcmp(argv[i], "--sim-speed") == 0)
            sched_set_speed(SDL_atof(argv[i + 1]));
        else if (std::strcmp(argv[i], "--keys") == 0)
            key_script = argv[i + 1];
        else if (std::strcmp(argv[i], "--gamepad-mappings") == 0)
            set_gamepad_mappings_option(argv[i + 1]);
    }
    if (key_script)
        input_set_script(key_script);

    int game_argc = 0;
    char** game_argv = port_strip_args(argc, argv, &game_argc);
    if (!game_argv) {
        plat_shutdown();
        return 1;
    }
    int result = _mangled_main(game_argc, game_argv);
    port_free_args(game_argv);

    if (!plat_headless()) {
        SDL_Log("frames presented %llu, simulation ticks %llu, dropped ticks %llu",
                static_cast<unsigned long long>(render_frames_presented()),
                static_cast<unsigned long long>(sched_ticks()),
                static_cast<unsigned long long>(sched_dropped_ticks()));
    }
    plat_shutdown();
    return result;
}
