// The game's main function: the log, start-up, a replay given on the
// command line (check mode ends there), the main menu and shutdown.
#include <SDL3/SDL_stdinc.h>

#include "a4/a4_filename.h"
#include "a4/a4_input.h"
#include "a4/a4_system.h"
#include "config/skyhop_version.h"
#include "game/glue/log2file.h"
#include "game/records/loadpng.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "game/shell/ads.h"
#include "game/shell/control_input.h"
#include "game/shell/game_options.h"
#include "game/shell/menu_loop.h"
#include "game/frontend/credits.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/main_menu.h"
#include "game/shell/main_port.h"
#include "game/shell/play_shell.h"
#include "game/shell/startup.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"

char working_directory[1024];

namespace {

// A replay watched from the command line starts at floor 0 whatever the
// profile chose (run_demo); the choice is the player's again afterwards.
void play_command_line_replay()
{
    log2file("Running replay.");
    run_demo(nullptr);
    if (profile && !qzrcheck)
        floors.value = profile->start_floor;
}

}  // namespace

int _mangled_main(int argc, char** argv)
{
    allegro_init();
    register_png_file_type();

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

    if (!qzrcheck) {
        install_control_source();
        install_menu_hooks();
    }
    // Profiles store the game's controls and load them back into it.
    profile_use_controls(&ctrl, init_control);

    if (!init_game(argc, argv)) {
        if (!dropped_file_is_not_a_replay) {
            log2file("* Failed to initialize the game *");
            allegro_message("Failed to initialize the game.");
        }
        log2file("Cleaning up Allegro");
        uninit_game();
        log2file("Done...");
        return 1;
    }

    if (!qzrcheck) {
        install_play_hooks();
        prepare_main_menu();
    }

    if (demo) {
        play_command_line_replay();
        if (qzrcheck) {
            log2file("Exiting Allegro");
            uninit_game();
            log2file("\nDone...");
            return 0;
        }
    }

    qbtads_get_random_ad();
    run_main_menu();

    fadeOut(16);
    log2file("\nShowing credits");
    show_credits();
    stop_menu_music();
    uninit_game();
    log2file("\nDone...");
    return 0;
}
