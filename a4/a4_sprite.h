// Sprites: masked drawing with optional flips, translucent and
// alpha-blended sprites, and rotated (and scaled) sprites.
#pragma once

#include "a4/a4_bitmap.h"
#include "a4/a4_fixed.h"

void draw_sprite(BITMAP* dst, BITMAP* sprite, int x, int y);
void draw_sprite_h_flip(BITMAP* dst, BITMAP* sprite, int x, int y);
void draw_sprite_v_flip(BITMAP* dst, BITMAP* sprite, int x, int y);
void draw_trans_sprite(BITMAP* dst, BITMAP* sprite, int x, int y);
void rotate_sprite(BITMAP* dst, BITMAP* sprite, int x, int y, fixed angle);
void rotate_scaled_sprite(BITMAP* dst, BITMAP* sprite, int x, int y, fixed angle, fixed scale);
