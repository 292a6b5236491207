// The play loop: preparing a game and running it tick by tick, in three
// modes: recording a game, watching a replay, and check mode.
#pragma once

#include <cstdint>

#include "game/records/game_data.h"
#include "game/records/replay.h"
#include "game/records/results.h"
#include "game/sim/control.h"
#include "game/sim/map.h"
#include "game/sim/particle.h"
#include "game/sim/player.h"

// Game-wide state read by drawing and the renderer.
extern JUMP_SEQUENCE jumpSequence;
extern int gdLastJumpDiff;
extern int gdComboStart;
extern int collision_type;
extern int fall_count;
extern int clock_angle;
extern int hurry_y;
extern int any13;
extern int reward_time;
extern int reward_scale;
extern int fast_forward;
extern int fast_fast_forward;
extern int new_personal_best[RESULT_COUNT];
extern int is_playing_custom_game;
// Shared with the shell's timers and window callbacks.
extern volatile int cycle_count;
extern volatile int logic_count;
extern int closeButtonClicked;
extern int hasFocus;
extern int lastFocus;
// Eye-candy level of the options: 0 Lots, 1 Some, 2 None.
extern int play_eyecandy;
// Check mode: no drawing, sound, waiting or effects draws.
extern int play_check_mode;

inline constexpr int start_speeds[6] = {5, 4, 3, 2, 1, 0};
inline constexpr int speedup_thresholds[9] = {1500, 3000, 4500, 6000, 7500, 9000, 10500, 1800000, 9000000};
inline constexpr int COMBO_TICKS = 100;
// A replay whose input is used up ends this many ticks later if its
// character is still alive, so a game that never ends cannot hang.
inline constexpr int REPLAY_GRACE_TICKS = 500;

// Reward level of a combo of n floors (0 to 9).
int reward_level(int n);
int start_reward(int n);
void update_frame();
// A sound's frequency, doubled for each fast-forward mode that is on so
// the sounds keep pace with the game.
int fast_freq(int f);

// The input step: records or replays the tick's control byte, steers and
// jumps.
void handle_player_input(control_t* c);

// Recording: the time seed of a new game and the settings it gets (classic
// {1, 1, 5, 1, 1} unless a custom game) and its jump mode; set by the
// menus before new_game.
struct new_game_settings {
    int32_t floor_shrink, floor_size, start_speed, speed_increase, gravity;
    int32_t rejump;
    char name[32];
    // Tests and tools fix the clock seed so a recording is repeatable.
    bool fixed_time_seed;
    uint32_t time_seed;
};
extern new_game_settings recording_settings;

int new_game();
int play();

// The fifteen results of the current game in category order.
void player_results(const player_t* p, int32_t (&out)[RESULT_COUNT]);
// Stores the character's results as the replay's claimed results.
void replay_claim_results(REPLAY* r, const player_t* p, int rejump_setting);

// Watches a replay file (the after-game menu's "Watch Replay", the
// browser's choice): with a path, `demo` is replaced by the file; then the
// game is prepared and played, and the character released. Outside check
// mode the profile's start floor is 0 while it runs. Returns play's result,
// 0 when there was nothing to play.
int run_demo(const char* path);
