// Contact sheets for review: every sprite, font and character frame of the
// set laid out on one picture each, with index labels. Transparent pixels
// show as a grey checkerboard.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/art_util.h"
#include "tools/datagen/dat_writer.h"

struct BITMAP;
struct RGB;

struct sheet_item {
    std::string label;
    const BITMAP* bmp;
    int zoom = 1;
};

// Lays the items out in rows on a sheet `width` pixels wide and saves a PNG.
bool save_contact_sheet(const std::string& path, const std::vector<sheet_item>& items, int width);
// Renders a font's glyphs through the palette, with a sample line, as a bitmap.
bitmap_ptr font_preview(const std::vector<dg_font_range>& ranges, const RGB* pal, const std::string& title);
