// The command line shared by the game and the replay checker: the
// platform-only options (the game's platform reads them; the checker accepts
// and ignores all but "--sim-trace"), their removal before the game's own
// options are read, and the version text.
#pragma once

#include <string>

struct port_opt {
    const char* name;
    int args;  // how many arguments follow the option
};

// Platform-only options, removed before the game sees the command line.
extern const port_opt port_opts[23];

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
