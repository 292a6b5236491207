// The end of a run: the configuration and profile saved, then everything
// start-up made released. Every release accepts "never made", since a
// failed start-up ends here too.
#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_system.h"
#include "game/glue/log2file.h"
#include "game/records/config_file.h"
#include "game/records/custom.h"
#include "game/records/game_data.h"
#include "game/records/hisc.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "game/frontend/game_sounds.h"
#include "game/shell/startup.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "game/sim/player.h"

extern BITMAP* gameover_bmp;

void uninit_game()
{
    log2file("\nUNINIT");
    // Check mode has no profile and writes no files.
    if (init_ok && !qzrcheck && profile) {
        log2file("Saving config");
        save_config();
        log2file("Saving profile '%s'", profile->name);
        profile->music_volume = options.music_volume;
        profile->sound_volume = options.sound_volume;
        profile->eyecandy = options.eyecandy;
        profile->rejump = options.rejump;
        save_profile(profile);
    }
    log2file("Freeing sound memory");
    free_sample_slots();
    log2file("Freeing custom character memory");
    destroy_characters();
    log2file("Unloading datafile");
    unload_datafile(data);
    data = nullptr;
    gameover_bmp = nullptr;
    log2file("Free buffer memory");
    destroy_bitmap(swap_screen);
    swap_screen = nullptr;
    log2file("Free highscore tables");
    destroy_hisc_tables();
    log2file("Free player");
    free_player_slot();
    destroy_replay(demo);
    demo = nullptr;
    destroy_game_data(gameData);
    gameData = nullptr;
    destroy_profile(profile);
    profile = nullptr;
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    log2file("Exiting Allegro");
    allegro_exit();
}
