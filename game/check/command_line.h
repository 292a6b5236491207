// The command line shared by the game and the replay checker: the one table
// of every option both programs know (its help line, its value and how that
// value is checked), the check that refuses what the table does not know,
// the removal of the platform-only options before the game reads its own,
// and the version text.
#pragma once

#include <string>

// How the value of an option is checked (the settings it feeds apply their
// own ranges afterwards).
enum class opt_value {
    none,          // takes no value
    text,          // any text but the empty one (a file, a folder, a script)
    number,        // a decimal number such as 2 or 0.5
    count,         // a whole number of at least 0
    count_list,    // whole numbers separated by commas
    window_size,   // WxH, both whole numbers
    renderer,      // modern or faithful
    filter,        // nearest, linear or pixelart
    on_off,        // true/on/yes/1 or false/off/no/0
    scale,         // auto or a number
};

// Which programs list the option in their help. Both programs accept every
// option of the table; the checker ignores those it has no use for.
enum : unsigned { OPT_GAME_HELP = 1, OPT_CHECKER_HELP = 2 };

struct port_opt {
    const char* name;
    int args;            // how many arguments follow the option
    bool platform;       // read by the platform and removed before the game's own options are read
    const char* value;   // the value's name in the help ("DIR"), or null
    opt_value check;
    unsigned help_in;    // OPT_GAME_HELP, OPT_CHECKER_HELP
    const char* help;    // one line of help
};

// Every option of the command line, in the order of the help.
inline constexpr int PORT_OPT_COUNT = 33;
extern const port_opt port_opts[PORT_OPT_COUNT];

// The table's row of an argument (matched exactly, letter case included),
// or null.
const port_opt* find_port_opt(const char* arg);

// The options' lines of a program's help (OPT_GAME_HELP or
// OPT_CHECKER_HELP): two spaces, the option and its value's name in a
// column of 24 characters, the help text.
std::string option_help_lines(unsigned program);

// Refuses a command line that the table does not cover: an argument that
// begins with "--" and is no option of the table, and an option that takes
// a value without one or with one of the wrong form. Prints the reason as
// "<program>: ... (see --help)" on standard error and returns 2; returns 0
// when the command line is fine. Arguments that do not begin with "--"
// (files, the check mode's "-" words) are left to the programs.
int refuse_unknown_options(const char* program, int argc, char** argv);

// When the command line asks for the help ("--help", "-h") or the version
// where an option stands (not as an option's value: "--keys --help" asks
// for neither), prints it to standard output and returns the exit status
// (0); otherwise returns -1.
int print_help_or_version(const std::string& help, int argc, char** argv);

// True when `value` has the form that `check` asks for.
bool option_value_ok(opt_value check, const char* value);

// The argument list the game sees: argument 0, then every argument that is
// not a platform option (nor one of its values). Null-terminated; *out_argc
// receives the count. Free with port_free_args.
char** port_strip_args(int argc, char** argv, int* out_argc);
void port_free_args(char** args);

// The last "--sim-trace" value of the command line (every occurrence with a
// value is honoured in turn, so the last one wins); none without one.
const char* sim_trace_option(int argc, char** argv);

// "Sky Hopper 1.5.1" and the build's own version, two lines.
std::string version_text();
