// Shared drawing helpers for the artwork: canvases, styled text, panels and
// glows. Everything draws into 32-bit bitmaps through the project's own
// drawing calls; magenta is the transparent background of every sprite.
#pragma once

#include <memory>
#include <string>

#include "tools/datagen/shape.h"

struct BITMAP;

struct bitmap_deleter {
    void operator()(BITMAP* b) const;
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

// A 32-bit bitmap cleared to one colour (default: the mask colour).
bitmap_ptr canvas(int w, int h, int color = 0xFF00FF);

// A line of text rasterised from a DejaVu face as a shape, with `pad`
// empty pixels around it for outlines.
shape text_shape(const std::string& face, int size, const std::string& text, int tracking = 0, int pad = 0);

struct text_style {
    int top = 0xFFFFFF, bottom = 0xFFD040;  // fill gradient over the shape's inked rows
    int outline = 0x201030;
    int outline_r = 2;
    int shadow = 0;         // drop-shadow colour (0: none)
    int shadow_dx = 0, shadow_dy = 0;
    int highlight = -1;     // colour of the top edge of every stroke (-1: none)
    int band = -1;          // colour of a darker lower band (-1: none)
};
// Paints a shape with outline, drop shadow and vertical gradient at (x, y).
void paint_styled(BITMAP* b, const shape& s, int x, int y, const text_style& st);
// The same for text, centred on cx; returns the shape's height.
int styled_text(BITMAP* b, const std::string& face, int size, const std::string& text, int cx, int y,
                const text_style& st, int tracking = 0);
// A plain one-colour line of text, left-aligned at (x, y) (top of the cell).
int plain_text(BITMAP* b, const std::string& face, int size, const std::string& text, int x, int y, int color,
               bool mono = false);
int text_width(const std::string& face, int size, const std::string& text);

// A rounded panel: vertical gradient fill, an inner bevel and a dark outline.
void panel(BITMAP* b, int x0, int y0, int x1, int y1, int radius, int fill_top, int fill_bottom, int border,
           int outline);
// Fills [x0,x1] x [y0,y1] with a vertical gradient.
void gradient_rect(BITMAP* b, int x0, int y0, int x1, int y1, int top, int bottom);
// A key of the keyboard drawn small: a light cap with the key's name, and
// what it does beside it in label_color (no label: the cap alone). (x, y) is
// the cap's top left; it is 13 pixels high. Returns the width used.
int key_hint(BITMAP* b, int x, int y, const std::string& key, const std::string& label, int label_color);
// A five-pointed star shape.
void shape_star(shape& s, float cx, float cy, float r_out, float r_in, float rot = 0.0f, bool on = true);
