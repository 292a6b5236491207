// The touch overlay: the controls of the touch view drawn as translucent
// discs with white rings and glyphs over the finished frame, before capture
// and presentation. Nothing is drawn before the first touch.
//
// Both renderers get it from the frame renderer (render_frame), which
// calls touch_overlay_draw after the faithful or the modern frame. A
// renderer that composes a frame elsewhere (into a target texture of the
// output's size, say) calls touch_overlay_draw_sized with that target
// current and its size: the layout follows the size given, and fingers
// are matched against the layout last built.
#pragma once

#include <SDL3/SDL_render.h>

// Draws over the whole current output (SDL_GetCurrentRenderOutputSize).
void touch_overlay_draw(SDL_Renderer* renderer);
// Draws for an output of w x h pixels at the renderer's origin.
void touch_overlay_draw_sized(SDL_Renderer* renderer, int w, int h);

// ---- the meshes, exposed for tests ---------------------------------------------
inline constexpr int TOUCH_SEGMENTS = 40;
inline constexpr int TOUCH_DISC_VERTICES = TOUCH_SEGMENTS + 2;     // centre and 41 rim points
inline constexpr int TOUCH_DISC_INDICES = TOUCH_SEGMENTS * 3;
inline constexpr int TOUCH_RING_VERTICES = (TOUCH_SEGMENTS + 1) * 2;
inline constexpr int TOUCH_RING_INDICES = TOUCH_SEGMENTS * 6;

struct touch_mesh {
    SDL_Vertex vertices[TOUCH_RING_VERTICES];
    int indices[TOUCH_RING_INDICES];
    int vertex_count;
    int index_count;
};

void touch_mesh_disc(touch_mesh* m, float cx, float cy, float r, SDL_FColor colour);
// A ring between radius r and r - thickness.
void touch_mesh_ring(touch_mesh* m, float cx, float cy, float r, float thickness, SDL_FColor colour);
// A quad of the given width centred on the segment; empty for a point.
void touch_mesh_line(touch_mesh* m, float x1, float y1, float x2, float y2, float width, SDL_FColor colour);
// A triangle with its tip at p + s*d, its base centred on p - 0.6*s*d and
// perpendicular to d, of half-width 0.8*s (d a unit vector).
void touch_mesh_arrow(touch_mesh* m, float px, float py, float dx, float dy, float s, SDL_FColor colour);
