// The program's entry: platform start, settings, option stripping and the
// hand-over to the game's main function.
#pragma once

#include <cstddef>

// The platform-only options and their removal are shared with the replay
// checker.
#include "game/check/command_line.h"

extern "C" int SDL_main(int argc, char** argv);

// The game's main function (declared here, defined by the game shell).
int _mangled_main(int argc, char** argv);

// True when the game's data files can be found; shows a message otherwise.
bool game_data_present();
