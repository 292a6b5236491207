// Drawing primitives: lines, rectangles and filled rectangles, in the
// current drawing mode (solid, XOR or translucent).
#pragma once

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"

void hline(BITMAP* bmp, int x1, int y, int x2, int color);
void vline(BITMAP* bmp, int x, int y1, int y2, int color);
void line(BITMAP* bmp, int x1, int y1, int x2, int y2, int color);
void rect(BITMAP* bmp, int x1, int y1, int x2, int y2, int color);
void rectfill(BITMAP* bmp, int x1, int y1, int x2, int y2, int color);

// Internal forms that neither record nor touch, for composing drawing
// calls out of primitives (text backgrounds and the like). They return
// whether any pixel was written.
bool a4_hline_raw(BITMAP* bmp, int x1, int y, int x2, int color, const a4_pen& pen);
bool a4_vline_raw(BITMAP* bmp, int x, int y1, int y2, int color, const a4_pen& pen);
bool a4_rectfill_raw(BITMAP* bmp, int x1, int y1, int x2, int y2, int color, const a4_pen& pen);
