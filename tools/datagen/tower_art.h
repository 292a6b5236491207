// The tower: background stripes (data.dat 1-5), the side wall (100), the
// floor tiles of every theme (17-49), their number signs (101-111) and the
// full-screen sky behind the menus (126).
#pragma once

#include "tools/datagen/art_util.h"

inline constexpr int STRIPE_W = 566, STRIPE_H = 128;
inline constexpr int WALL_W = 132, WALL_H = 124;
inline constexpr int TILE_H = 16, TILE_END_W = 21, TILE_MID_W = 16;

bitmap_ptr make_stripe(int kind);                 // kind 0..4
bitmap_ptr make_wall();
bitmap_ptr make_floor_piece(int theme, int piece);  // piece 0 left end, 1 middle, 2 right end
bitmap_ptr make_sign(int theme);
bitmap_ptr make_sky_background();
