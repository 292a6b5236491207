// Draw list: a resolution-independent record of the drawing calls made
// into canvas-sized bitmaps, kept beside the pixels while it is exact.
//
// The drawing calls of the compatibility layer record themselves here
// before they write pixels; the draw-list renderer replays the screen's list
// at output resolution. Lists are shared between bitmaps by reference count
// and copied on first write.
#pragma once

#include <cstdint>

#include "a4/a4_bitmap.h"

struct FONT;

enum : unsigned char {
    DL_OP_DEAD = 0,
    DL_OP_BITMAP = 1,
    DL_OP_FILL = 2,
    DL_OP_LINE = 3,
    DL_OP_TEXT = 4,
    DL_OP_LIST = 5,
    DL_OP_UNDERLAY = 6
};

// Modes of bitmap and nested-list operations; fills and lines use 0 and 2.
enum : unsigned char { DL_MODE_OPAQUE = 0, DL_MODE_MASKED = 1, DL_MODE_TRANS = 2, DL_MODE_ALPHA = 3 };

struct draw_op {
    unsigned char kind;
    unsigned char mode;
    unsigned char flip;  // 0 none, 1 horizontal, 2 vertical
    int16_t clip_l, clip_t, clip_r, clip_b;  // right/bottom exclusive
    int blend_alpha;
    int colour;        // 0xRRGGBB
    int background;    // 0xRRGGBB or -1
    int font_colours;  // -1: the font's own colours
    BITMAP* source;    // pinned
    draw_list* list;   // referenced
    int sx, sy, sw, sh;
    float dx, dy, dw, dh;
    float angle;       // degrees
    float cx, cy;
    int x1, y1, x2, y2;
    FONT* font;        // pinned
    char* text;        // owned copy
    uint64_t underlay;
    unsigned source_gen;
    float alpha;       // remaining visibility after translucent fills
    int16_t bx0, by0, bx1, by1;  // bounding box, inclusive
    unsigned char final;
};

struct draw_list {
    int refcount;
    int count;
    int capacity;
    int dead;
    draw_op* ops;
    int valid;
    int w, h;
    int offset_x, offset_y;
    // Raised on every change; unsigned so that it wraps (compared for
    // equality only).
    unsigned gen;
};

// ---- bitmap lifecycle --------------------------------------------------------
void a4_dl_mark_canvas(BITMAP* bmp);
void a4_dl_bitmap_created(BITMAP* bmp);
bool a4_dl_bitmap_release(BITMAP* bmp);
void a4_dl_bitmap_dying(BITMAP* bmp);
void a4_dl_begin_static();
void a4_dl_end_static();
void a4_dl_check_touch(BITMAP* bmp);
// Forgets the hooked bitmap; every public drawing call ends with it so that
// a recorded call that drew nothing cannot hide a later direct write.
void a4_dl_unhook();

// Fonts referenced by text operations are pinned like bitmaps. Returns
// false (and marks the font) while operations still reference it; the last
// unpin then destroys it.
bool a4_dl_font_release(FONT* f);

// ---- recorders ---------------------------------------------------------------
void a4_dl_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h, int masked);
void a4_dl_sprite(BITMAP* dst, BITMAP* sprite, int x, int y, int flip, int mode);
void a4_dl_stretch(BITMAP* src, BITMAP* dst, int sx, int sy, int sw, int sh,
                   int dx, int dy, int dw, int dh, int masked);
void a4_dl_rotate(BITMAP* dst, BITMAP* sprite, int x, int y, int32_t angle, int32_t scale);
void a4_dl_fill(BITMAP* dst, int x1, int y1, int x2, int y2, int colour);
void a4_dl_line(BITMAP* dst, int x1, int y1, int x2, int y2, int colour);
void a4_dl_text(BITMAP* dst, FONT* font, const char* text, int x, int y, int fg, int bg);
void a4_dl_clear(BITMAP* dst, int colour);
void a4_dl_set_underlay(BITMAP* bmp, uint64_t generation);

// ---- queries and references ----------------------------------------------------
draw_list* a4_dl_get(const BITMAP* bmp);
void a4_dl_ref(draw_list* list);
void a4_dl_unref(draw_list* list);
void a4_dl_invalidate(BITMAP* bmp);
void a4_dl_enable(bool on);
bool a4_dl_enabled();
int a4_dl_rgb(int depth, int colour);

// Installed by the texture cache: called when a bitmap goes away.
extern void (*a4_dl_texture_evict)(BITMAP* bmp);
// Installed by the texture cache: called right before a font is freed, so
// that textures made from its glyph records (keyed by their addresses, which
// a later font may reuse) go with it.
extern void (*a4_dl_font_evict)(FONT* f);
// Installed by the renderer's snapshot store: called when the program lets
// go of a bitmap (destroy_bitmap, even while the draw list still pins it) or
// of a datafile (unload_datafile), so that no presentation record keeps
// pointing at an object that is gone or going.
extern void (*a4_dl_forget_hook)(const void* object);
