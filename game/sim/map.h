// The tower map: the 32 rows around the screen and the scroll offset.
#pragma once

#include <cstddef>
#include <cstdint>

struct map_row_t {
    int32_t type;    // 0 floor, -1 empty
    int32_t left;    // first column of the floor (16-pixel units)
    int32_t right;   // last column, inclusive
    int32_t number;  // row counter since the start (bottom floor is row 1)
    int32_t label;   // floor number written on every tenth floor, else 0
    int32_t level;   // theme, 0 to 10
};

inline constexpr int MAP_ROWS = 32;

struct map_t {
    map_row_t rows[MAP_ROWS];  // 0 lowest on screen, 31 newest
    int32_t off;               // total scroll in pixels
};

// The trace hashes the map's bytes as they lie in memory.
static_assert(sizeof(map_row_t) == 24);
static_assert(offsetof(map_row_t, level) == 20);
static_assert(sizeof(map_t) == 772);
static_assert(offsetof(map_t, off) == 768);

extern map_t map;

// Width change of each floor size (Wide, Normal, Shorter, Shortest, Tiny).
inline constexpr int floor_size_modifiers[5] = {2, 0, -2, -4, -6};

void reset_map(map_t* m);
// Shifts the rows down and generates the next row at the top with the
// game's settings: progressive floor width (setting 0) and floor size index
// (setting 1, 0 to 4).
void add_floor(map_t* m, int progressive_width, int floor_size);
int is_solid(const map_t* m, int x, int y);
int get_level(const map_t* m, int y);
void getFloorData(const map_t* m, int y, int* fy, int* x1, int* x2);
