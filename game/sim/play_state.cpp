// The play loop's game-wide state and the per-tick housekeeping shared by
// the loop and the results screen.
#include <chrono>

#include "game/sim/play.h"
#include "game/sim/play_hooks.h"

// Keeps the counters and flags the play loop shares as globals, with the small steps that read or
// advance them. play_tick raises logic_count first and calls update_frame near its end, so the
// timers here step once a tick.
JUMP_SEQUENCE jumpSequence;
int gdLastJumpDiff = 0;
int gdComboStart = 0;
int collision_type = 2;
int fall_count = 0;
int clock_angle = 0;
int hurry_y = 480;
int any13 = 0;
int reward_time = 0;
int reward_scale = 0;
int fast_forward = 0;
int fast_fast_forward = 0;
int new_personal_best[RESULT_COUNT];
int is_playing_custom_game = 0;
volatile int cycle_count = 0;
volatile int logic_count = 0;
int closeButtonClicked = 0;
int hasFocus = 1;
int lastFocus = 1;
int play_eyecandy = 0;
int play_check_mode = 0;
play_hooks_t play_hooks;
new_game_settings recording_settings = {1, 1, 5, 1, 1, 0, "Rodney", false, 0};

// Limits are inclusive: 6 gives level 0, 7 gives 1, and 200 or more gives 9.
int reward_level(int n)
{
    static const int limits[9] = {6, 14, 24, 34, 49, 69, 99, 139, 199};
    for (int level = 0; level < 9; ++level) {
        if (n <= limits[level])
            return level;
    }
    return 9;
}

// The two flags multiply, so with both set 1000 becomes 4000.
int fast_freq(int f)
{
    if (fast_forward)
        f *= 2;
    if (fast_fast_forward)
        f *= 2;
    return f;
}

void update_frame()
{
    player_t* p = cur_player();
    // start_reward sets 80 and scale 0: twenty ticks grow the scale to 65540, the last nine shrink
    // it to 6554.
    if (reward_time > 0) {
        if (reward_time > 60)
            reward_scale += 3277;
        else if (reward_time <= 9)
            reward_scale -= 6554;
        reward_time -= 1;
    }
    // Counting from 1, this comes to rest at 305 after 38 steps.
    if (p->dead >= 1 && p->dead <= 299)
        p->dead += 8;
    if (p->edge != 0)
        p->edge_timer += 1;
    if (logic_count % 10 == 0)
        p->frame += 1;
}

void player_results(const player_t* p, int32_t (&out)[RESULT_COUNT])
{
    out[0] = 10 * p->lvl + p->sc;
    out[1] = p->bc;
    out[2] = p->lvl;
    out[3] = p->lost_combo;
    out[4] = p->no_combo_floor;
    // Speed-up floors fill slots 5 to 9, best sequences 10 to 14.
    for (int i = 0; i < 5; ++i) {
        out[5 + i] = p->clock_floors[i];
        out[10 + i] = p->best_seq[i];
    }
}

void replay_claim_results(REPLAY* r, const player_t* p, int rejump_setting)
{
    int32_t v[RESULT_COUNT];
    player_results(p, v);
    store_results(r, v);
    r->rejump = rejump_setting;
}

uint64_t play_perf_counter()
{
    // Counter and frequency check their hooks separately, so set both or neither, or the units
    // disagree.
    if (play_hooks.perf_counter)
        return play_hooks.perf_counter();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

uint64_t play_perf_frequency()
{
    if (play_hooks.perf_frequency)
        return play_hooks.perf_frequency();
    return 1000000000ull;
}
