// Text output in a FONT: the textout and textprintf forms, and the
// built-in 8 x 8 font. Every form records one text operation into the
// draw list before it draws.
#pragma once

#include "a4/a4_bitmap.h"
#include "a4/a4_printf.h"
#include "a4/a4_font.h"


// The built-in font: height 8, monochrome, characters 32-127, 161-383 and
// the euro sign. `font` points at it until the game replaces it.
extern FONT a4_default_font;
extern FONT* font;

// fg and bg are colours of the destination depth; fg -1 keeps a colour
// font's own colours, bg -1 leaves the background untouched.
void textout_ex(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int fg, int bg);
void textout_centre_ex(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int fg, int bg);
void textout_right_ex(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int fg, int bg);
// Formatted into 512 bytes (longer output is cut), then as textout.
void textprintf_ex(BITMAP* bmp, const FONT* f, int x, int y, int fg, int bg, const char* format, ...)
    A4_PRINTF(7, 8);
void textprintf_centre_ex(BITMAP* bmp, const FONT* f, int x, int y, int fg, int bg, const char* format, ...)
    A4_PRINTF(7, 8);
void textprintf_right_ex(BITMAP* bmp, const FONT* f, int x, int y, int fg, int bg, const char* format, ...)
    A4_PRINTF(7, 8);
