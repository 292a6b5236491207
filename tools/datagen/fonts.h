// The game's five fonts (data.dat objects 50-54), rasterised from DejaVu.
// 50-52 are drawn in their own colours: 8-bit glyphs with an outline, a drop
// shadow and a vertical gradient from the main palette. 53 and 54 are always
// drawn in a colour the game picks, so they are crisp one-ink fonts.
#pragma once

#include <vector>

#include "tools/datagen/dat_writer.h"

// Every font covers 32-126 and 160-255; every glyph of a font has the full
// cell height, so the game's vertical centring keeps a common baseline.
// Empty result: the face could not be opened.
std::vector<dg_font_range> make_font_score();   // 50: large digits and credits
std::vector<dg_font_range> make_font_menu();    // 51: menus, with slider blocks and a note
std::vector<dg_font_range> make_font_result();  // 52: results, with done and delete marks
std::vector<dg_font_range> make_font_table();   // 53: small monospace tables
std::vector<dg_font_range> make_font_small();   // 54: small text, with file icons
