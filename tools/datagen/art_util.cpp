/*
 * Turns text and simple geometry into shapes and paints them into 32-bit bitmaps. Styled text
 * takes two steps: text_shape rasterises a line into a mask trimmed to its inked rows, then
 * paint_styled lays shadow, outline and gradient over one another. plain_text skips the shape and
 * writes thresholded glyph pixels straight into the bitmap. The functions keep no state between
 * calls, and those that read a font open the face and close it again themselves. A face that does
 * not open gives a 1 x 1 shape or a width of 0 instead of an error.
 */
#include "tools/datagen/art_util.h"

#include <algorithm>
#include <cmath>

#include "a4/a4_bitmap.h"
#include "a4/a4_draw.h"
#include "tools/datagen/color.h"
#include "tools/datagen/text_raster.h"

void bitmap_deleter::operator()(BITMAP* b) const
{
    destroy_bitmap(b);
}

bitmap_ptr canvas(int w, int h, int color)
{
    bitmap_ptr b(create_bitmap_ex(32, w, h));
    clear_to_color(b.get(), color);
    return b;
}

// Only rows are trimmed; the width stays that of the whole mask, so side bearings and tracking
// survive. A text without ink, such as a single space, comes back as a 1 x 1 shape, so its width
// says nothing about the advance.
shape text_shape(const std::string& face, int size, const std::string& text, int tracking, int pad)
{
    ft_face* f = ft_open(face, size);
    if (!f) return shape_new(1, 1);
    text_mask m = ft_text(f, text, tracking);
    ft_close(f);
    // Trim empty rows so callers can place the ink exactly.
    int top = m.h, bottom = -1;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.cov[static_cast<size_t>(y) * m.w + x] >= 110) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (bottom < 0) return shape_new(1, 1);
    shape s = shape_new(m.w + 2 * pad, bottom - top + 1 + 2 * pad);
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.cov[static_cast<size_t>(y) * m.w + x] >= 110) shape_set(s, x + pad, y - top + pad, true);
    return s;
}

void paint_styled(BITMAP* b, const shape& s, int x, int y, const text_style& st)
{
    // The limit r * r + r rounds the disc better than r * r would: for r = 2 it is 6, so offset
    // (2, 1) with 5 counts and (2, 2) with 8 does not.
    const int r = st.outline_r;
    auto ring_at = [&](int px, int py) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r + r && shape_at(s, px + dx, py + dy)) return true;
        return false;
    };
    // The shadow copies the outlined silhouette, not the bare shape. It goes first so that outline
    // and fill cover it. Colour 0 means no shadow, so pure black cannot be asked for.
    if (st.shadow)
        for (int py = -r; py < s.h + r; ++py)
            for (int px = -r; px < s.w + r; ++px)
                if (ring_at(px, py)) putpixel(b, x + px + st.shadow_dx, y + py + st.shadow_dy, st.shadow);
    if (r > 0)
        for (int py = -r; py < s.h + r; ++py)
            for (int px = -r; px < s.w + r; ++px)
                if (ring_at(px, py)) putpixel(b, x + px, y + py, st.outline);
    int top = s.h, bottom = 0;
    for (int py = 0; py < s.h; ++py)
        for (int px = 0; px < s.w; ++px)
            if (shape_at(s, px, py)) {
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
    for (int py = 0; py < s.h; ++py)
        for (int px = 0; px < s.w; ++px) {
            if (!shape_at(s, px, py)) continue;
            // Runs from 0 on the first inked row to 1 on the last; with rows 2 to 12, row 7 gives
            // 0.5. The max keeps a one-row shape from dividing by zero.
            float t = static_cast<float>(py - top) / std::max(1, bottom - top);
            int c = mix(st.top, st.bottom, t);
            // The band takes the two lowest pixels of each stroke, the highlight the topmost one.
            // The highlight is tested last and so wins on strokes too thin for both.
            if (st.band >= 0 && !shape_at(s, px, py + 2)) c = st.band;
            if (st.highlight >= 0 && !shape_at(s, px, py - 1)) c = st.highlight;
            putpixel(b, x + px, y + py, c);
        }
}

int styled_text(BITMAP* b, const std::string& face, int size, const std::string& text, int cx, int y,
                const text_style& st, int tracking)
{
    shape s = text_shape(face, size, text, tracking);
    paint_styled(b, s, cx - s.w / 2, y, st);
    return s.h;
}

int plain_text(BITMAP* b, const std::string& face, int size, const std::string& text, int x, int y, int color,
               bool mono)
{
    ft_face* f = ft_open(face, size);
    if (!f) return 0;
    int pen = x;
    // Glyph tops are measured up from the baseline, so the ascent turns the caller's cell top into
    // that baseline.
    int base = y + ft_ascent(f);
    // Each byte is drawn as one glyph; unsigned keeps bytes above 127 from turning negative.
    for (unsigned char c : text) {
        ft_glyph g = ft_render(f, c, mono);
        for (int gy = 0; gy < g.h; ++gy)
            for (int gx = 0; gx < g.w; ++gx)
                if (g.cov[static_cast<size_t>(gy) * g.w + gx] >= (mono ? 128 : 100))
                    putpixel(b, pen + g.left + gx, base - g.top + gy, color);
        pen += g.advance;
    }
    ft_close(f);
    return pen - x;
}

int text_width(const std::string& face, int size, const std::string& text)
{
    ft_face* f = ft_open(face, size);
    if (!f) return 0;
    int w = 0;
    for (unsigned char c : text) w += ft_render(f, c, false).advance;
    ft_close(f);
    return w;
}

void gradient_rect(BITMAP* b, int x0, int y0, int x1, int y1, int top, int bottom)
{
    for (int y = y0; y <= y1; ++y)
        hline(b, x0, y, x1, mix(top, bottom, static_cast<float>(y - y0) / std::max(1, y1 - y0)));
}

void panel(BITMAP* b, int x0, int y0, int x1, int y1, int radius, int fill_top, int fill_bottom, int border,
           int outline)
{
    // Both corners belong to the panel, hence the + 1.
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    shape outer = shape_new(w, h), inner = shape_new(w, h), core = shape_new(w, h);
    shape_round_rect(outer, 0, 0, w, h, radius);
    // Insets of 2 and 5 leave an outline 2 pixels wide and a bevel of 3. The radii shrink by the
    // same amounts to keep the corners parallel, but not below 1.
    shape_round_rect(inner, 2, 2, w - 2, h - 2, std::max(1, radius - 2));
    shape_round_rect(core, 5, 5, w - 5, h - 5, std::max(1, radius - 5));
    shape_fill(b, outer, outline, x0, y0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!shape_at(inner, x, y)) continue;
            int c;
            if (shape_at(core, x, y)) {
                c = mix(fill_top, fill_bottom, static_cast<float>(y) / h);
            } else {
                // The bevel: lit on the top and left, darker below.
                bool upper = !shape_at(inner, x - 2, y - 2) || y < h / 2 - (x < w / 2 ? 0 : h);
                // In the left half the row limit is h / 2, in the right half h / 2 - h, which is
                // negative. With h = 186 that is 93 and -93, so on the right only the inner
                // shape's own upper left edge is lit. The next two lines may override this colour,
                // the dark lower edge last.
                c = upper ? mix(border, 0xFFFFFF, 0.3f) : border;
                if (!shape_at(core, x - 1, y - 1) && !shape_at(core, x, y - 3)) c = mix(border, 0xFFFFFF, 0.35f);
                if (y > h / 2 && !shape_at(inner, x, y + 2)) c = scale(border, 0.7f);
            }
            putpixel(b, x0 + x, y0 + y, c);
        }
}

int key_hint(BITMAP* b, int x, int y, const std::string& key, const std::string& label, int label_color)
{
    const std::string face = "DejaVuSansCondensed-Bold.ttf";
    // The 7 spare pixels are split into 3 before the key's name and 4 after it. For a name 30 wide
    // the cap is 37, and the label starts at x + 41.
    const int w = text_width(face, 9, key) + 7;
    shape cap = shape_new(w, 13);
    shape_round_rect(cap, 0, 0, static_cast<float>(w), 13, 3);
    shape_paint(b, cap, ramp{rgb(40, 36, 56), rgb(176, 172, 190), rgb(236, 234, 242), rgb(255, 255, 255), 0}, x, y,
                {1, 2, 1, false});
    plain_text(b, face, 9, key, x + 3, y + 1, rgb(30, 26, 44), true);
    if (label.empty()) return w;
    return w + 4 + plain_text(b, face, 10, label, x + w + 4, y, label_color, true);
}

// Ten corners 36 degrees apart alternate between the two radii. The quarter turn taken off points
// the first tip upwards, since y grows downwards; rot is in radians. With on false the star is cut
// out of s instead.
void shape_star(shape& s, float cx, float cy, float r_out, float r_in, float rot, bool on)
{
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        float a = rot + static_cast<float>(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
        float r = (i % 2 == 0) ? r_out : r_in;
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    shape_polygon(s, xy, on);
}
