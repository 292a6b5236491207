// The game's own sounds: the sample slots filled from "data/sfx15.dat", the
// game music and the menu music's reaction to focus.
#pragma once

struct DATAFILE;
struct SAMPLE;

inline constexpr int COMBO_SOUNDS = 10;
inline constexpr int JUMP_SOUNDS = 3;
inline constexpr int SPEAKER_SOUNDS = 4;
inline constexpr int MENU_SOUNDS = 2;
inline constexpr int GAME_SOUNDS = 10;

extern SAMPLE* combo_sound[COMBO_SOUNDS];
extern SAMPLE* jump_sound[JUMP_SOUNDS];
extern SAMPLE* speaker[SPEAKER_SOUNDS];
extern SAMPLE* menu_sounds[MENU_SOUNDS];
extern SAMPLE* sounds[GAME_SOUNDS];
extern SAMPLE* bg_beat;
extern SAMPLE* bg_menu;

// "sfx15.dat" when the sound datafile was loaded, "no sound" otherwise.
extern char sfx_file[16];
// The voice of the game music, -1 when none plays.
extern int gameMusicVoiceID;
// Set while the after-game menu runs; the menu-music focus rule then waits.
extern int in_replay_menu;

// Fills the slots from the sound datafile's objects. An object that is
// missing or does not decode leaves its slot empty; the file is the
// caller's and may be unloaded afterwards.
void fill_sample_slots(const DATAFILE* sfx);
// Destroys every present sample and empties the slots.
void free_sample_slots();

// Starts the game music (the character's own, else the beat) looped at the
// options' music volume; nothing at volume 0.
void startGameMusic();
// Stops whatever startGameMusic started, and the character's music.
void stopGameMusic();
// The menu music follows the window focus (stopped on loss, restarted on
// regaining it); called every frame of the menu screens.
void checkMenuFocus();
// Restarts the menu music looped, never doubled.
void play_menu_music();
void stop_menu_music();
