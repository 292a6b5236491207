// Plain, masked and stretched copies between bitmaps of any depths.
#pragma once

#include "a4/a4_bitmap.h"

void blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h);
void masked_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h);
void stretch_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
void stretch_sprite(BITMAP* dst, BITMAP* sprite, int x, int y, int w, int h);
