// Character frames (the 15 poses the game animates), the frames picture in
// the game's picture-character layout, and the large menu hero (58-61).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/art_util.h"
#include "tools/datagen/figure.h"

inline constexpr int FRAME_COUNT = 15;

// Frames 0-11, 13 and 14 share one height with the feet on the bottom row;
// frame 12 (the spin) is square. Every frame faces right.
std::vector<bitmap_ptr> make_frames(const look& l, float scale);
// The frames side by side on background index 255 with one-pixel gaps, as
// an 8-bit PNG without transparency entries: index 0 is the transparent
// fill, 255 the background. Empty on failure.
std::vector<uint8_t> frames_png(const std::vector<bitmap_ptr>& frames);

bitmap_ptr make_hero(int face);  // 58-60
bitmap_ptr make_hero_shadow();   // 61
