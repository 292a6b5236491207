// The frame renderer: the render configuration, the decision whether a
// frame is due, the frame itself and the frame counters.
#pragma once

#include <SDL3/SDL_surface.h>
#include <SDL3/SDL_version.h>

#include <cstdint>

struct SDL_Renderer;

struct render_config {
    int mode;                   // 0 windowed, 1 fullscreen (exclusive), 2 borderless
    int width, height;          // initial window size; also the wanted exclusive mode
    bool resizable;
    bool high_dpi;
    bool vsync;
    int max_fps;                // 0 = no cap
    bool fullscreen_exclusive;  // the kind used when the game switches fullscreen on
    bool modern;                // the modern renderer is enabled
    bool widescreen;
    int texture_filter;         // RENDER_FILTER_*
    bool interpolation;
    float ui_scale;             // 0 = automatic
    bool integer_scaling;       // faithful frame scaled by whole multiples only
};

enum : int { RENDER_FILTER_NEAREST = 0, RENDER_FILTER_LINEAR = 1, RENDER_FILTER_PIXELART = 2 };

// The pixel-art mode exists in SDL from 3.4 on. Below that the filter only
// ever selects the substitute drawing (whole-multiple nearest upscale, then
// linear for the rest); no pixel-art value is ever made of SDL's scale-mode
// type there, which has no such member.
#if SDL_VERSION_ATLEAST(3, 4, 0)
inline constexpr bool RENDER_HAS_PIXELART_MODE = true;
#else
inline constexpr bool RENDER_HAS_PIXELART_MODE = false;
#endif
// True when frames are drawn by the pixel-art substitute.
bool render_uses_pixelart_substitute();

const render_config& render_get_config();
render_config& render_config_mut();  // written only by the settings file
// Back to the defaults (start of a run; tests).
void render_config_reset();

// The SDL scale mode for texture_filter (0 nearest, 1 linear, 2 pixel art;
// anything else nearest). Below SDL 3.4 pixel art gives nearest: the
// substitute does its own scaling.
SDL_ScaleMode render_scale_mode();

void render_on_open(SDL_Renderer* renderer);
void render_on_close();
SDL_Renderer* render_renderer();

bool render_frame_due(bool dirty);
void render_frame();

uint64_t render_frames_presented();
uint64_t render_last_frame_ns();

// Tests: counters back to zero.
void render_reset_counters_for_test();
