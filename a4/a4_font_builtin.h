// Glyph rows of the built-in 8 x 8 font, per character range: one byte per
// row, most significant bit leftmost (a4_font_builtin_data.cpp).
#pragma once

extern unsigned char a4_builtin_ascii[96][8];         // 32-127
extern unsigned char a4_builtin_latin1[95][8];        // 161-255
extern unsigned char a4_builtin_latin_ext_a[128][8];  // 256-383
extern unsigned char a4_builtin_euro[1][8];           // 8364
