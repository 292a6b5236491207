// PNG images as an image type of the layer's registry ("png").
#pragma once

#include <cstddef>

#include "a4/a4_bitmap.h"

struct PACKFILE;
struct SDL_Surface;

void register_png_file_type();
// pal receives the image's palette (a 3-3-2 palette for true-colour
// images); it may be null.
BITMAP* load_png(const char* filename, RGB* pal);
BITMAP* load_png_pf(PACKFILE* f, RGB* pal);
BITMAP* surface_to_bitmap(SDL_Surface* surface, RGB* pal);

// PNG files larger than this are refused instead of being read whole.
inline constexpr size_t PNG_MAX_FILE_BYTES = 256u << 20;
