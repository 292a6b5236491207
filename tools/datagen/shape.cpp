/*
 * Builds masks of 0 and 1 from geometric shapes and paints them onto bitmaps. The adders hand a
 * bounding box and an inside test to for_box, which tests pixel centres and writes through
 * shape_set. Painting then works from the mask alone: it finds edges by looking at neighbours
 * through shape_at, which reads everything beyond the mask as empty.
 */
#include "tools/datagen/shape.h"

#include <algorithm>
#include <cmath>

#include "a4/a4_bitmap.h"

shape shape_new(int w, int h)
{
    shape s;
    s.w = w;
    s.h = h;
    s.m.assign(static_cast<size_t>(w) * h, 0);
    return s;
}

bool shape_at(const shape& s, int x, int y)
{
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return false;
    return s.m[static_cast<size_t>(y) * s.w + x] != 0;
}

// Writes outside the mask are dropped, so a shape may hang over the edge. Storing exactly 0 or 1
// lets shape_count simply add up the bytes.
void shape_set(shape& s, int x, int y, bool on)
{
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return;
    s.m[static_cast<size_t>(y) * s.w + x] = on ? 1 : 0;
}

namespace {

// Visits the pixels of a bounding box, clipped to the mask.
template <typename F>
void for_box(shape& s, float x0, float y0, float x1, float y1, F inside, bool on)
{
    // The box is a pixel wider on each side to absorb rounding. That adds no pixels, since the
    // inside test still decides.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(s.w - 1, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(s.h - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x)
            if (inside(x + 0.5f, y + 0.5f)) shape_set(s, x, y, on);
}

}  // namespace

void shape_circle(shape& s, float cx, float cy, float r, bool on)
{
    shape_ellipse(s, cx, cy, r, r, on);
}

void shape_ellipse(shape& s, float cx, float cy, float rx, float ry, bool on)
{
    // Also keeps the divisions below from meeting a zero radius. A circle of radius 1 at (2, 2)
    // covers four pixels, 1 and 2 on each axis.
    if (rx <= 0 || ry <= 0) return;
    for_box(s, cx - rx, cy - ry, cx + rx, cy + ry, [&](float px, float py) {
        float dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1.0f;
    }, on);
}

void shape_capsule(shape& s, float x0, float y0, float x1, float y1, float r0, float r1, bool on)
{
    float rmax = std::max(r0, r1);
    float vx = x1 - x0, vy = y1 - y0;
    float len2 = vx * vx + vy * vy;
    for_box(s, std::min(x0, x1) - rmax, std::min(y0, y1) - rmax, std::max(x0, x1) + rmax,
            std::max(y0, y1) + rmax, [&](float px, float py) {
        // How far along the stroke the nearest point of the centre line lies, 0 at the start and 1
        // at the end. The clamp gives the round ends, and a stroke of zero length becomes a disc
        // of radius r0.
        float t = len2 > 0 ? ((px - x0) * vx + (py - y0) * vy) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        float qx = x0 + vx * t - px, qy = y0 + vy * t - py;
        // Radii of 4 and 2 give 3 halfway along.
        float r = r0 + (r1 - r0) * t;
        return qx * qx + qy * qy <= r * r;
    }, on);
}

void shape_rect(shape& s, float x0, float y0, float x1, float y1, bool on)
{
    for_box(s, x0, y0, x1, y1, [&](float px, float py) {
        return px >= x0 && px < x1 && py >= y0 && py < y1;
    }, on);
}

void shape_round_rect(shape& s, float x0, float y0, float x1, float y1, float r, bool on)
{
    for_box(s, x0, y0, x1, y1, [&](float px, float py) {
        if (px < x0 || px >= x1 || py < y0 || py >= y1) return false;
        // The nearest point of the rectangle shrunk by r. Away from the corners the distance to it
        // is at most r already, so the test below trims just the corners. The radius may be at
        // most half the shorter side, or the clamp bounds would cross.
        float cx = std::clamp(px, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
        float dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= r * r;
    }, on);
}

void shape_polygon(shape& s, const std::vector<float>& xy, bool on)
{
    size_t n = xy.size() / 2;
    if (n < 3) return;
    float minx = xy[0], maxx = xy[0], miny = xy[1], maxy = xy[1];
    for (size_t i = 0; i < n; ++i) {
        minx = std::min(minx, xy[2 * i]);
        maxx = std::max(maxx, xy[2 * i]);
        miny = std::min(miny, xy[2 * i + 1]);
        maxy = std::max(maxy, xy[2 * i + 1]);
    }
    for_box(s, minx, miny, maxx, maxy, [&](float px, float py) {
        bool in = false;
        // Even-odd rule: each edge crossed to the right of the point flips the result. Starting j
        // at the last point closes the outline without repeating the first.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // The first test passes over level edges, so yj - yi is never zero in the division,
            // and it counts a corner shared by two edges consistently.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    }, on);
}

// Adds pixels only: empty parts of src leave dst as it was.
void shape_merge(shape& dst, const shape& src, int dx, int dy)
{
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            if (shape_at(src, x, y)) shape_set(dst, x + dx, y + dy, true);
}

int shape_count(const shape& s)
{
    int n = 0;
    for (uint8_t v : s.m) n += v;
    return n;
}

void shape_fill(BITMAP* b, const shape& s, int color, int dx, int dy)
{
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (shape_at(s, x, y)) putpixel(b, x + dx, y + dy, color);
}

void shape_paint(BITMAP* b, const shape& s, const ramp& r, int dx, int dy, paint_opts o)
{
    if (o.outline > 0) {
        // The ring: pixels outside the shape within the outline distance.
        int t = o.outline;
        // Runs t pixels beyond the mask so that a shape touching its border still gets a full
        // ring.
        for (int y = -t; y < s.h + t; ++y)
            for (int x = -t; x < s.w + t; ++x) {
                if (shape_at(s, x, y)) continue;
                bool near = false;
                for (int k = 1; k <= t && !near; ++k) {
                    near = shape_at(s, x - k, y) || shape_at(s, x + k, y) || shape_at(s, x, y - k) ||
                           shape_at(s, x, y + k);
                    // Without outline_diag the outermost step skips diagonals: a ring of 1 leaves
                    // its corners open, and a ring of 2 takes diagonals at distance 1 but not at
                    // 2.
                    if (!near && (o.outline_diag || k < t))
                        near = shape_at(s, x - k, y - k) || shape_at(s, x + k, y - k) ||
                               shape_at(s, x - k, y + k) || shape_at(s, x + k, y + k);
                }
                if (near) putpixel(b, x + dx, y + dy, r.outline);
            }
    }
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            if (!shape_at(s, x, y)) continue;
            int c = r.base;
            bool shadow = false, lit = false;
            // A pixel is in shadow if the shape ends within the depth below it or to its lower
            // right. The right-hand neighbour counts at distance 1 alone, so deeper shadows grow
            // mainly from the bottom edge.
            for (int k = 1; k <= o.shadow; ++k)
                if (!shape_at(s, x + k, y + k) || !shape_at(s, x, y + k) ||
                    (k == 1 && !shape_at(s, x + 1, y)))
                    shadow = true;
            for (int k = 1; k <= o.light; ++k)
                if (!shape_at(s, x - k, y - k) || !shape_at(s, x, y - k)) lit = true;
            // Shadow wins where both apply, so a stroke one pixel thick comes out dark.
            if (shadow) c = r.shadow;
            else if (lit) c = r.light;
            // The glint needs an open upper-left edge with solid shape to the right and lower
            // right, which keeps it off thin parts. The sum test leaves one diagonal in five, and
            // as it uses mask coordinates the pattern moves with the shape.
            if (r.glint && lit && !shadow && !shape_at(s, x - 1, y - 1) && shape_at(s, x + 2, y + 2) &&
                shape_at(s, x + 1, y) && ((x + y) % 5 == 0))
                c = r.glint;
            putpixel(b, x + dx, y + dy, c);
        }
}
