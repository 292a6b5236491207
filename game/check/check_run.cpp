#include "game/check/check_run.h"

#include <cstdio>
#include <cstring>

#include "game/check/check_args.h"
#include "game/check/command_line.h"
#include "game/glue/log2file.h"
#include "game/sim/control.h"
#include "game/sim/play.h"
#include "game/sim/player.h"
#include "game/sim/sim_trace.h"

namespace {

long read_stdio(void* ctx, uint8_t* buf, size_t n)
{
    auto* f = static_cast<FILE*>(ctx);
    const size_t got = std::fread(buf, 1, n, f);
    if (got > 0)
        return static_cast<long>(got);
    return std::ferror(f) ? -1 : 0;
}

REPLAY* read_replay_file(const char* path)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return nullptr;
    REPLAY* r = replay_read(read_stdio, f, path);
    std::fclose(f);
    return r;
}

const char* const HELP =
    "Usage: qzrcheck [-check] [-tiny|-jumps|-combos|-sd|-keys|-all] [--sim-trace FILE] replay.qzr\n"
    "\n"
    "Verifies a Sky Hopper replay as \"skyhopper -check\" does, without a display, audio or the\n"
    "game's data, and prints the same XML report on standard output. Exit status 0 once the\n"
    "replay was read (whether its claims match or not; see the report), 1 when it could not be.\n"
    "\n"
    "Options:\n"
    "  -check                  accepted for the same command line as the game; implied\n"
    "  -tiny                   report only whether the claimed results match\n"
    "  -jumps                  report every sequence of equal-distance jumps\n"
    "  -combos                 report every combo\n"
    "  -sd                     report the replay's timing samples\n"
    "  -keys                   report presses of the left, right and jump keys\n"
    "  -all                    report jumps, combos, timing samples and keys\n"
    "  --sim-trace FILE        append the simulation digest to FILE (every tick with\n"
    "                          SKYHOP_TRACE_VERBOSE set)\n"
    "  --help                  show this text and exit\n"
    "  --version               show the version and exit\n"
    "The game's other options (--data DIR, --user-dir DIR, --headless, ...) are accepted and\n"
    "have no effect.\n";

// "--help" or "--version" where an option stands (not as an option's value).
int answer_help_or_version(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        if (help || std::strcmp(argv[i], "--version") == 0) {
            std::fputs(help ? HELP : version_text().c_str(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        for (const port_opt& o : port_opts) {
            if (std::strcmp(argv[i], o.name) == 0)
                i += o.args;
        }
    }
    return -1;
}

}  // namespace

bool check_prepare()
{
    qzrcheck = 1;
    init_control(&ctrl);
    if (!init_player_slot())
        return false;
    play_check_mode = 1;
    return true;
}

int check_play()
{
    if (new_game())
        play();
    return 0;
}

int qzrcheck_run(int argc, char** argv)
{
    const int answered = answer_help_or_version(argc, argv);
    if (answered >= 0)
        return answered;
    // As the game: silent log, the trace configured before the game's own
    // arguments are read.
    qzrcheck = 1;
    if (const char* trace = sim_trace_option(argc, argv))
        port_sim_trace_configure(trace);

    int n = 0;
    char** args = port_strip_args(argc, argv, &n);
    if (!args)
        return 1;
    const check_args a = parse_check_args(n, args);
    int status = 1;
    demo = a.file ? read_replay_file(a.file) : nullptr;
    if (!demo)
        print_check_error(a.file);
    else if (check_prepare())
        status = check_play();
    port_free_args(args);
    if (demo) {
        destroy_replay(demo);
        demo = nullptr;
    }
    destroy_game_data(gameData);
    gameData = nullptr;
    free_player_slot();
    return status;
}
