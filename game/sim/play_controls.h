// The controls of a game besides the character's: the screenshot key, pausing
// and quitting a recording, and pause, fast-forward and skip while a replay
// is watched. None of them acts in check mode.
#pragma once

#include "game/sim/play_tick.h"

struct player_t;

// F1 or Print Screen takes a screenshot; the time it takes counts as paused.
void screenshot_on_key(play_loop_state& s);
// Escape and the pause key while recording. Returns true when the loop ends.
bool recording_controls(play_loop_state& s, const player_t* p);
// The viewer's keys while a replay is watched. Returns true when the loop
// ends.
bool watch_controls(play_loop_state& s, const player_t* p);
