// The books a game keeps while it is played: the floor reached, the jump
// sequences of the statistics and of the results, and combos.
#pragma once

#include "game/sim/play_tick.h"

struct player_t;

// A combo ends when its timer runs out; only one of two jumps or more
// scores and is rewarded.
void end_combo(play_loop_state& s, player_t* p);
// The floor a standing character reached. Only a standing character is on
// a floor, so the books of one in the air stay as they are.
void keep_floor_books(play_loop_state& s, player_t* p);
// At the death the running sequences close, as at the end of any run.
void close_books_at_death(const play_loop_state& s, player_t* p);
