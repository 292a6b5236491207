// Game snapshots: a flat copy of what the modern renderer needs to draw a
// moment of play, taken after each drawn game frame, and the store of the
// last two. The simulation never reads them.
#pragma once

#include <cstdint>

struct BITMAP;
struct DATAFILE;

enum : int { SNAPSHOT_FRAMES = 15, SNAPSHOT_ROWS = 32, SNAPSHOT_PARTICLES = 512 };

struct snapshot_row {
    int type, left, right, number, label, level;
};

struct snapshot_particle {
    int x, y;  // 16.16
    int frame;
    int life;  // 0: free
};

struct game_snapshot {
    uint64_t generation;  // set by the store
    uint64_t tick;        // scheduler tick at capture
    uint64_t time;        // platform clock at capture, ns
    int valid;
    // Scene graphics are objects of this datafile, by index. The store
    // forgets it (and the bitmaps below) the moment the program lets go of
    // them, so a snapshot never points at freed memory.
    DATAFILE* datafile;
    BITMAP* frames[SNAPSHOT_FRAMES];
    int scroll;
    snapshot_row rows[SNAPSHOT_ROWS];
    int stripes[5];
    int hurry_y;
    int hurry_visible;
    int floor_tile_base;  // 17 + 3 * start floor
    int sign_base;        // 101 + start floor
    int debug;
    double x, y, sx, sy;
    int frame;            // index into frames, -1 for none
    unsigned char mirrored;
    int picture_dx, picture_dy;
    int rotating;
    int angle;            // 16.16, 256 per turn
    int dead;
    int discontinuity;    // set by the store
    snapshot_particle particles[SNAPSHOT_PARTICLES];
    int score;
    int combo_timer;
    int combo_shown;      // -1: none
    int reward_time;
    int reward_scale;     // 16.16
    BITMAP* reward_bitmap;
    int eye_candy;
    int clock_angle;
    int clock_shake[4];
    int frame_count;
    int logic_count;
    unsigned char replay;
    int replay_left, replay_fire, replay_right;
    int replay_position;
    int replay_length;
    int scroll_count;
    char replay_name[32];
    char replay_comment[42];
    int custom_game;
    char floors_text[64];
    char speed_text[64];
    char gravity_text[64];
};

// Copies the record into the slot that is not current, numbers it, marks a
// pending discontinuity on it and makes it current.
void snapshot_push(const game_snapshot& record);
const game_snapshot* snapshot_current();
// The one before the current, or null before the second capture.
const game_snapshot* snapshot_previous();
uint64_t snapshot_generation();
// The next stored snapshot does not continue the one before it (a new game).
void snapshot_discontinuity();
// Forgets every reference to an object (bitmap or datafile) in both slots.
void snapshot_forget(const void* object);
// Tests: back to the initial state.
void snapshot_reset_for_test();
