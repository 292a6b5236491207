// The simulation trace: a 64-bit digest of the simulation state of every
// game and, when SKYHOP_TRACE_VERBOSE is set, one line per tick, appended
// to the file named by "--sim-trace". Two runs of the same replay must
// write the same lines.
#pragma once

#include <cstdint>

struct player_t;
struct map_t;

void port_sim_trace_configure(const char* path);
void port_sim_trace_begin();
void port_sim_trace_tick();
void port_sim_trace_end();

// The digest step of one tick, over the hashed ranges of the character, the
// map and the replay cursor.
uint64_t sim_trace_digest(uint64_t hash, const player_t* p, const map_t* m, int32_t rec_pos);
// Ticks traced in the current game (for tests).
uint64_t sim_trace_ticks();
