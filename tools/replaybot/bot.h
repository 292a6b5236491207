// A bot that climbs the tower: it runs, bounces off the walls, jumps at
// the ends of floors and steers in the air towards the highest floor it can
// land on. Games it records go through the real recorder, so they are
// replays like any other.
#pragma once

#include <cstdint>

struct REPLAY;

struct bot_params {
    uint32_t time_seed = 1;     // the recorder's clock seed, so the map seed is fixed
    int rejump = 0;
    int floor_shrink = 1, floor_size = 1, start_speed = 5, speed_increase = 1, gravity = 1;
    int64_t give_up_ticks = 0;  // after this many ticks the bot stops playing (0: never)
    int skill = 100;            // percent of ticks on which it plans; lower plays worse
    // Ticks spent first on the bottom floors (running, bouncing off the
    // walls, hopping up one floor and running off it) without climbing far
    // enough for the tower to move: long games for benchmarks.
    int64_t warmup_ticks = 0;
    // A recorded game only ends with the character's death; a bot stuck on
    // a floor it cannot leave would play for ever. Past this many ticks the
    // game is abandoned (closed like a window) and no replay is returned.
    int64_t max_ticks = 400000;
};

// Plays and records one game with the bot; the returned replay holds the
// claimed results and runs up to the end marker (num_entries = rec_pos + 2),
// exactly what saving the last game writes. The caller owns it.
REPLAY* bot_record_game(const bot_params& params);

// The control byte the bot would press now.
uint8_t bot_decide();
