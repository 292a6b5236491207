// The process entry: SDL prepares the process, then the program's own
// entry runs (see main_port.h).
#include <SDL3/SDL_main.h>

#include "game/shell/main_port.h"

int main(int argc, char** argv)
{
    return SDL_RunApp(argc, argv, SDL_main, nullptr);
}
