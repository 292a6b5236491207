// The results screen after a game: the panel slides in over the last game
// picture with the verdict of the high-score tables, a guest who made them
// enters initials, a new rank is announced and a ticker runs a hint.
#pragma once

#include <cstdint>

#include "game/frontend/initials_entry.h"
#include "game/records/results.h"

struct results_screen_args {
    const int32_t* results;  // the fifteen results
    bool recorded;           // a recorded game (not a replay watched)
    bool classic;            // not a custom game
    int rank_before;         // the profile's rank id before the game
    int game_over;           // the play loop's game-over counter, which goes on here
};

struct results_screen_outcome {
    bool closed = false;           // the window was closed: nothing more may happen
    bool qualified = false;        // recorded, classic and in at least one table
    int places[RESULT_COUNT] = {};  // per category 0, or the place in its table
    char initials[4] = {'.', '.', '.', '\0'};
    bool initials_entered = false;
};

// The message line of the screen into summary_scroller_message.
void set_results_message(bool recorded, bool classic, bool guest, bool qualified, int hint);

results_screen_outcome run_results_screen(const results_screen_args& args);
