// Drawing the touch overlay with triangle meshes.
#include "platform/touch_overlay.h"

#include <cmath>
#include <initializer_list>

#include "platform/touch.h"

namespace {

// Draws the touch controls as flat-coloured geometry on top of whatever the renderer already
// holds. touch_overlay_draw finds the output size and passes it to touch_overlay_draw_sized, which
// asks for the view, sets up the renderer and walks the controls: a dark disc, a white ring, then
// a glyph. The shapes go through painter, which has a touch_mesh function fill its one buffer and
// submits it at once. Later shapes cover earlier ones, so the order of the calls is the stacking
// order.
constexpr float TWO_PI = 6.28318530717958647692f;

float clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

SDL_Vertex vertex(float x, float y, SDL_FColor c) { return SDL_Vertex{{x, y}, c, {0.0f, 0.0f}}; }

void draw(SDL_Renderer* r, const touch_mesh& m)
{
    // A line of no length leaves its mesh empty, and there is then nothing to submit.
    if (m.vertex_count == 0)
        return;
    // With no indices SDL takes the vertices in order, three to a triangle; the arrow mesh relies
    // on this.
    SDL_RenderGeometry(r, nullptr, m.vertices, m.vertex_count, m.index_count ? m.indices : nullptr, m.index_count);
}

// The one mesh is overwritten by each shape, so its contents hold only until the next call. The
// renderer is borrowed, not owned.
struct painter {
    SDL_Renderer* r;
    touch_mesh m;

    void disc(float cx, float cy, float rad, SDL_FColor c)
    {
        touch_mesh_disc(&m, cx, cy, rad, c);
        draw(r, m);
    }
    void ring(float cx, float cy, float rad, float thickness, SDL_FColor c)
    {
        touch_mesh_ring(&m, cx, cy, rad, thickness, c);
        draw(r, m);
    }
    void line(float x1, float y1, float x2, float y2, float width, SDL_FColor c)
    {
        touch_mesh_line(&m, x1, y1, x2, y2, width, c);
        draw(r, m);
    }
    void arrow(float px, float py, float dx, float dy, float s, SDL_FColor c)
    {
        touch_mesh_arrow(&m, px, py, dx, dy, s, c);
        draw(r, m);
    }
    void rect(float x, float y, float w, float h, SDL_FColor c)
    {
        // Rectangles skip the mesh and use the renderer's draw colour, so their translucency
        // depends on the blend mode set in touch_overlay_draw_sized.
        SDL_SetRenderDrawColorFloat(r, c.r, c.g, c.b, c.a);
        SDL_FRect box{x, y, w, h};
        SDL_RenderFillRect(r, &box);
    }
};

void draw_glyph(painter& p, const touch_control& c, int tilt_dir, SDL_FColor white)
{
    const float cx = c.cx, cy = c.cy;
    // Glyphs scale with the control: j is the basic half-size and k the stroke width. A radius of
    // 50 gives j = 21 and k = 7.
    const float j = 0.42f * c.r, k = 0.14f * c.r;
    switch (c.id) {
    case TOUCH_LEFT_ZONE:
    case TOUCH_MENU_LEFT:
        p.arrow(cx, cy, -1, 0, j, white);
        break;
    case TOUCH_RIGHT_ZONE:
    case TOUCH_MENU_RIGHT:
        p.arrow(cx, cy, 1, 0, j, white);
        break;
    case TOUCH_MENU_UP:
        p.arrow(cx, cy, 0, -1, j, white);
        break;
    case TOUCH_MENU_DOWN:
        p.arrow(cx, cy, 0, 1, j, white);
        break;
    case TOUCH_JUMP:
        // Two upward chevrons, the second 0.7 j below the first.
        for (float drop : {0.0f, 0.7f * j}) {
            p.line(cx - j, cy + 0.2f * j + drop, cx, cy - 0.8f * j + drop, k, white);
            p.line(cx, cy - 0.8f * j + drop, cx + j, cy + 0.2f * j + drop, k, white);
        }
        break;
    case TOUCH_PAUSE:
        // The bars span -0.7 j to -0.25 j and 0.25 j to 0.7 j, which leaves a centred gap of 0.5
        // j.
        p.rect(cx - 0.7f * j, cy - 0.8f * j, 0.45f * j, 1.6f * j, white);
        p.rect(cx + 0.25f * j, cy - 0.8f * j, 0.45f * j, 1.6f * j, white);
        break;
    case TOUCH_SLIDE_KNOB:
        p.arrow(cx - 1.2f * j, cy, -1, 0, 0.6f * j, white);
        p.arrow(cx + 1.2f * j, cy, 1, 0, 0.6f * j, white);
        p.disc(cx, cy, 0.35f * j, white);
        break;
    case TOUCH_MENU_OK:
        p.line(cx - 0.9f * j, cy, cx - 0.2f * j, cy + 0.7f * j, k, white);
        p.line(cx - 0.2f * j, cy + 0.7f * j, cx + j, cy - 0.7f * j, k, white);
        break;
    case TOUCH_MENU_BACK:
        p.line(cx - 0.3f * j, cy, cx + 0.9f * j, cy, k, white);
        p.arrow(cx - 0.4f * j, cy, -1, 0, 0.6f * j, white);
        break;
    case TOUCH_TILT_INDICATOR:
        // A non-zero direction is -1 or 1 and so serves directly as the arrow's unit vector; 0
        // shows a dot instead.
        if (tilt_dir != 0)
            p.arrow(cx, cy, static_cast<float>(tilt_dir), 0, 1.4f * j, white);
        else
            p.disc(cx, cy, 0.25f * c.r, white);
        break;
    default:
        break;
    }
}

}  // namespace

void touch_mesh_disc(touch_mesh* m, float cx, float cy, float r, SDL_FColor colour)
{
    m->vertices[0] = vertex(cx, cy, colour);
    // Runs one step past the last segment, so the first rim point is stored again at the full turn
    // and the triangles below need no wrap-around.
    for (int i = 0; i <= TOUCH_SEGMENTS; ++i) {
        float a = TWO_PI * static_cast<float>(i) / TOUCH_SEGMENTS;
        m->vertices[1 + i] = vertex(cx + r * std::cos(a), cy + r * std::sin(a), colour);
    }
    for (int i = 0; i < TOUCH_SEGMENTS; ++i) {
        // A fan around vertex 0. The last segment, i = 39, uses 0, 40 and 41, and 41 is the last
        // of the 42 vertices.
        m->indices[i * 3] = 0;
        m->indices[i * 3 + 1] = 1 + i;
        m->indices[i * 3 + 2] = 2 + i;
    }
    m->vertex_count = TOUCH_DISC_VERTICES;
    m->index_count = TOUCH_DISC_INDICES;
}

void touch_mesh_ring(touch_mesh* m, float cx, float cy, float r, float thickness, SDL_FColor colour)
{
    const float inner = r - thickness;
    for (int i = 0; i <= TOUCH_SEGMENTS; ++i) {
        float a = TWO_PI * static_cast<float>(i) / TOUCH_SEGMENTS;
        float c = std::cos(a), s = std::sin(a);
        // Even vertices lie on the outer edge, odd ones on the inner edge; the index pattern below
        // depends on this.
        m->vertices[i * 2] = vertex(cx + r * c, cy + r * s, colour);
        m->vertices[i * 2 + 1] = vertex(cx + inner * c, cy + inner * s, colour);
    }
    for (int i = 0; i < TOUCH_SEGMENTS; ++i) {
        // Each segment is a quad of two triangles. Segment 0 uses 0, 1, 2 and 1, 3, 2; segment 39
        // starts at 78 and reaches 81, the last vertex.
        int o = i * 2;
        int* q = m->indices + i * 6;
        q[0] = o;
        q[1] = o + 1;
        q[2] = o + 2;
        q[3] = o + 1;
        q[4] = o + 3;
        q[5] = o + 2;
    }
    m->vertex_count = TOUCH_RING_VERTICES;
    m->index_count = TOUCH_RING_INDICES;
}

void touch_mesh_line(touch_mesh* m, float x1, float y1, float x2, float y2, float width, SDL_FColor colour)
{
    // Cleared first because the mesh is reused: the early return must not leave the previous
    // shape's counts behind.
    m->vertex_count = m->index_count = 0;
    float dx = x2 - x1, dy = y2 - y1;
    float len = std::sqrt(dx * dx + dy * dy);
    // Written as a negation so that a NaN length also ends here, before the division.
    if (!(len > 0.0f))
        return;
    // The normal scaled to half the width. From (0, 0) to (10, 0) with width 4 it is (0, 2), so
    // the corners lie at y = 2 and y = -2.
    float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    m->vertices[0] = vertex(x1 + nx, y1 + ny, colour);
    m->vertices[1] = vertex(x1 - nx, y1 - ny, colour);
    m->vertices[2] = vertex(x2 + nx, y2 + ny, colour);
    m->vertices[3] = vertex(x2 - nx, y2 - ny, colour);
    const int order[6] = {0, 1, 2, 1, 3, 2};
    for (int i = 0; i < 6; ++i)
        m->indices[i] = order[i];
    m->vertex_count = 4;
    m->index_count = 6;
}

void touch_mesh_arrow(touch_mesh* m, float px, float py, float dx, float dy, float s, SDL_FColor colour)
{
    // With p at (0, 0), d = (1, 0) and s = 10, the tip is at (10, 0) and the base corners are at
    // (-6, 8) and (-6, -8).
    float bx = px - 0.6f * s * dx, by = py - 0.6f * s * dy;
    float nx = -dy * 0.8f * s, ny = dx * 0.8f * s;
    m->vertices[0] = vertex(px + s * dx, py + s * dy, colour);
    m->vertices[1] = vertex(bx + nx, by + ny, colour);
    m->vertices[2] = vertex(bx - nx, by - ny, colour);
    m->vertex_count = 3;
    m->index_count = 0;
}

void touch_overlay_draw_sized(SDL_Renderer* renderer, int w, int h)
{
    if (!renderer || w < 1 || h < 1)
        return;
    touch_view view;
    // Called before the visibility check because it also records the output size, which the very
    // first touch needs for its coordinates.
    touch_get_view(w, h, &view);
    if (!view.visible)
        return;
    SDL_SetRenderClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The controls cover the whole output whatever viewport or scale the
    // frame was drawn with; the renderer gets those back afterwards.
    SDL_Rect viewport;
    // The viewport is saved only if one was set explicitly; otherwise null is passed at the end,
    // which selects the whole target again.
    const bool had_viewport = SDL_RenderViewportSet(renderer) && SDL_GetRenderViewport(renderer, &viewport);
    float scale_x = 1.0f, scale_y = 1.0f;
    SDL_GetRenderScale(renderer, &scale_x, &scale_y);
    SDL_SetRenderViewport(renderer, nullptr);
    SDL_SetRenderScale(renderer, 1.0f, 1.0f);

    painter p{renderer, {}};
    for (int i = 0; i < view.count; ++i) {
        const touch_control& c = view.controls[i];
        // At opacity 0.35 the white alpha is 0.56 at rest; pressed, it comes to 1.064 and is
        // clamped to 1, while the shade rises from about 0.19 to 0.37.
        float o = view.opacity * (c.pressed ? 1.9f : 1.0f);
        SDL_FColor shade{0.0f, 0.0f, 0.05f, clamp01(o * 0.55f)};
        SDL_FColor white{1.0f, 1.0f, 1.0f, clamp01(o * 1.6f)};
        p.disc(c.cx, c.cy, c.r, shade);
        if (c.id != TOUCH_TILT_INDICATOR)
            p.ring(c.cx, c.cy, c.r, 0.6f * 0.14f * c.r, white);
        draw_glyph(p, c, view.tilt_dir, white);
    }
    // A negative anchor means that no finger holds the knob.
    if (view.slide_anchor_x >= 0.0f) {
        // One unit is 1% of the output height: at 720 it is 7.2 pixels, so the anchor ring has a
        // radius of 28.8 and the finger disc 18.
        const float u = static_cast<float>(h) / 100.0f;
        SDL_FColor white{1.0f, 1.0f, 1.0f, clamp01(2.0f * view.opacity)};
        p.ring(view.slide_anchor_x, view.slide_finger_y, 4 * u, 0.6f * u, white);
        // Both ends use the finger's height, so the line stays level and shows only the sideways
        // distance; with the finger right on the anchor it is empty.
        p.line(view.slide_anchor_x, view.slide_finger_y, view.slide_finger_x, view.slide_finger_y, 0.8f * u, white);
        p.disc(view.slide_finger_x, view.slide_finger_y, 2.5f * u, white);
    }
    SDL_SetRenderScale(renderer, scale_x, scale_y);
    SDL_SetRenderViewport(renderer, had_viewport ? &viewport : nullptr);
}

void touch_overlay_draw(SDL_Renderer* renderer)
{
    int w = 0, h = 0;
    // If the size cannot be read, nothing is drawn and the last recorded layout size stays in
    // force.
    if (!renderer || !SDL_GetCurrentRenderOutputSize(renderer, &w, &h))
        return;
    touch_overlay_draw_sized(renderer, w, h);
}
