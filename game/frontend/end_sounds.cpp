/*
 * Plays one sample unlooped, and stays silent for a null sample and in check mode too.
 */
#include "game/frontend/end_sounds.h"

#include "game/records/options.h"
#include "game/sim/play.h"
#include "sound/a4_sound.h"

void play_end_sound(SAMPLE* s, int pan)
{
    if (!s || play_check_mode || options.sound_volume == 0)
        return;
    play_sample(s, options.sound_volume, pan, fast_freq(1000), 0);
}
