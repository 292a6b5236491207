// Everything after a game's last tick outside check mode: the records of a
// recorded game, the results screen, the high-score tables, a new start
// floor, the saved configuration and the after-game menu.
#pragma once

#include <cstdint>

struct play_summary;

// The checksum of the "last_game.qzr" saved at the end of the last
// recorded game, 0 when that save failed. Saving the replay under a name
// checks the file against it.
extern uint32_t uberChecksum;

// The play loop's end hook: play's result (1 for "Play Again").
int end_of_game(const play_summary* s);
