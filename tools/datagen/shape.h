// Coverage masks for pixel art. Shapes are built from circles, capsules,
// polygons and rectangles in floating-point coordinates, then painted onto a
// bitmap with an outline and a light-from-the-top-left shading, so every
// object of the set gets the same hand-shaded look without hand-placed pixels.
#pragma once

#include <cstdint>
#include <vector>

struct BITMAP;

struct shape {
    int w = 0, h = 0;
    std::vector<uint8_t> m;  // 1 = inside
};

shape shape_new(int w, int h);
bool shape_at(const shape& s, int x, int y);  // false outside the mask
void shape_set(shape& s, int x, int y, bool on);

// Adders: set (on = true) or cut (on = false) every pixel whose centre lies inside.
void shape_circle(shape& s, float cx, float cy, float r, bool on = true);
void shape_ellipse(shape& s, float cx, float cy, float rx, float ry, bool on = true);
// A stroke with round ends whose radius runs from r0 to r1.
void shape_capsule(shape& s, float x0, float y0, float x1, float y1, float r0, float r1, bool on = true);
void shape_rect(shape& s, float x0, float y0, float x1, float y1, bool on = true);  // [x0,x1) x [y0,y1)
void shape_round_rect(shape& s, float x0, float y0, float x1, float y1, float r, bool on = true);
void shape_polygon(shape& s, const std::vector<float>& xy, bool on = true);  // x, y pairs
void shape_merge(shape& dst, const shape& src, int dx, int dy);
int shape_count(const shape& s);

// Colours of one painted material: outline, shadow, base, light and a
// specular glint (0 = none).
struct ramp {
    int outline, shadow, base, light, glint;
};

struct paint_opts {
    int outline = 1;      // outline thickness in pixels (0: none)
    int shadow = 1;       // depth of the shadow band on the lower right
    int light = 1;        // depth of the lit band on the upper left
    bool outline_diag = false;  // outline also on diagonal neighbours (rounder)
};

// Paints the shape at (dx, dy): outline ring first (over whatever is there,
// so overlapping parts stay separated), then the shaded interior.
void shape_paint(BITMAP* b, const shape& s, const ramp& r, int dx = 0, int dy = 0, paint_opts o = {});
// Paints every pixel of the shape in one colour.
void shape_fill(BITMAP* b, const shape& s, int color, int dx = 0, int dy = 0);
