// Ranks earned by a profile's bests, from "no rank" through "F" ... "A" to
// five stars, and what the next one asks for.
#pragma once

#include <cstddef>

struct PROFILE;

inline constexpr int RANK_COUNT = 12;

struct rank_row {
    const char* label;
    int floor;           // best_floor at least
    int combo;           // best_combo at least
    int no_combo_floor;  // best_no_combo_floor at least
    int clock1;          // Clock Challenge 1 best at least
};
extern const rank_row rank_table[RANK_COUNT];

int get_rank_id(const PROFILE* p);
const char* get_rank(const PROFILE* p);
// The requirements of the next rank not yet met, one line each, every line
// starting with a newline; empty at the top rank. Cut to fit `size`.
void set_next_rank_message(char* buf, size_t size, const PROFILE* p);
