// Replays a draw list through the SDL renderer at any origin and scale.
// Every coordinate is snapped to whole output pixels, so adjacent pieces
// never overlap or leave gaps and scaled sprites do not shimmer.
#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>

struct BITMAP;
struct FONT;
struct SDL_Renderer;
struct SDL_Texture;
struct draw_list;

// Where canvas point (0, 0) lands and how many output pixels a canvas pixel
// covers.
struct dl_transform {
    float ox, oy, s;
};

struct dl_ctx;
// Draws the game scene for an underlay operation; `t` is the transform of
// the list holding it (its offset included).
using dl_underlay_fn = void (*)(const dl_ctx* ctx, dl_transform t, uint64_t generation);

struct dl_ctx {
    SDL_Renderer* renderer;
    float origin_x, origin_y;
    float scale;
    SDL_Rect clip;  // output area drawing may touch
    float alpha;
    int skip_mask_fills;  // inside masked nested lists: no 0xFF00FF fills or lines
    int wide;             // full-width operations stretch across the whole clip
    dl_underlay_fn underlay;
    void* user;
};

// False for a missing or invalid list; otherwise draws every live
// operation in order, removes the clip rectangle and returns true.
bool dl_render(const dl_ctx* ctx, const draw_list* list);

// Text at canvas (x, y): font_colours -1 uses the font's own colours, else
// `colour` (0xRRGGBB); background -1 for none.
void dl_draw_text(const dl_ctx* ctx, dl_transform t, const FONT* font, const char* text, int x, int y,
                  int font_colours, int colour, int background);

// Snapping: output pixel of canvas coordinate v, and of a canvas rectangle.
int dl_snap(float v, float scale, float origin);
SDL_Rect dl_snap_rect(dl_transform t, float x, float y, float w, float h);
// Intersection of two rectangles; false when it is empty.
bool dl_intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect* out);
// Sets the renderer's clip; an empty rectangle is never handed to SDL
// (3.2 takes a negative size as "no clip"), the caller skips instead.
void dl_set_clip(SDL_Renderer* r, const SDL_Rect* clip);

// A bitmap's texture drawn into a snapped output rectangle, with the
// filter, colour and alpha modulation set. `tint` is 0xRRGGBB.
void dl_draw_texture(SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect* src, const SDL_Rect& dst,
                     float opacity, uint32_t tint, double angle, const SDL_FPoint* centre, int flip);
// A bitmap's variant the same way; a whole bitmap drawn unrotated comes
// from the cache's copy at its drawn size where that pays (texcache_sized).
void dl_draw_bitmap(SDL_Renderer* r, BITMAP* b, int variant, const SDL_FRect* src, const SDL_Rect& dst,
                    float opacity, uint32_t tint, double angle, const SDL_FPoint* centre, int flip);
// A filled output rectangle in 0xRRGGBB at the given opacity.
void dl_fill(SDL_Renderer* r, const SDL_Rect& rect, int colour, float opacity);

// Counters for tests and benchmarks.
struct dl_stats {
    uint64_t fills;     // rectangles filled (points of a line count one each)
    uint64_t textures;  // texture draws
};
dl_stats dl_get_stats();
void dl_reset_stats();
