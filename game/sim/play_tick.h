// One tick of the play loop and the loop's local state.
#pragma once

#include <cstdint>
#include <ctime>

#include "game/sim/control.h"

struct play_loop_state {
    control_t view_ctrl;  // polled while watching, so the replay's byte stays
    int64_t ticks = 0;
    bool odd;
    int since_sample;
    int speed = -1;  // until the tower first scrolls by itself
    int speedups;
    int next_milestone = 50;
    int last_seq_dist;
    int completed_combos;
    int combo_floors;
    int game_over;
    bool far_fall;
    int skip_target = -1;
    int draw_count;
    int shake_offset;
    int grace;  // ticks since a replay's input was used up
    bool unfinished;
    bool quit;
    // Timing samples and play time.
    int64_t start_time, death_time, sample_time; // calendar seconds
    std::clock_t sample_clock;
    uint64_t sample_counter;
    int paused_seconds;
};

enum play_step { PLAY_GO_ON, PLAY_END };

void sample_refs_restart(play_loop_state& s);
play_step play_tick(play_loop_state& s);
