// Shared internals of the draw list: global state, references and the
// append core. Only a4/a4_dl*.cpp include this.
#pragma once

#include "a4/a4_dl.h"

struct a4_dl_state {
    bool enabled = true;
    int canvas_w = 0, canvas_h = 0;
    int static_depth = 0;
    BITMAP* hooked = nullptr;
};
extern a4_dl_state a4_dl_g;

// Pinning keeps a referenced bitmap (and a sub-bitmap's root, whose memory
// it uses) or font alive until the last reference goes.
void a4_dl_pin(BITMAP* b);
void a4_dl_unpin(BITMAP* b);
void a4_dl_pin_font(FONT* f);
void a4_dl_unpin_font(FONT* f);

draw_list* a4_dl_new_list(int w, int h);
// The bitmap's list made private (copy-on-write); null when that failed,
// in which case the bitmap now holds an invalid list (or none).
draw_list* a4_dl_writable(BITMAP* bmp);
void a4_dl_clear_ops(draw_list* list);
// Appends a zero-filled operation after finalising and culling the last
// one; null (and the bitmap invalidated) when the list is full.
draw_op* a4_dl_push(BITMAP* bmp, draw_list* list, unsigned char kind);
// "Does not clip": clipping off, or a clip rectangle equal to the bitmap.
bool a4_dl_unclipped(const BITMAP* b);
