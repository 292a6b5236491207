// What a finished recorded game leaves behind in the records: the
// profile's statistics and bests, the replays that set the bests, and
// "last_game.qzr", the copy the after-game menu watches and saves.
#pragma once

#include <cstdint>

#include "game/records/results.h"

struct PROFILE;
struct REPLAY;

inline constexpr char LAST_GAME_FILE[] = "last_game.qzr";

// One game's statistics: a classic game adds to the counters and the Clock
// Challenge totals, a custom game only counts itself.
void book_game_statistics(PROFILE* p, const int32_t (&results)[RESULT_COUNT], int completed_combos,
                          int combo_floors, bool custom);

// Whether a best-replay name stored in a profile may name a file to delete:
// a plain ".qzr" file name of its slot that is not the last game's. A name
// that fails counts as empty.
bool best_replay_slot_deletable(const char* slot);

// The best-result replays of a classic game: every category whose result
// beats the profile's best takes it as the new best and marks it in
// new_best; its replay is saved under its new name in `dir` (the first
// `count` runs of r), and only once that succeeded is the old file deleted
// and the new name stored in the slot. A failed save keeps the old file and
// slot. Returns the number of best replays that could not be saved.
int save_best_replays(PROFILE* p, REPLAY* r, int count, const char* dir, const int32_t (&results)[RESULT_COUNT],
                      int (&new_best)[RESULT_COUNT]);

// Saves "last_game.qzr" in `dir` and reads it back. The checksum of the
// saved record, or 0 when the save or the read-back failed (including a
// read-back that does not match what was written).
uint32_t save_last_game(REPLAY* r, int count, const char* dir);
