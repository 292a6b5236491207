// The program's entry: platform start, settings, option stripping and the
// hand-over to the game's main function.
#pragma once

#include <cstddef>

struct port_opt {
    const char* name;
    int args;  // how many arguments follow the option
};

// Platform-only options, removed before the game sees the command line.
extern const port_opt port_opts[23];

extern "C" int SDL_main(int argc, char** argv);

// The game's main function (declared here, defined by the game shell).
int _mangled_main(int argc, char** argv);

// True when the game's data files can be found; shows a message otherwise.
bool game_data_present();

// The argument list the game sees: argument 0, then every argument that is
// not a platform option (nor one of its values). Null-terminated; *out_argc
// receives the count. Free with port_free_args.
char** port_strip_args(int argc, char** argv, int* out_argc);
void port_free_args(char** args);
