/*
 * Takes a replay check from the command line to the exit status. The options are answered or
 * refused first, then the platform's are stripped and the rest parsed, and only then is the replay
 * loaded into the global demo, prepared for and played. Every path that gets past the stripping
 * ends in the same cleanup, which releases the globals the run filled.
 */
#include "game/check/check_run.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/check/check_args.h"
#include "game/check/command_line.h"
#include "game/glue/log2file.h"
#include "game/sim/control.h"
#include "game/sim/play.h"
#include "game/sim/player.h"
#include "game/sim/sim_trace.h"

namespace {

// Read callback for replay_read: a positive byte count, 0 at the end of the file, -1 on an error.
// Bytes that arrived before an error are handed over first.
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

std::string help_text()
{
    return "Usage: qzrcheck [-check] [-tiny|-jumps|-combos|-sd|-keys|-all] [--sim-trace FILE] replay.qzr\n"
           "\n"
           "Verifies a Sky Hopper replay as \"skyhopper -check\" does, without a display, audio or the\n"
           "game's data, and prints the same XML report on standard output. Exit status 0 once the\n"
           "replay was read (whether its claims match or not; see the report), 1 when it could not be,\n"
           "2 for an unknown option, or an option whose value is missing or of the wrong form.\n"
           "\n"
           "Options:\n" +
           option_help_lines(OPT_CHECKER_HELP) +
           "The game's other options (--data DIR, --user-dir DIR, --headless, ...) are accepted and\n"
           "have no effect.\n";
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
    const int answered = print_help_or_version(help_text(), argc, argv);
    if (answered >= 0)
        return answered;
    if (refuse_unknown_options("qzrcheck", argc, argv) != 0)
        return 2;
    // As the game: silent log, the trace configured before the game's own
    // arguments are read.
    qzrcheck = 1;
    // Searches the full argv, because port_strip_args removes --sim-trace together with its value.
    if (const char* trace = sim_trace_option(argc, argv))
        port_sim_trace_configure(trace);

    int n = 0;
    char** args = port_strip_args(argc, argv, &n);
    if (!args)
        return 1;
    const check_args a = parse_check_args(n, args);
    // Stays 1 when no replay was loaded and when check_prepare fails.
    int status = 1;
    demo = a.file ? read_replay_file(a.file) : nullptr;
    if (!demo)
        print_check_error(a.file);
    else if (check_prepare())
        status = check_play();
    // Must follow the last use of args; the strings themselves still belong to argv.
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
