// Sharp scaling of a pixel texture for SDL versions without the pixel-art
// scale mode: nearest to the largest whole multiple that fits the
// destination, then linear for the remaining fraction. Pixels stay square
// and sharp, and only the last, sub-pixel step is blended.
#pragma once

#include <SDL3/SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

// The whole multiple used for a src_w x src_h texture drawn into dst_w x
// dst_h: at least 1, at most what fits in both directions.
int render_pixelart_multiple(int src_w, int src_h, float dst_w, float dst_h);

// Draws the whole texture into dst. Falls back to plain nearest when no
// render-target texture can be made.
bool render_pixelart_draw(SDL_Renderer* renderer, SDL_Texture* tex, int src_w, int src_h, const SDL_FRect& dst);

// Frees the intermediate texture (the renderer is closing).
void render_pixelart_release();
