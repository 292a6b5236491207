// How well a line of text stands out in a frame the game showed: for each
// glyph, its own colour against what surrounds it there. Which pixels of
// the frame belong to a glyph comes from drawing the same text, with the
// same font at the same place, into an 8-bit mask, where every pixel keeps
// the font's palette index:
// - the glyph's body is what lies inside its outline: the pixels whose
//   index never touches the outside of the glyph (an outlined font's fill),
//   or all its pixels when it has a single ink;
// - what surrounds the body is every other pixel next to it (the outline,
//   or the picture behind a one-ink font).
// Each pair of a body pixel and a neighbour around it gives a contrast
// ratio (relative luminances of the frame's colours, (L1 + 0.05) /
// (L2 + 0.05)); a glyph's figure is the ratio that 90 % of its pairs reach.
// The same text drawn alone on a blank picture tells how much of it the
// frame really shows (a line measured where it is not drawn, or covered by
// something drawn later, shows little of it).
#pragma once

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_font.h"
#include "a4/a4_text.h"

namespace text_contrast {

inline double luminance(int rgb)
{
    auto lin = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((rgb >> 16) & 255) + 0.7152 * lin((rgb >> 8) & 255) + 0.0722 * lin(rgb & 255);
}

inline double ratio(int a, int b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct glyph_figure {
    char ch;
    double contrast;  // reached by 90 % of the body's neighbour pairs
};

struct line_figure {
    std::vector<glyph_figure> glyphs;
    double shown = 0;  // the share of the line's pixels the frame shows as drawn
    double lowest() const
    {
        double low = 1e9;
        for (const glyph_figure& g : glyphs)
            low = std::min(low, g.contrast);
        return low;
    }
};

enum align { LEFT, CENTRE, RIGHT };

// The figure of every glyph with a body of `text` as drawn at (x, y) in
// `frame` (a 32-bit picture). `colour` is what the screen drew it with:
// -1 for the font's own colours (of the palette in use), else a colour.
inline line_figure measure(BITMAP* frame, const FONT* f, const std::string& text, int x, int y, int colour = -1,
                           align how = LEFT)
{
    line_figure out;
    const int w = text_length(f, text.c_str()), h = text_height(f);
    if (how == CENTRE)
        x -= w / 2;
    else if (how == RIGHT)
        x -= w;
    BITMAP* mask = create_bitmap_ex(8, frame->w, frame->h);
    BITMAP* alone = create_bitmap_ex(32, frame->w, frame->h);
    clear_to_color(alone, MASK_COLOR_32);
    textout_ex(alone, f, text.c_str(), x, y, colour, -1);
    int pixels = 0, shown = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string one(1, text[i]);
        const int gx = x + text_length(f, text.substr(0, i).c_str()), gw = text_length(f, one.c_str());
        clear_bitmap(mask);
        textout_ex(mask, f, one.c_str(), gx, y, colour < 0 ? -1 : 1, -1);
        auto at = [&](int px, int py) {
            return px < 0 || py < 0 || px >= mask->w || py >= mask->h ? 0 : getpixel(mask, px, py);
        };
        std::set<int> outer, all;
        for (int py = y - 1; py <= y + h; ++py)
            for (int px = gx - 1; px <= gx + gw; ++px) {
                if (!at(px, py))
                    continue;
                all.insert(at(px, py));
                if (!at(px - 1, py) || !at(px + 1, py) || !at(px, py - 1) || !at(px, py + 1))
                    outer.insert(at(px, py));
                ++pixels;
                shown += (getpixel(frame, px, py) & 0xFFFFFF) == (getpixel(alone, px, py) & 0xFFFFFF);
            }
        const bool one_ink = all.size() <= outer.size();
        auto body = [&](int px, int py) { return at(px, py) && (one_ink || !outer.count(at(px, py))); };
        std::vector<double> pairs;
        for (int py = y; py < y + h; ++py)
            for (int px = gx; px < gx + gw; ++px) {
                if (!body(px, py))
                    continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int qx = px + dx, qy = py + dy;
                        if ((dx || dy) && !body(qx, qy) && qx >= 0 && qy >= 0 && qx < frame->w && qy < frame->h)
                            pairs.push_back(
                                ratio(getpixel(frame, px, py) & 0xFFFFFF, getpixel(frame, qx, qy) & 0xFFFFFF));
                    }
            }
        if (pairs.empty())
            continue;
        std::sort(pairs.begin(), pairs.end());
        out.glyphs.push_back({text[i], pairs[pairs.size() / 10]});
    }
    out.shown = pixels ? static_cast<double>(shown) / pixels : 0;
    destroy_bitmap(alone);
    destroy_bitmap(mask);
    return out;
}

// The game's palette as start-up selects it (the main datafile's first
// object, entry 0 black): the fonts drawn in their own colours take it.
inline void use_game_palette(DATAFILE* data)
{
    RGB* pal = static_cast<RGB*>(data[0].dat);
    pal[0] = {0, 0, 0, 0};
    set_palette(pal);
}

}  // namespace text_contrast
