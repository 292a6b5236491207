// The character record and the steps that move it each tick.
#pragma once

#include <cstddef>
#include <cstdint>

struct player_t {
    double x;          // centre, pixels
    double y;          // feet, pixels, growing downward
    double sx;         // horizontal speed, pixels per tick
    double sy;         // vertical speed (negative is upward)
    double takeoff;    // sx at the last jump
    int32_t lvl;       // floor last landed on
    int32_t sc;        // combo points
    int32_t bc;        // best combo
    int32_t st;        // 0 standing, 1 rising, 2 falling after a jump, 3 falling
    int32_t jk;        // jump-key latch
    int32_t frame;     // animation counter
    int32_t ic;        // combo timer
    int32_t al;        // floors in the current combo
    int32_t aj;        // jumps in the current combo
    int32_t dead;      // 0 alive; 1 at death, then +8 per tick
    int32_t rot;       // spinning
    int32_t ang;       // spin angle, 16.16, 256 per turn
    int32_t edge;      // 0 both feet on the floor, 1 left only, 2 right only
    int32_t edge_timer;
    int32_t bounce;    // 20 / -20 after a strong wall bounce
    int32_t shake;     // ticks of screen shake left
    int32_t last_combo;
    int32_t unused108;
    int32_t no_combo_floor;
    int32_t lost_combo;
    int32_t clock_floors[5];
    int32_t best_seq[5];
    int32_t cur_seq[5];
    int32_t padding;
};

// The simulation trace hashes byte ranges of this record.
static_assert(sizeof(player_t) == 184);
static_assert(offsetof(player_t, sy) == 24);
static_assert(offsetof(player_t, takeoff) == 32);
static_assert(offsetof(player_t, lvl) == 40);
static_assert(offsetof(player_t, jk) == 56);
static_assert(offsetof(player_t, frame) == 60);
static_assert(offsetof(player_t, ic) == 64);
static_assert(offsetof(player_t, edge) == 88);
static_assert(offsetof(player_t, edge_timer) == 92);
static_assert(offsetof(player_t, shake) == 100);
static_assert(offsetof(player_t, unused108) == 108);
static_assert(offsetof(player_t, no_combo_floor) == 112);
static_assert(offsetof(player_t, lost_combo) == 116);
static_assert(offsetof(player_t, clock_floors) == 120);
static_assert(offsetof(player_t, best_seq) == 140);
static_assert(offsetof(player_t, cur_seq) == 160);
static_assert(offsetof(player_t, padding) == 180);

inline constexpr int PLAYER_SLOTS = 1000;
extern player_t* ply[PLAYER_SLOTS];
extern int player_id;
// The current character: ply[player_id].
player_t* cur_player();
// Start-up: picks the slot from the map generator and allocates the record
// zero-filled. False when memory is short.
bool init_player_slot();
void free_player_slot();

inline constexpr double PLAYER_MAX_SPEED = 12.2;
// Gravity change of the Helium, Normal and Heavy settings.
inline constexpr double gravity_modifier[3] = {-0.2, 0.0, 0.2};

// The jump mode of the current game (non-zero: jump again while held).
extern int rejump;

void reset_player(player_t* p);
int jump_player(player_t* p, int power);
// The motion step, with the game's gravity setting (0 to 2).
void update_player(player_t* p, int gravity);
// The horizontal control and jump of the input step for a control byte;
// the recording or playback of the byte comes first (handle_player_input).
void player_steer(player_t* p, uint8_t flags);

// The player pan of sound effects (32 at the left edge, 224 at the right);
// also kept as the last pan.
extern int any11;
int player_pan(const player_t* p);
