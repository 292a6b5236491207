// The program's entry: starts the platform, checks for the game data, lets
// the platform modules read their settings and options, strips those options
// and hands the rest of the command line to the game.
#include "game/shell/main_port.h"

#include <SDL3/SDL.h>

#include <cstdlib>
#include <cstring>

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

const port_opt port_opts[23] = {
    {"--data", 1},          {"--user-dir", 1},         {"--config", 1},     {"--headless", 0},
    {"--renderer", 1},      {"--filter", 1},           {"--interpolation", 1}, {"--widescreen", 1},
    {"--ui-scale", 1},      {"--vsync", 1},            {"--max-fps", 1},    {"--fullscreen", 0},
    {"--borderless", 0},    {"--windowed", 0},         {"--window", 1},     {"--capture", 1},
    {"--capture-ms", 1},    {"--capture-ticks", 1},    {"--exit-after-ms", 1}, {"--exit-after-ticks", 1},
    {"--sim-trace", 1},     {"--sim-speed", 1},        {"--keys", 1},
};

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

const port_opt* find_port_opt(const char* arg)
{
    for (const port_opt& o : port_opts) {
        if (std::strcmp(arg, o.name) == 0)
            return &o;
    }
    return nullptr;
}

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

char** port_strip_args(int argc, char** argv, int* out_argc)
{
    char** args = static_cast<char**>(std::calloc(static_cast<size_t>(argc) + 1, sizeof(char*)));
    if (!args) {
        *out_argc = 0;
        return nullptr;
    }
    int n = 0;
    if (argc > 0)
        args[n++] = argv[0];
    for (int i = 1; i < argc; ++i) {
        const port_opt* o = argv[i] ? find_port_opt(argv[i]) : nullptr;
        if (o) {
            i += o->args;  // the option's values go with it
            continue;
        }
        args[n++] = argv[i];
    }
    args[n] = nullptr;
    *out_argc = n;
    return args;
}

void port_free_args(char** args) { std::free(args); }

extern "C" int SDL_main(int argc, char** argv)
{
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
    const char* key_script = nullptr;
    for (int i = 1; i < argc - 1; ++i) {
        if (std::strcmp(argv[i], "--sim-trace") == 0)
            port_sim_trace_configure(argv[i + 1]);
        else if (std::strcmp(argv[i], "--sim-speed") == 0)
            sched_set_speed(SDL_atof(argv[i + 1]));
        else if (std::strcmp(argv[i], "--keys") == 0)
            key_script = argv[i + 1];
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
