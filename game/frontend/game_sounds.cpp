/*
 * Owns the game's samples and starts and stops its music. fill_sample_slots decodes datafile
 * objects into the global slots by way of slot_table, and free_sample_slots silences the music
 * before destroying them. startGameMusic remembers the voice and sample it used so that
 * stopGameMusic can end them, even if the character has changed in between. checkMenuFocus acts
 * only when the window focus differs from the last state it handled.
 */
#include "game/frontend/game_sounds.h"

#include <cstdio>

#include "a4/a4_datafile.h"
#include "game/records/custom.h"
#include "game/records/options.h"
#include "game/sim/play.h"
#include "sound/a4_sound.h"
#include "sound/logg_port.h"

SAMPLE* combo_sound[COMBO_SOUNDS];
SAMPLE* jump_sound[JUMP_SOUNDS];
SAMPLE* speaker[SPEAKER_SOUNDS];
SAMPLE* menu_sounds[MENU_SOUNDS];
SAMPLE* sounds[GAME_SOUNDS];
SAMPLE* bg_beat;
SAMPLE* bg_menu;
char sfx_file[16] = "no sound";
int gameMusicVoiceID = -1;
int in_replay_menu = 0;

namespace {

struct slot_source {
    SAMPLE** slot;
    int object;
};

// Which object of the sound datafile feeds which slot; the datafile's
// order is fixed by the data files in use.
const slot_source slot_table[] = {
    {&combo_sound[0], 8}, {&combo_sound[1], 18}, {&combo_sound[2], 9},  {&combo_sound[3], 17},
    {&combo_sound[4], 21}, {&combo_sound[5], 1}, {&combo_sound[6], 5},  {&combo_sound[7], 6},
    {&combo_sound[8], 15}, {&combo_sound[9], 20}, {&bg_beat, 2},        {&bg_menu, 3},
    {&speaker[0], 10},     {&speaker[1], 7},      {&speaker[2], 19},    {&sounds[2], 0},
    {&sounds[4], 13},      {&sounds[6], 14},      {&sounds[7], 4},      {&sounds[8], 16},
    {&menu_sounds[0], 11}, {&menu_sounds[1], 12},
};

// The character's music voice is kept as well, so that stopping the game
// music never leaves a looping voice behind.
const SAMPLE* game_music_sample = nullptr;

// Counts up to the end mark of type -1; a null datafile counts as 0, which leaves every slot in
// the table empty.
int object_count(const DATAFILE* d)
{
    int n = 0;
    while (d && d[n].type != -1)
        ++n;
    return n;
}

// Taking the array by reference lets N follow from its declaration, so a resized slot array needs
// no change here.
template <int N>
void destroy_all(SAMPLE* (&slots)[N])
{
    for (SAMPLE*& s : slots) {
        destroy_sample(s);
        s = nullptr;
    }
}

}  // namespace

void fill_sample_slots(const DATAFILE* sfx)
{
    const int count = object_count(sfx);
    for (const slot_source& s : slot_table) {
        // The old sample goes first, so filling the slots a second time does not leak.
        destroy_sample(*s.slot);
        *s.slot = nullptr;
        if (s.object >= count || !sfx[s.object].dat || sfx[s.object].size <= 0)
            continue;
        *s.slot = logg_load_memory(sfx[s.object].dat, static_cast<size_t>(sfx[s.object].size));
    }
}

void free_sample_slots()
{
    // The voices are stopped while their samples still exist; the destruction has to come after.
    stopGameMusic();
    stop_menu_music();
    destroy_all(combo_sound);
    destroy_all(jump_sound);
    destroy_all(speaker);
    destroy_all(menu_sounds);
    destroy_all(sounds);
    destroy_sample(bg_beat);
    bg_beat = nullptr;
    destroy_sample(bg_menu);
    bg_menu = nullptr;
}

void startGameMusic()
{
    gameMusicVoiceID = -1;
    game_music_sample = nullptr;
    const int vol = options.music_volume;
    if (vol == 0)
        return;
    // The character's sample wins over its MIDI tune, and the beat is used when it has neither.
    if (custom.bg_music) {
        game_music_sample = custom.bg_music;
    } else if (custom.bg_midi) {
        // The -1 leaves the digital volume alone and sets just the MIDI volume. This branch
        // records no voice or sample, so stopping relies on custom.bg_midi.
        set_volume(-1, vol);
        play_midi(custom.bg_midi, 1);
        return;
    } else {
        game_music_sample = bg_beat;
    }
    // The voice stays negative when none was free, which stopGameMusic checks before using it.
    if (game_music_sample)
        gameMusicVoiceID = play_sample(game_music_sample, vol, 128, 1000, 1);
}

void stopGameMusic()
{
    if (gameMusicVoiceID >= 0)
        voice_stop(gameMusicVoiceID);
    gameMusicVoiceID = -1;
    if (game_music_sample)
        stop_sample(game_music_sample);
    game_music_sample = nullptr;
    if (custom.bg_music)
        stop_sample(custom.bg_music);
    if (custom.bg_midi)
        stop_midi();
}

void play_menu_music()
{
    if (!bg_menu)
        return;
    stop_sample(bg_menu);
    play_sample(bg_menu, options.music_volume, 128, 1000, 1);
}

void stop_menu_music()
{
    if (bg_menu)
        stop_sample(bg_menu);
}

void checkMenuFocus()
{
    // Returning before lastFocus is updated means a focus change during the after-game menu is not
    // lost: the first call after the menu acts on it.
    if (in_replay_menu || hasFocus == lastFocus)
        return;
    if (hasFocus)
        play_menu_music();
    else
        stop_menu_music();
    lastFocus = hasFocus;
}
