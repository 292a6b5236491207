// The screen as the window presenter reads it (see platform/present_hooks.h).
#pragma once

#include <cstdint>

struct BITMAP;

// Registers the canvas calls with the presenter; allegro_init does this.
void a4_canvas_register();
// Copies the part of a bitmap that fits into w x h 32-bit XRGB pixels
// (pitch in bytes), converting other depths through the current palette.
void a4_bitmap_to_xrgb(const BITMAP* bmp, uint32_t* dst, int dst_pitch, int w, int h);
