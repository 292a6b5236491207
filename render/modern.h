// The modern renderer: frames drawn at the output's own resolution from the
// screen's draw list and, in a game, from the game snapshots.
#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>

#include "render/dl_render.h"

struct SDL_Renderer;
struct SDL_Window;
struct game_snapshot;

// Registers the renderer with the frame renderer (render_set_modern).
void modern_install();

void modern_on_open(SDL_Renderer* renderer);
void modern_on_close();
// A game scene is being shown: the screen's list holds an underlay and the
// newest snapshot is less than 100 ms old.
bool modern_scene_active();
// Draws the frame; false when the faithful frame must be shown instead.
bool modern_draw_frame(SDL_Renderer* renderer);
// The underlay callback: the scene of the current snapshot.
void modern_underlay(const dl_ctx* ctx, dl_transform t, uint64_t generation);

// Whether the scene may blend two snapshots: the setting is on, a previous
// snapshot exists, the current one continues it, it is the one the
// underlay operation names, and the clock is real (virtual-time runs must
// give the same pictures every time).
bool modern_interpolation_allowed(bool setting, const game_snapshot* cur, const game_snapshot* prev,
                                  uint64_t generation, bool virtual_time);

// The scene with everything it depends on passed in, so that it can be
// drawn with any fraction of a tick.
struct scene_settings {
    bool widescreen;
    float ui_scale;      // 0: the scene's own scale
    SDL_Window* window;  // for the safe area, or null
};
void modern_draw_scene(const dl_ctx* ctx, dl_transform t, const game_snapshot* cur, const game_snapshot* prev,
                       double alpha, bool interpolate, const scene_settings& settings);

// Where the heads-up display goes: its box in output pixels and its scale.
struct hud_layout {
    SDL_Rect scene_clip;
    float left, right;  // visible canvas range
    float hud_scale;
    float box_x0, box_y0, box_x1, box_y1;
};
hud_layout modern_hud_layout(const dl_ctx* ctx, dl_transform t, const scene_settings& settings);
// The transform of a HUD element anchored at a corner: 0 top left,
// 1 top centre, 2 top right, 3 bottom left, 4 bottom right.
dl_transform modern_hud_anchor(const hud_layout& hud, int anchor);
