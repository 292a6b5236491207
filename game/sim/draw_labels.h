// The texts that name a game's settings and results on screen. Start-up's
// selection records copy their labels from here, so the menus and the
// replay overlay can never disagree about what a setting is called.
#pragma once

#include "game/records/results.h"

inline constexpr const char* eyecandy_labels[3] = {"Lots", "Some", "None"};
// Indexed by a replay's start_speed (0 fastest).
inline constexpr const char* scroll_speed_labels[6] = {"Insane", "Fastest", "Faster", "Fast", "Hasty", "Normal"};
// Indexed by a replay's floor_size.
inline constexpr const char* floor_size_labels[5] = {"Wide", "Normal", "Shorter", "Shortest", "Tiny"};
// Indexed by a replay's gravity.
inline constexpr const char* gravity_labels[3] = {"Helium", "Normal", "Heavy"};

// The short names of the fifteen result categories, in category order.
inline constexpr const char* category_names[RESULT_COUNT] = {
    "Score",
    "Best Combo",
    "Floor",
    "Lost Combo",
    "Top Floor, No Combos",
    "Clock Challenge 1",
    "Clock Challenge 2",
    "Clock Challenge 3",
    "Clock Challenge 4",
    "Clock Challenge 5",
    "Single Jump Sequence",
    "Double Jump Sequence",
    "Triple Jump Sequence",
    "Quadruple Jump Sequence",
    "Quintuple Jump Sequence",
};

// A label of one of the tables above, or null for an index outside it (a
// replay file's settings come from outside).
template <int N>
const char* label_of(const char* const (&table)[N], int index)
{
    return index >= 0 && index < N ? table[index] : nullptr;
}
