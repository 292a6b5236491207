// The game's two random generators, kept strictly apart: the map generator
// alone shapes a game (a replay stores its seed), the effects generator only
// decides what is seen and heard.
#pragma once

#include <cstdint>

// Map generator: the runtime library's linear congruential generator.
extern uint32_t hist_holdrand; // 1 at program start
void hist_srand(uint32_t s);
int hist_rand(); // 0 .. 32767

// Effects generator, computed in extended precision.
extern double seed;
void new_srand(int32_t s);
int new_rand(); // 0 .. 65534 for a non-negative seed

// The map seed of the current game, written into a recorded replay.
extern int32_t rec_seed;

// A seed that varies between runs: the low 32 bits of the calendar time in
// seconds (game/sim/calendar.h: a virtual-clock run's own calendar).
uint32_t rand_time_seed();

// Start-up, once the window callbacks are set: seeds the map generator from
// the clock.
void rand_seed_startup(uint32_t time_seed);
// End of start-up: the effects generator takes the map generator's next
// value modulo 2367.
void rand_seed_effects_startup();
// Start of a game. The effects generator takes the next map value; then a
// recorded game draws a fresh map seed from the clock (`time_seed`) while a
// played replay uses `replay_seed`. Either way rec_seed is set and the map
// generator is seeded with it. Returns rec_seed.
int32_t rand_seed_game(bool recording, uint32_t time_seed, int32_t replay_seed);
