// The render configuration, the scale-mode choice and the renderer's
// open and close notices.
#include "platform/render.h"

#include <SDL3/SDL_render.h>

#include "platform/render_modern_calls.h"
#include "platform/render_pixelart.h"

namespace {

// Also the state that render_config_reset restores, so a new setting needs its default here.
constexpr render_config DEFAULT_CONFIG = {
    .mode = 0,
    .width = 1280,
    .height = 720,
    .resizable = true,
    .high_dpi = true,
    .vsync = true,
    .max_fps = 0,
    .fullscreen_exclusive = false,
    .modern = true,
    .widescreen = true,
    .texture_filter = RENDER_FILTER_NEAREST,
    .interpolation = true,
    .ui_scale = 0.0f,
    .integer_scaling = false,
};

render_config g_config = DEFAULT_CONFIG;
SDL_Renderer* g_renderer = nullptr;

}  // namespace

// Returns a reference to the live settings, not a copy: a change made through render_config_mut is
// seen by the next read, even through a reference taken earlier.
const render_config& render_get_config() { return g_config; }
render_config& render_config_mut() { return g_config; }
void render_config_reset() { g_config = DEFAULT_CONFIG; }

SDL_ScaleMode render_scale_mode()
{
    switch (g_config.texture_filter) {
    case RENDER_FILTER_LINEAR:
        return SDL_SCALEMODE_LINEAR;
    case RENDER_FILTER_PIXELART:
#if SDL_VERSION_ATLEAST(3, 4, 0)
        // Chosen by the preprocessor because older SDL headers lack this name, and an ordinary if
        // would still have to compile it.
        return SDL_SCALEMODE_PIXELART;
#else
        return SDL_SCALEMODE_NEAREST;
#endif
    default:
        return SDL_SCALEMODE_NEAREST;
    }
}

// present_draw_canvas asks this first and then bypasses render_scale_mode.
bool render_uses_pixelart_substitute()
{
    return !RENDER_HAS_PIXELART_MODE && g_config.texture_filter == RENDER_FILTER_PIXELART;
}

// Only a modern renderer registered by now hears of the open; render_set_modern does not make the
// call up later.
void render_on_open(SDL_Renderer* renderer)
{
    g_renderer = renderer;
    if (const modern_calls* m = render_get_modern())
        m->on_open(renderer);
}

// Must run while the SDL renderer still exists, since the pixel-art target is a texture of it.
void render_on_close()
{
    if (const modern_calls* m = render_get_modern())
        m->on_close();
    render_pixelart_release();
    g_renderer = nullptr;
}

SDL_Renderer* render_renderer() { return g_renderer; }

namespace {
modern_calls g_modern;
bool g_modern_registered = false;
}  // namespace

// Refusing incomplete tables lets callers use any entry after one null check on the table. A
// refused table also removes the one installed before.
void render_set_modern(const modern_calls* calls)
{
    g_modern_registered = calls && calls->on_open && calls->on_close && calls->scene_active && calls->draw_frame;
    if (g_modern_registered)
        g_modern = *calls;
}

const modern_calls* render_get_modern() { return g_modern_registered ? &g_modern : nullptr; }
