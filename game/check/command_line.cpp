/*
 * Describes each option once in a table and derives the help, the validation and the stripping
 * from it. The functions that walk the command line find an argument's row and use its args count
 * to step over the values, so a value that looks like an option is not taken for one. Help and
 * version are looked for separately from validation, and a caller that wants them to win over a
 * bad option must ask for them first. Words with a single dash that the table lacks pass through
 * untouched.
 */
#include "game/check/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "config/skyhop_build.h"
#include "config/skyhop_version.h"

namespace {
// Bits of help_in, which option_help_lines tests against the bit of the program asking.
constexpr unsigned BOTH = OPT_GAME_HELP | OPT_CHECKER_HELP;
constexpr unsigned GAME = OPT_GAME_HELP;
}  // namespace

// The number of rows must equal PORT_OPT_COUNT, or this definition conflicts with the declaration
// in the header. Row order is help order. The value's name is only printed: "-check" shows "..."
// but takes no arguments, because args alone decides how many are consumed. "-keys" and "--keys"
// are separate options, the first left for the game's parser and the second removed as a platform
// option.
const port_opt port_opts[] = {
    {"--data", 1, true, "DIR", opt_value::text, GAME, "folder holding the game's data/ and characters/ folders"},
    {"--user-dir", 1, true, "DIR", opt_value::text, GAME,
     "per-user folder for configuration, profiles, replays and the log"},
    {"--headless", 0, true, nullptr, opt_value::none, GAME,
     "run without a window, audio device or waiting (also SKYHOP_HEADLESS)"},
    {"-check", 0, false, "...", opt_value::none, BOTH, "verify a replay and print the XML report on standard output"},
    {"-tiny", 0, false, nullptr, opt_value::none, BOTH, "check report: only whether the claimed results match"},
    {"-jumps", 0, false, nullptr, opt_value::none, BOTH, "check report: every sequence of equal-distance jumps"},
    {"-combos", 0, false, nullptr, opt_value::none, BOTH, "check report: every combo"},
    {"-sd", 0, false, nullptr, opt_value::none, BOTH, "check report: the replay's timing samples"},
    {"-keys", 0, false, nullptr, opt_value::none, BOTH, "check report: presses of the left, right and jump keys"},
    {"-all", 0, false, nullptr, opt_value::none, BOTH, "check report: jumps, combos, timing samples and keys"},
    {"--sim-speed", 1, true, "F", opt_value::number, GAME,
     "simulation speed factor (0.01 to 1000; any other number means 1)"},
    {"--fullscreen", 0, true, nullptr, opt_value::none, GAME, "fullscreen display"},
    {"--borderless", 0, true, nullptr, opt_value::none, GAME, "borderless window covering the display"},
    {"--windowed", 0, true, nullptr, opt_value::none, GAME, "window"},
    {"--window", 1, true, "WxH", opt_value::window_size, GAME, "window size"},
    {"--renderer", 1, true, "NAME", opt_value::renderer, GAME, "renderer: faithful or modern"},
    {"--filter", 1, true, "NAME", opt_value::filter, GAME, "scaling filter: nearest, linear or pixelart"},
    {"--interpolation", 1, true, "on|off", opt_value::on_off, GAME,
     "smooth movement between simulation ticks (modern renderer)"},
    {"--widescreen", 1, true, "on|off", opt_value::on_off, GAME, "show the tower's surroundings (modern renderer)"},
    {"--ui-scale", 1, true, "F", opt_value::scale, GAME, "size of the status display, or auto (modern renderer)"},
    {"--vsync", 1, true, "on|off", opt_value::on_off, GAME, "wait for the display's refresh"},
    {"--max-fps", 1, true, "N", opt_value::count, GAME, "frame rate limit (0: none)"},
    {"--config", 1, true, "FILE", opt_value::text, GAME, "the settings file to use"},
    {"--gamepad-mappings", 1, true, "FILE", opt_value::text, GAME,
     "gamepad mappings in SDL's format, after those of gamecontrollerdb.txt"},
    {"--keys", 1, true, "SCRIPT", opt_value::text, GAME, "scripted key presses (a file, or the script itself)"},
    {"--sim-trace", 1, true, "FILE", opt_value::text, BOTH,
     "append the simulation digest to FILE (each tick with SKYHOP_TRACE_VERBOSE)"},
    {"--capture", 1, true, "DIR", opt_value::text, GAME, "save captured frames as PNG files into DIR"},
    {"--capture-ms", 1, true, "LIST", opt_value::count_list, GAME, "capture frames at these times"},
    {"--capture-ticks", 1, true, "LIST", opt_value::count_list, GAME, "capture frames at these ticks"},
    {"--exit-after-ms", 1, true, "N", opt_value::count, GAME, "end the program after N milliseconds"},
    {"--exit-after-ticks", 1, true, "N", opt_value::count, GAME, "end the program after N simulation ticks"},
    {"--help", 0, false, nullptr, opt_value::none, BOTH, "show this text and exit"},
    {"--version", 0, false, nullptr, opt_value::none, BOTH, "show the version and exit"},
};

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One or more digits from p on; p ends after them.
bool digits(const char*& p)
{
    const char* start = p;
    while (is_digit(*p))
        ++p;
    return p != start;
}

// An optional sign, digits, and an optional fraction: 2, -1, 0.5, .25.
bool decimal(const char* v)
{
    // At least one digit is needed on either side of the point, so "5." and ".5" pass while "-",
    // "." and "1e3" fail.
    if (*v == '+' || *v == '-')
        ++v;
    const bool whole = digits(v);
    bool fraction = false;
    if (*v == '.') {
        ++v;
        fraction = digits(v);
    }
    return (whole || fraction) && *v == '\0';
}

// Spaces are allowed only before a number: "10, 20" passes, but "10 ,20" fails at the space and
// "10," fails because no digits follow the comma.
bool count_list(const char* v)
{
    for (;;) {
        while (*v == ' ')
            ++v;
        if (!digits(v))
            return false;
        if (*v == '\0')
            return true;
        if (*v++ != ',')
            return false;
    }
}

bool window_size(const char* v)
{
    // Both numbers must fit an int.
    const char* w = v;
    // Nine digits reach at most 999999999, which a 32-bit int holds. In "640x480" the first run is
    // three long, then the lower-case x is stepped over. The length is measured after digits has
    // moved v, so the order of these tests matters.
    if (!digits(v) || v - w > 9 || *v++ != 'x')
        return false;
    const char* h = v;
    return digits(v) && v - h <= 9 && *v == '\0';
}

bool one_of(const char* v, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (strcasecmp(v, w) == 0)
            return true;
    }
    return false;
}

}  // namespace

bool option_value_ok(opt_value check, const char* value)
{
    // A null value is checked as an empty one, which every form but none refuses.
    const char* v = value ? value : "";
    switch (check) {
    case opt_value::none: return true;
    case opt_value::text: return *v != '\0';
    case opt_value::number: return decimal(v);
    case opt_value::count: return digits(v) && *v == '\0';
    case opt_value::count_list: return count_list(v);
    case opt_value::window_size: return window_size(v);
    case opt_value::renderer: return one_of(v, {"modern", "faithful"});
    case opt_value::filter: return one_of(v, {"nearest", "linear", "pixelart"});
    case opt_value::on_off:
        // The digits exactly, the words in any letter case: as the settings file.
        return std::strcmp(v, "1") == 0 || std::strcmp(v, "0") == 0 ||
               one_of(v, {"true", "on", "yes", "false", "off", "no"});
    case opt_value::scale: return strcasecmp(v, "auto") == 0 || decimal(v);
    }
    // Reached only by a value outside the enum.
    return false;
}

const port_opt* find_port_opt(const char* arg)
{
    for (const port_opt& o : port_opts) {
        // The match is exact, whereas parse_check_args ignores case. "-JUMPS" therefore finds no
        // row here, yet still works because single-dash words are not refused.
        if (std::strcmp(arg, o.name) == 0)
            return &o;
    }
    return nullptr;
}

std::string option_help_lines(unsigned program)
{
    std::string out;
    for (const port_opt& o : port_opts) {
        if (!(o.help_in & program))
            continue;
        std::string left = o.name;
        if (o.value)
            left += std::string(" ") + o.value;
        char line[256];
        // The padding of 23 and the space after it make the 24-character column.
        // "--gamepad-mappings FILE" fills it exactly; a longer left part would push its help text
        // to the right. A row too long for the buffer would be cut and lose its line break.
        std::snprintf(line, sizeof line, "  %-23s %s\n", left.c_str(), o.help);
        out += line;
    }
    return out;
}

int print_help_or_version(const std::string& help, int argc, char** argv)
{
    for (int i = 1; i < argc && argv[i]; ++i) {
        const bool asks_help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        if (asks_help || std::strcmp(argv[i], "--version") == 0) {
            std::fputs(asks_help ? help.c_str() : version_text().c_str(), stdout);
            // A failed flush turns the status into 1, so output that could not be written is not
            // reported as success.
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        // Steps over the option's values, so that in "--keys --help" the second word is read as
        // the script.
        if (const port_opt* o = find_port_opt(argv[i]))
            i += o->args;
    }
    return -1;
}

// Stops at the first problem, so one message is printed at most. The form of a value is checked,
// not its range: "--window 640" is refused, while "--sim-speed 5000" passes.
int refuse_unknown_options(const char* program, int argc, char** argv)
{
    for (int i = 1; i < argc && argv[i]; ++i) {
        const char* arg = argv[i];
        const port_opt* o = find_port_opt(arg);
        if (!o) {
            if (std::strncmp(arg, "--", 2) != 0)
                continue;
            std::fprintf(stderr, "%s: unknown option '%s' (see --help)\n", program, arg);
            return 2;
        }
        for (int k = 1; k <= o->args; ++k) {
            // Tested before the value is read, since the option may be the last argument.
            if (i + k >= argc || !argv[i + k]) {
                std::fprintf(stderr, "%s: option '%s' needs a value (see --help)\n", program, arg);
                return 2;
            }
            if (!option_value_ok(o->check, argv[i + k])) {
                std::fprintf(stderr, "%s: invalid value '%s' for option '%s' (see --help)\n", program,
                             argv[i + k], arg);
                return 2;
            }
        }
        i += o->args;
    }
    return 0;
}

char** port_strip_args(int argc, char** argv, int* out_argc)
{
    // One entry more than argc leaves room for the closing null even when nothing is stripped.
    // Only pointers are stored, so argv's strings must outlive the list.
    char** args = static_cast<char**>(std::calloc(static_cast<size_t>(argc) + 1, sizeof(char*)));
    if (!args) {
        *out_argc = 0;
        return nullptr;
    }
    int n = 0;
    if (argc > 0)
        args[n++] = argv[0];
    for (int i = 1; i < argc; ++i) {
        // For "--window 640x480 -check a.qzr" the row's count moves i from 1 to 2 and the loop
        // moves it to 3, so "-check" is the next word kept. If the value is missing at the end, i
        // passes argc and the loop ends.
        const port_opt* o = argv[i] ? find_port_opt(argv[i]) : nullptr;
        if (o && o->platform) {
            i += o->args;  // the option's values go with it
            continue;
        }
        args[n++] = argv[i];
    }
    args[n] = nullptr;
    *out_argc = n;
    return args;
}

// Frees the array alone, as the strings were never copied.
void port_free_args(char** args) { std::free(args); }

const char* sim_trace_option(int argc, char** argv)
{
    const char* path = nullptr;
    // Ends one short of argc so that argv[i + 1] is always in range; a trailing "--sim-trace"
    // without a value is ignored.
    for (int i = 1; i < argc - 1; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--sim-trace") == 0)
            path = argv[i + 1];
    }
    return path;
}

std::string version_text()
{
    // The macros must be string literals, as they are joined with their neighbours at compile
    // time.
    return "Sky Hopper " SKYHOP_VERSION "\n"
           "build " SKYHOP_BUILD_VERSION " (" SKYHOP_BUILD_DETAILS ")\n";
}
