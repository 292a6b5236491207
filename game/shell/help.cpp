#include "game/shell/help.h"

#include <cstdio>
#include <cstring>

#include "game/shell/main_port.h"

std::string help_text()
{
    return "Usage: skyhopper [options] [replay.qzr | profile.qzp]\n"
           "       skyhopper -check [-tiny|-jumps|-combos|-sd|-keys|-all] replay.qzr\n"
           "\n"
           "Options:\n"
           "  --data DIR              folder holding the game's data/ and characters/ folders\n"
           "  --user-dir DIR          per-user folder for configuration, profiles, replays and the log\n"
           "  --headless              run without a window, audio device or waiting (also SKYHOP_HEADLESS)\n"
           "  -check ...              verify a replay and print the XML report on standard output\n"
           "  -tiny                   check report: only whether the claimed results match\n"
           "  -jumps                  check report: every sequence of equal-distance jumps\n"
           "  -combos                 check report: every combo\n"
           "  -sd                     check report: the replay's timing samples\n"
           "  -keys                   check report: presses of the left, right and jump keys\n"
           "  -all                    check report: jumps, combos, timing samples and keys\n"
           "  --sim-speed F           simulation speed factor (0.01 to 1000; anything else means 1)\n"
           "  --fullscreen            fullscreen display\n"
           "  --borderless            borderless window covering the display\n"
           "  --windowed              window\n"
           "  --window WxH            window size\n"
           "  --renderer NAME         renderer: faithful or modern\n"
           "  --filter NAME           scaling filter: nearest, linear or pixelart\n"
           "  --interpolation on|off  smooth movement between simulation ticks (modern renderer)\n"
           "  --widescreen on|off     show the tower's surroundings (modern renderer)\n"
           "  --ui-scale F            size of the status display (modern renderer)\n"
           "  --vsync on|off          wait for the display's refresh\n"
           "  --max-fps N             frame rate limit\n"
           "  --config FILE           the settings file to use\n"
           "  --keys SCRIPT           scripted key presses (a file, or the script itself)\n"
           "  --sim-trace FILE        append the simulation digest of every game to FILE\n"
           "  --capture DIR           save captured frames as PNG files into DIR\n"
           "  --capture-ms LIST       capture frames at these times\n"
           "  --capture-ticks LIST    capture frames at these ticks\n"
           "  --exit-after-ms N       end the program after N milliseconds\n"
           "  --exit-after-ticks N    end the program after N simulation ticks\n"
           "  --help                  show this text and exit\n"
           "  --version               show the version and exit\n";
}

namespace {

// How many values follow a platform option; 0 for anything else.
int values_after(const char* arg)
{
    for (const port_opt& o : port_opts) {
        if (std::strcmp(arg, o.name) == 0)
            return o.args;
    }
    return 0;
}

}  // namespace

int answer_help_or_version(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!argv[i])
            break;
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        const bool version = std::strcmp(argv[i], "--version") == 0;
        if (help || version) {
            const std::string text = help ? help_text() : version_text();
            std::fputs(text.c_str(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        i += values_after(argv[i]);
    }
    return -1;
}
