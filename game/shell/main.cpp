// The game's main function: the log, the game's own options, start-up, the
// main-menu loop and shutdown.
#include <SDL3/SDL_stdinc.h>

#include "game/shell/log2file.h"
#include "game/shell/main_port.h"
#include "platform/plat_sdl.h"

int dropped_file_is_not_a_replay = 0;

int _mangled_main(int argc, char** argv)
{
    log_create();

    for (int i = 0; i < argc; ++i) {
        if (SDL_strcasecmp(argv[i], "-check") == 0)
            qzrcheck = 1;
    }

    log2file("Game started with the following commands:");
    for (int i = 0; i < argc; ++i)
        log2file("   %s", argv[i]);

    // The game itself (data, menus, play) is not part of this build yet, so
    // start-up ends on its failure path.
    if (!dropped_file_is_not_a_replay) {
        log2file("* Failed to initialize the game *");
        plat_message_box("Sky Hopper v1.5.1", "Failed to initialize the game.");
    }
    log2file("Cleaning up");
    log2file("Done...");
    return 1;
}
