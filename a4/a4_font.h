// The FONT record: glyphs in character ranges, monochrome bit rows or
// glyph bitmaps. Text output lives with the text functions; this header
// holds the data model, its lifetime and measuring, which the draw list
// needs to keep recorded text exact.
#pragma once

#include "a4/a4_bitmap.h"

struct FONT_GLYPH {
    int w, h;
    unsigned char* bits;  // monochrome: h rows of (w + 7) / 8 bytes, MSB leftmost
    BITMAP* bmp;          // colour fonts: the glyph bitmap (any depth)
};

struct FONT_RANGE {
    int begin;           // first character
    int end;             // one past the last
    FONT_GLYPH* glyphs;  // end - begin glyphs
};

struct FONT {
    int height;
    int color;  // 0: bit rows; nonzero: glyph bitmaps
    int num_ranges;
    FONT_RANGE* ranges;
    int serial;
    // Draw-list pinning, as for bitmaps: text operations keep the font
    // alive after destroy_font until they are cleared.
    int dl_flags;  // A4_DL_DESTROY when destruction waits for the last unpin
    int dl_pins;
};

extern int font_serial;

FONT* a4_font_create(int height, int color, int num_ranges);
// Null is ignored; a font still referenced by the draw list is destroyed
// when the last reference goes.
void destroy_font(FONT* f);
// Frees the font and everything it owns at once.
void a4_real_destroy_font(FONT* f);

const FONT_GLYPH* a4_font_glyph(const FONT* f, int ch);
int text_length(const FONT* f, const char* text);
int text_height(const FONT* f);
