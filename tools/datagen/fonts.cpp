#include "tools/datagen/fonts.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/palette.h"
#include "tools/datagen/shape.h"
#include "tools/datagen/text_raster.h"

namespace {

struct style {
    const char* face;
    int size;        // pixel size of the face
    int cell;        // cell height of every glyph
    int outline;     // outline radius (0: none: a one-ink font)
    int shadow;      // drop-shadow offset, down (and right by shadow_x)
    bool mono;       // hinted one-bit rasterising
    int threshold;   // coverage that counts as ink
    font_ramp_index ramp;
    int extra;       // extra advance
    bool fixed = false;  // every glyph exactly one advance wide (tables line up)
    int shadow_x = 0;    // how far the shadow also falls to the right
};

// The ink of one glyph before styling: a binary mask in cell coordinates.
struct ink {
    int w = 0;
    shape m;
};

// Where the baseline sits in the cell: centred between the face's ascent and
// descent, clipped to the cell.
int baseline_of(const style& s, ft_face* f)
{
    int asc = ft_ascent(f), desc = ft_descent(f);
    int pad = s.outline;
    int free_rows = s.cell - (asc + desc + 2 * pad + s.shadow);
    return pad + asc + free_rows / 2;
}

ink ink_of(const style& s, ft_face* f, uint32_t cp, int baseline)
{
    ft_glyph g = ft_render(f, cp, s.mono);
    const int pad = s.outline;
    // The cell is the face's advance, widened only where the ink with its
    // outline and shadow would not fit: the outline takes up the side
    // bearings instead of adding to every letter's spacing.
    int lo = std::min(0, g.left - pad);
    int hi = std::max(g.advance + s.extra, g.left + g.w + pad + s.shadow_x);
    if (g.w == 0) lo = 0, hi = g.advance + s.extra;
    if (s.fixed) {
        // Ink that overhangs the advance is cut; the cell stays exact.
        lo = 0;
        hi = g.advance + s.extra;
    }
    ink k;
    k.w = hi - lo;
    k.m = shape_new(k.w, s.cell);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            if (g.cov[static_cast<size_t>(y) * g.w + x] >= s.threshold)
                shape_set(k.m, g.left - lo + x, baseline - g.top + y, true);
    return k;
}

// Outline, shadow and gradient, into palette indexes.
dg_glyph styled(const style& s, const ink& k, int grad_top, int grad_bottom)
{
    dg_glyph g;
    g.w = k.w;
    g.h = s.cell;
    g.pix.assign(static_cast<size_t>(g.w) * g.h, 0);
    auto at = [&](int x, int y) -> uint8_t& { return g.pix[static_cast<size_t>(y) * g.w + x]; };
    if (s.outline == 0) {
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                if (shape_at(k.m, x, y)) at(x, y) = PAL_INK;
        return g;
    }
    const int r = s.outline;
    shape ring = shape_new(g.w, g.h);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            bool near = false;
            for (int dy = -r; dy <= r && !near; ++dy)
                for (int dx = -r; dx <= r && !near; ++dx)
                    if (dx * dx + dy * dy <= r * r + r / 2 + (r == 1 ? 1 : 0) && shape_at(k.m, x + dx, y + dy))
                        near = true;
            if (near) shape_set(ring, x, y, true);
        }
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            if (s.shadow > 0 && shape_at(ring, x - s.shadow_x, y - s.shadow)) at(x, y) = static_cast<uint8_t>(s.ramp.shadow);
        }
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            if (shape_at(ring, x, y)) at(x, y) = static_cast<uint8_t>(s.ramp.outline);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            if (!shape_at(k.m, x, y)) continue;
            float t = static_cast<float>(y - grad_top) / std::max(1, grad_bottom - grad_top);
            int step = std::clamp(static_cast<int>(t * PAL_FILL_STEPS), 0, PAL_FILL_STEPS - 1);
            int c = s.ramp.fill0 + step;
            if (!shape_at(k.m, x, y - 1) && shape_at(k.m, x, y + 1)) c = s.ramp.highlight;
            at(x, y) = static_cast<uint8_t>(c);
        }
    return g;
}

// The two ranges every font has: printable ASCII and the Latin-1 letters.
template <typename Special>
std::vector<dg_font_range> build(const style& s, Special special)
{
    ft_face* f = ft_open(s.face, s.size);
    if (!f) return {};
    int base = baseline_of(s, f);
    // The gradient spans capital height, so every letter shades alike.
    ft_glyph cap = ft_render(f, 'H', s.mono);
    int grad_top = base - cap.top, grad_bottom = base + 1;
    std::vector<dg_font_range> out;
    for (auto [first, last] : {std::pair{32, 126}, std::pair{160, 255}}) {
        dg_font_range r;
        r.first = first;
        for (int c = first; c <= last; ++c) {
            ink k;
            if (!special(c, base, k)) k = ink_of(s, f, static_cast<uint32_t>(c), base);
            r.glyphs.push_back(styled(s, k, grad_top, grad_bottom));
        }
        out.push_back(std::move(r));
    }
    ft_close(f);
    return out;
}

ink blank_ink(const style& s, int w)
{
    ink k;
    k.w = w;
    k.m = shape_new(w, s.cell);
    return k;
}

}  // namespace

std::vector<dg_font_range> make_font_score()
{
    style s{"DejaVuSans-Bold.ttf", 30, 42, 3, 2, false, 100, PAL_FONT50, 0, false, 2};
    return build(s, [](int, int, ink&) { return false; });
}

std::vector<dg_font_range> make_font_menu()
{
    // Condensed, with a one-pixel outline and a shadow straight down: the
    // longest table title ("Quadruple Jump Sequence") fits the scroll, the
    // sound sliders the menu panel.
    style s{"DejaVuSansCondensed-Bold.ttf", 18, 34, 1, 1, false, 110, PAL_FONT51, 0};
    return build(s, [&](int c, int base, ink& k) {
        if (c == '}' || c == '{') {
            // Slider blocks: a rounded pill, filled or hollow.
            k = blank_ink(s, 11);
            float top = base - 13, bottom = base;
            shape_round_rect(k.m, 1, top, 9, bottom, 2.0f);
            if (c == '{') shape_round_rect(k.m, 3, top + 2, 7, bottom - 2, 0.8f, false);
            return true;
        }
        if (c == '\\') {
            // A quaver: the "Music" label ends with two of them.
            k = blank_ink(s, 12);
            shape_ellipse(k.m, 4.5f, base - 3.0f, 3.5f, 2.8f);
            shape_rect(k.m, 6.5f, base - 15, 8.5f, base - 3);
            shape_polygon(k.m, {8.5f, float(base - 15), 11.5f, float(base - 11), 11.5f, float(base - 8), 8.5f, float(base - 11)});
            return true;
        }
        return false;
    });
}

std::vector<dg_font_range> make_font_result()
{
    style s{"DejaVuSans-Bold.ttf", 19, 28, 2, 1, false, 110, PAL_FONT52, 0, false, 1};
    return build(s, [&](int c, int base, ink& k) {
        float top = base - 15.0f;
        if (c == '%') {
            // "Done": a tick in a round badge.
            k = blank_ink(s, 22);
            shape_circle(k.m, 10.5f, top + 7.5f, 8.5f);
            shape_capsule(k.m, 6, top + 7.5f, 9.5f, top + 11, 1.3f, 1.3f, false);
            shape_capsule(k.m, 9.5f, top + 11, 15, top + 4, 1.3f, 1.3f, false);
            return true;
        }
        if (c == '$' || c == 0xA4) {
            // "Delete": a backspace key with a cross.
            k = blank_ink(s, 24);
            shape_polygon(k.m, {2, top + 7.5f, 8, top, 21, top, 21, top + 15, 8, top + 15});
            shape_capsule(k.m, 10.5f, top + 4, 17, top + 11, 1.2f, 1.2f, false);
            shape_capsule(k.m, 17, top + 4, 10.5f, top + 11, 1.2f, 1.2f, false);
            return true;
        }
        return false;
    });
}

std::vector<dg_font_range> make_font_table()
{
    // Six pixels a character: the statistics pages' dashed rule of 61
    // characters fits the sheet.
    style s{"DejaVuSansMono-Bold.ttf", 10, 10, 0, 0, true, 128, PAL_FONT51, 0, true};
    ft_face* f = ft_open(s.face, s.size);
    const int advance = f ? ft_render(f, '_', s.mono).advance : 6;
    ft_close(f);
    return build(s, [&](int c, int, ink& k) {
        if (c != '_') return false;
        // The face's underscore lies below this short cell; names are full
        // of them (the game turns spaces into underscores): the cell's
        // bottom row.
        k = blank_ink(s, advance);
        for (int x = 0; x < advance; ++x) shape_set(k.m, x, s.cell - 1, true);
        return true;
    });
}

std::vector<dg_font_range> make_font_small()
{
    // Condensed: the welcome panel's lines and the browser's column headings
    // fit. Rasterised smooth and cut at a threshold: the hinted one-bit
    // rendering of this face runs "l" and "d" together.
    style s{"DejaVuSansCondensed-Bold.ttf", 11, 14, 0, 0, false, 140, PAL_FONT51, 0};
    return build(s, [&](int c, int base, ink& k) {
        float top = base - 10.0f;
        if (c == '}') {
            // Folder: tab and body, hollow so it reads in any colour.
            k = blank_ink(s, 14);
            shape_rect(k.m, 1, top + 1, 6, top + 3);
            shape_rect(k.m, 1, top + 2, 13, top + 11);
            shape_rect(k.m, 2, top + 4, 12, top + 10, false);
            return true;
        }
        if (c == '{') {
            // File: a page with a folded corner and lines.
            k = blank_ink(s, 12);
            shape_polygon(k.m, {1, top, 7, top, 10, top + 3, 10, top + 11, 1, top + 11});
            shape_polygon(k.m, {2, top + 1, 6, top + 1, 6, top + 4, 9, top + 4, 9, top + 10, 2, top + 10}, false);
            shape_rect(k.m, 3, top + 6, 8, top + 7);
            shape_rect(k.m, 3, top + 8, 8, top + 9);
            return true;
        }
        if (c == '~') {
            // New profile: a plus in a circle.
            k = blank_ink(s, 14);
            shape_circle(k.m, 6.5f, top + 5.5f, 6.0f);
            shape_circle(k.m, 6.5f, top + 5.5f, 5.0f, false);
            shape_rect(k.m, 6, top + 2, 8, top + 10);
            shape_rect(k.m, 3, top + 5, 11, top + 7);
            return true;
        }
        return false;
    });
}
