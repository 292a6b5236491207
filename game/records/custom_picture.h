// The frames picture of a picture character: fifteen frames side by side
// on a background, the colour of the top-left pixel. A frame starts at the
// first non-background pixel met scanning column by column (each column
// from the top), from where the previous frame ended; its width is the run
// of non-background pixels along its top row, its height the run down its
// left column, so every frame needs an unbroken top row and left column.
#pragma once

#include "a4/a4_bitmap.h"

// Loads the picture for cutting frames: an 8-bit picture stays 8-bit with
// palette entry 0 made the mask colour (its index 0 is transparent); any
// other depth follows the current colour conversion. Null when it cannot
// be loaded; *depth_failed tells whether already the first look at the
// file (to learn its depth) failed.
BITMAP* custom_load_picture(const char* path, RGB* palette, bool* depth_failed);

struct custom_frame_rect {
    int x, y, w, h;
};

// The next frame at or right of column `from`; false when the right edge
// comes first.
bool custom_find_frame(const BITMAP* pic, int from, custom_frame_rect* r);

// The frame as a new bitmap of the current colour depth: cleared to the
// mask colour, the frame drawn on it as a sprite through `palette`. Null
// when out of memory.
BITMAP* custom_cut_frame(BITMAP* pic, const custom_frame_rect& r, const RGB* palette);
