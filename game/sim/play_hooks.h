// What the play loop needs from presentation, sound, the profile and the
// keyboard outside the simulation. The modules that own those install their
// functions; an unset hook does nothing. Check mode calls none of them.
#pragma once

#include <cstdint>

#include "platform/keycodes.h"

// Sound effects of a game.
enum play_sound_id {
    PSND_JUMP_LO,
    PSND_JUMP_MED,
    PSND_JUMP_HI,
    PSND_LAND,       // sounds 8
    PSND_MILESTONE,  // sounds 2
    PSND_SPEEDUP,    // sounds 4
    PSND_CRASH,      // sounds 6
    PSND_HURRY,      // speaker 0
    PSND_FAR_FALL,   // speaker 1
    PSND_FALLING,    // the character's "falling"
    PSND_EDGE,       // the character's "edge"
    PSND_WAZUP,      // the character's "wazup"
    PSND_COMBO_0,    // combo_sound 0 .. 9 follow
};

struct play_hooks_t {
    // End of new_game outside check mode: drawing state, the renderer's
    // discontinuity, start floors, the character's frames and sounds.
    // Returns 0 when the character cannot be loaded.
    int (*prepare_game)();
    // Plays a sound once; the provider skips a sample that is missing and
    // everything at sound volume 0. Returns false when nothing was played.
    bool (*play_sound)(int id, int pan, int freq);
    void (*stop_sound)(int id);
    // True when the hurry-up voice exists (the speed-up plays it first).
    bool (*has_sound)(int id);
    // Profile bookkeeping: one more jump; one more combo of a reward level.
    void (*count_jump)();
    void (*count_combo)(int level);
    // Before the first tick: first picture, fade-in, "yo", music, beat.
    void (*start)();
    // Every tick, before its timing sample: focus changes and the beat
    // measurement.
    void (*focus_and_beat)();
    // The beat measurement since the last timing sample: count of
    // measurements and their sum; restarts it.
    int (*take_beat_measure)(double* sum);
    // The combo reward banner of a level.
    void (*reward)(int level);
    // One drawn frame: draw, present (moved up by shake_offset while a
    // shake runs), wait for the next tick.
    void (*frame)(int shaking, int shake_offset);
    // Whether a key (key code of platform/keycodes.h) is held.
    bool (*key)(int code);
    // F1 or Print Screen: screenshot, then wait for the key's release.
    // Returns seconds spent.
    int (*screenshot)();
    // Recording: the exit question (kind 0) or the pause screen (kind 1),
    // drawn over the game and waited on; returns non-zero when the player
    // chose to quit (the provider then counts the quit game in the profile).
    int (*pause_screen)(int kind);
    // Viewing: the replay pause, until Space, Right, Escape or Up.
    void (*viewer_pause)();
    // Everything after the loop outside check mode (results, records, the
    // after-game menu); returns play's result.
    int (*end)(const struct play_summary* summary);
    // The counter the recording's timing samples read, and its ticks per
    // second: the platform's (virtual in headless runs). Unset, the
    // process's steady clock is read.
    uint64_t (*perf_counter)();
    uint64_t (*perf_frequency)();
};

// The timing samples' counter: the hooks' or the steady clock.
uint64_t play_perf_counter();
uint64_t play_perf_frequency();

// What the end of a game needs from the loop.
struct play_summary {
    int quit;              // quit (Escape, exit question, window) rather than ended
    int died;
    long long start_time;  // calendar seconds
    long long end_time;    // 0 unless the character died or the game was quit
    int paused_seconds;
    int completed_combos;
    int combo_floors;
    int unfinished;        // a replay's input ran out before its character died
    int game_over;         // ticks since the death until the crash (0: crashed or alive)
};

extern play_hooks_t play_hooks;

// Whether a screenshot key is held, by the caller's view of the keys: the
// game's own F1, and Print Screen, where players look first.
template <typename Held>
bool screenshot_key(Held held)
{
    return held(KEY_F1) || held(KEY_PRTSCR);
}
