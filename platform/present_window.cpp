// The window and its renderer: opening, closing, title, fullscreen and the
// window events that call for a repaint.
#include <SDL3/SDL.h>

#include <cstring>

#include "platform/plat_sdl.h"
#include "platform/present.h"
#include "platform/render.h"

// The one presenter state, shared with the canvas and service code. The window, renderer and
// texture are owned here and released by present_close; the canvas bitmap is only pointed to. The
// repaint flag asks for a frame even when the canvas itself has not changed.
present_state g_present;

namespace {

// Draws nothing itself; the flag is picked up by the next service call, so a burst of resize
// events costs one repaint and not one each.
void on_window_event(const SDL_Event* ev)
{
    switch (ev->type) {
    case SDL_EVENT_WINDOW_EXPOSED:
    case SDL_EVENT_WINDOW_RESIZED:
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED:
    case SDL_EVENT_WINDOW_MAXIMIZED:
    case SDL_EVENT_WINDOW_RESTORED:
    case SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED:
    case SDL_EVENT_WINDOW_ENTER_FULLSCREEN:
    case SDL_EVENT_WINDOW_LEAVE_FULLSCREEN:
        g_present.repaint = true;
        break;
    default:
        break;
    }
}

// Window size and pixel size are logged separately because they differ on high-density displays:
// 1280x720 at density 2 has 2560x1440 pixels to draw into.
void log_window()
{
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(g_present.window, &w, &h);
    SDL_GetWindowSizeInPixels(g_present.window, &pw, &ph);
    float density = SDL_GetWindowPixelDensity(g_present.window);
    SDL_DisplayID display = SDL_GetDisplayForWindow(g_present.window);
    SDL_Rect bounds = {0, 0, 0, 0};
    SDL_GetDisplayBounds(display, &bounds);
    float scale = SDL_GetDisplayContentScale(display);
    SDL_Log("window %dx%d, drawable %dx%d pixels, density %.2f, display %dx%d scale %.2f", w, h, pw, ph,
            static_cast<double>(density), bounds.w, bounds.h, static_cast<double>(scale));
}

}  // namespace

// Creates the window, renderer and texture in that order, since each needs the one before. If a
// window exists already, it returns true at once and ignores the new canvas size and fullscreen
// wish. Failure of the window or the renderer returns false with neither left behind.
bool present_open(int canvas_w, int canvas_h, bool fullscreen)
{
    if (g_present.window)
        return true;
    g_present.canvas_w = canvas_w;
    g_present.canvas_h = canvas_h;

    const render_config& cfg = render_get_config();
    // Hidden until the fullscreen state has been set, so that the window does not first appear in
    // the wrong form.
    SDL_WindowFlags flags = SDL_WINDOW_HIDDEN;
    if (cfg.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (cfg.high_dpi)
        flags |= SDL_WINDOW_HIGH_PIXEL_DENSITY;
    g_present.window = SDL_CreateWindow(g_present.title, cfg.width, cfg.height, flags);
    if (!g_present.window)
        return false;
    SDL_SetWindowMinimumSize(g_present.window, 320, 240);

    g_present.renderer = SDL_CreateRenderer(g_present.window, nullptr);
    if (!g_present.renderer) {
        // Without this the window pointer would stay set, and both present_is_open and the next
        // open would take the presenter as running.
        SDL_DestroyWindow(g_present.window);
        g_present.window = nullptr;
        return false;
    }
    SDL_SetRenderVSync(g_present.renderer, cfg.vsync ? 1 : 0);

    // Without a texture only the modern renderer can draw; that is allowed.
    g_present.texture = SDL_CreateTexture(g_present.renderer, SDL_PIXELFORMAT_XRGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, canvas_w, canvas_h);
    // An empty texture needs a full upload even if the canvas has not changed since the last
    // window was closed.
    g_present.uploaded_gen = -1;

    // Every window opened, also after a new start of the platform (adding
    // the handler twice keeps one).
    plat_add_event_handler(on_window_event);
    present_set_fullscreen(fullscreen);
    g_present.repaint = true;

    SDL_ShowWindow(g_present.window);
    log_window();

    // Until this call hands over the renderer, render_frame has none and returns without drawing.
    render_on_open(g_present.renderer);
    g_present.repaint = true;
    return true;
}

// Goes from dependents to owners: first what the frame renderer keeps on this renderer, then the
// texture, the renderer and the window. Destroying the renderer earlier would leave the texture
// pointers dangling. The nulled pointers make a second close skip the destroy calls, and the
// canvas and title stay for a later open.
void present_close()
{
    render_on_close();
    if (g_present.texture)
        SDL_DestroyTexture(g_present.texture);
    if (g_present.renderer)
        SDL_DestroyRenderer(g_present.renderer);
    if (g_present.window)
        SDL_DestroyWindow(g_present.window);
    g_present.texture = nullptr;
    g_present.renderer = nullptr;
    g_present.window = nullptr;
}

bool present_is_open() { return g_present.window != nullptr; }

// The title is kept, cut to the size of the buffer, so one set before the window exists is used
// when present_open creates it. Null counts as an empty title.
void present_set_title(const char* title)
{
    SDL_strlcpy(g_present.title, title ? title : "", sizeof g_present.title);
    if (g_present.window)
        SDL_SetWindowTitle(g_present.window, g_present.title);
}


void present_set_fullscreen(bool on)
{
    SDL_Window* w = g_present.window;
    if (!w)
        return;
    if (on) {
        const render_config& cfg = render_get_config();
        bool exclusive = false;
        // Exclusive mode needs both settings; either one alone gives borderless.
        if (cfg.mode == 1 && cfg.fullscreen_exclusive) {
            SDL_DisplayID display = SDL_GetDisplayForWindow(w);
            const SDL_DisplayMode* desktop = SDL_GetDesktopDisplayMode(display);
            float refresh = desktop ? desktop->refresh_rate : 0.0f;
            SDL_DisplayMode closest;
            // The flag stays false when no mode is found or SDL refuses it, and both cases end in
            // the borderless branch below.
            if (SDL_GetClosestFullscreenDisplayMode(display, cfg.width, cfg.height, refresh, true, &closest))
                exclusive = SDL_SetWindowFullscreenMode(w, &closest);
        }
        // No exclusive mode (not wanted or not found): borderless at the
        // desktop resolution.
        if (!exclusive)
            SDL_SetWindowFullscreenMode(w, nullptr);
        // The mode is chosen before entering, so the switch goes directly to the wanted
        // resolution.
        SDL_SetWindowFullscreen(w, true);
    } else {
        SDL_SetWindowFullscreen(w, false);
    }
    g_present.repaint = true;
}

SDL_Window* present_window() { return g_present.window; }
SDL_Renderer* present_renderer() { return g_present.renderer; }

// Without a renderer, or when the query fails, the canvas size is reported, which makes the fit
// come out at scale 1 with no offset. Either pointer may be null.
void present_output_size(int* w, int* h)
{
    int ow = g_present.canvas_w, oh = g_present.canvas_h;
    if (g_present.renderer && !SDL_GetCurrentRenderOutputSize(g_present.renderer, &ow, &oh)) {
        ow = g_present.canvas_w;
        oh = g_present.canvas_h;
    }
    if (w)
        *w = ow;
    if (h)
        *h = oh;
}

// Carries the three SDL handles over the reset, because clearing them would leak an open window
// and its renderer. All other fields return to their initial values.
void present_reset_for_test()
{
    SDL_Window* window = g_present.window;
    SDL_Renderer* renderer = g_present.renderer;
    SDL_Texture* texture = g_present.texture;
    g_present = present_state{};
    g_present.window = window;
    g_present.renderer = renderer;
    g_present.texture = texture;
}
