// The game's main function: the log, the game's own options, start-up, a
// replay given on the command line (check mode ends there), and shutdown.
#include <SDL3/SDL_stdinc.h>

#include "a4/a4_filename.h"
#include "config/skyhop_version.h"
#include "a4/a4_packfile.h"
#include "game/records/game_data.h"
#include "game/records/replay.h"
#include "game/shell/game_options.h"
#include "game/glue/log2file.h"
#include "game/shell/main_port.h"
#include "game/sim/control.h"
#include "game/sim/play.h"
#include "game/sim/player.h"
#include "platform/plat_sdl.h"

int init_ok = 0;
char working_directory[1024];

namespace {

// The start-up steps check mode runs: options, controls and the character
// record. Everything that needs a window, data files or a profile belongs
// to the full start-up, which this build does not have yet.
bool init_game(int argc, char** argv)
{
    init_ok = 0;
    log2file("\nINIT GAME");
    packfile_password(nullptr);
    if (!parse_game_options(argc, argv))
        return false;
    log2file("Initiating controls");
    init_control(&ctrl);
    if (!qzrcheck)
        return false;
    play_check_mode = 1;
    log2file("Initiating player");
    if (!init_player_slot()) {
        log2file(" *** failed");
        plat_message_box(SKYHOP_TITLE, "Failed to allocate memory for player.");
        return false;
    }
    init_ok = 1;
    return true;
}

void release_game()
{
    destroy_replay(demo);
    demo = nullptr;
    destroy_game_data(gameData);
    gameData = nullptr;
    free_player_slot();
}

}  // namespace

int _mangled_main(int argc, char** argv)
{
    char exe[1024];
    get_executable_name(exe, sizeof exe);
    replace_filename(working_directory, exe, "", sizeof working_directory);

    log_create();
    for (int i = 0; i < argc; ++i) {
        if (SDL_strcasecmp(argv[i], "-check") == 0)
            qzrcheck = 1;
    }
    log2file("Game started with the following commands:");
    for (int i = 0; i < argc; ++i)
        log2file("   %s", argv[i]);
    log2file("Working directory is:\n   %s", working_directory);

    if (!init_game(argc, argv)) {
        if (!dropped_file_is_not_a_replay) {
            log2file("* Failed to initialize the game *");
            plat_message_box(SKYHOP_TITLE, "Failed to initialize the game.");
        }
        log2file("Cleaning up");
        release_game();
        log2file("Done...");
        return 1;
    }

    // Check mode: play the replay without a window and print the report.
    log2file("Running replay.");
    if (new_game())
        play();
    log2file(" freeing custom data");
    log2file("Exiting");
    release_game();
    log2file("\nDone...");
    return 0;
}
