// The two menu sounds: a move of the selection and an action.
#include "game/frontend/game_sounds.h"
#include "game/frontend/menu.h"
#include "game/records/options.h"
#include "game/sim/play.h"
#include "sound/a4_sound.h"

namespace {

void play_menu_sample(SAMPLE* s)
{
    if (play_check_mode || !s || options.sound_volume == 0)
        return;
    // The after-game menu runs while a replay may be fast-forwarded; its
    // sounds keep pace as the game's own do.
    int freq = 1000;
    if (fast_forward && fast_fast_forward)
        freq = 4000;
    else if (fast_forward || fast_fast_forward)
        freq = 2000;
    play_sample(s, options.sound_volume, 128, freq, 0);
}

}  // namespace

void play_menu_move() { play_menu_sample(menu_sounds[1]); }
void play_menu_select() { play_menu_sample(menu_sounds[0]); }
