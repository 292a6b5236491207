#include "game/check/command_line.h"

#include <cstdlib>
#include <cstring>

#include "config/skyhop_build.h"
#include "config/skyhop_version.h"

const port_opt port_opts[23] = {
    {"--data", 1},          {"--user-dir", 1},         {"--config", 1},     {"--headless", 0},
    {"--renderer", 1},      {"--filter", 1},           {"--interpolation", 1}, {"--widescreen", 1},
    {"--ui-scale", 1},      {"--vsync", 1},            {"--max-fps", 1},    {"--fullscreen", 0},
    {"--borderless", 0},    {"--windowed", 0},         {"--window", 1},     {"--capture", 1},
    {"--capture-ms", 1},    {"--capture-ticks", 1},    {"--exit-after-ms", 1}, {"--exit-after-ticks", 1},
    {"--sim-trace", 1},     {"--sim-speed", 1},        {"--keys", 1},
};

namespace {

const port_opt* find_port_opt(const char* arg)
{
    for (const port_opt& o : port_opts) {
        if (std::strcmp(arg, o.name) == 0)
            return &o;
    }
    return nullptr;
}

}  // namespace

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

const char* sim_trace_option(int argc, char** argv)
{
    const char* path = nullptr;
    for (int i = 1; i < argc - 1; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--sim-trace") == 0)
            path = argv[i + 1];
    }
    return path;
}

std::string version_text()
{
    return "Sky Hopper " SKYHOP_VERSION "\n"
           "build " SKYHOP_BUILD_VERSION " (" SKYHOP_BUILD_DETAILS ")\n";
}
