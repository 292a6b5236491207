// The fifteen results of a game, in the one order that replays, profiles
// and high-score tables share: score, best combo, floor, lost combo, top
// floor without combos, Clock Challenge 1 to 5, Single to Quintuple Jump
// Sequence.
#pragma once

#include <cstdint>

inline constexpr int RESULT_COUNT = 15;

// Copies the fifteen results into a record that keeps them by name (a
// replay's claimed results, the statistics of a game).
template <class Record>
void store_results(Record* r, const int32_t (&v)[RESULT_COUNT])
{
    r->score = v[0];
    r->combo = v[1];
    r->floor = v[2];
    r->lost_combo = v[3];
    r->no_combo_floor = v[4];
    for (int i = 0; i < 5; ++i) {
        r->ccc[i] = v[5 + i];
        r->js[i] = v[10 + i];
    }
}
