// FreeType rasterising of the free DejaVu faces: single glyphs for the
// game's fonts and whole lines of text as coverage masks for banners.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ft_face;  // opaque: one face at one pixel size

struct ft_glyph {
    int w = 0, h = 0;       // bitmap size
    int left = 0, top = 0;  // bitmap offset from the pen (top is up from the baseline)
    int advance = 0;        // whole pixels
    std::vector<uint8_t> cov;  // w * h coverage 0..255
};

// Faces come from DG_FONT_DIR (the build setting) by file name, e.g.
// "DejaVuSans-Bold.ttf". Null when the file cannot be opened.
ft_face* ft_open(const std::string& file, int pixel_size);
void ft_close(ft_face* f);
int ft_ascent(const ft_face* f);   // pixels above the baseline
int ft_descent(const ft_face* f);  // pixels below the baseline (positive)
// mono: hinted one-bit rendering (crisp small fonts); else anti-aliased.
ft_glyph ft_render(ft_face* f, uint32_t codepoint, bool mono);

struct text_mask {
    int w = 0, h = 0, baseline = 0;
    std::vector<uint8_t> cov;
};
// A line of text (ASCII/Latin-1 bytes), with extra spacing between letters.
text_mask ft_text(ft_face* f, const std::string& text, int tracking = 0);
