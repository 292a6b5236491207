// Saving bitmaps as PNG files.
#pragma once

#include "a4/a4_bitmap.h"

// 0 on success, -1 on failure (an 8-bit bitmap needs a palette).
int save_png(const char* filename, BITMAP* bmp, const RGB* pal);
