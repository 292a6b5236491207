// The presenter: the window, the SDL renderer, the canvas texture that
// holds the game's frame bitmap, the fit of that frame into the window and
// the service calls that show a frame when one is due.
#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <span>

struct BITMAP;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

bool present_open(int canvas_w, int canvas_h, bool fullscreen);
void present_close();
bool present_is_open();
void present_set_title(const char* title);
void present_set_fullscreen(bool on);
void present_set_canvas(BITMAP* bitmap);
BITMAP* present_get_canvas();
SDL_Window* present_window();
SDL_Renderer* present_renderer();
void present_output_size(int* w, int* h);
SDL_Texture* present_canvas_texture();
SDL_FRect present_fit_rect(int src_w, int src_h, int dst_w, int dst_h);
void present_draw_canvas(SDL_FRect* rect);
// Where a frame drawn by someone else (the modern renderer) placed the
// canvas, so that mouse and text-input positions map through it as through
// the faithful frame's rectangle.
void present_set_canvas_rect(const SDL_FRect& rect);
bool present_service(bool force);
void present_service_idle();
void present_window_to_canvas(float x, float y, int* cx, int* cy);

// Registers the presenter with the tick scheduler and with the
// compatibility layer's presenter table. Called once by the entry.
void present_install();

// A canvas through the drawing layer's registered calls (present_hooks.h);
// false when there is no canvas or nobody registered the calls. Shared by
// the texture upload and by headless frame capture.
struct canvas_view;
bool present_canvas_view(const BITMAP* canvas, canvas_view* out);
bool present_canvas_to_xrgb(const BITMAP* canvas, uint32_t* dst, int dst_pitch, int w, int h);

// State shared by the presenter's files. Private to platform/.
struct present_state {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    BITMAP* canvas = nullptr;
    int canvas_w = 640, canvas_h = 480;
    char title[256] = "Sky Hopper";
    bool repaint = true;
    long long uploaded_gen = -1;
    int uploaded_serial = 0;
    long long presented_gen = -1;
    int presented_serial = 0;
    SDL_FRect canvas_dst = {0, 0, 0, 0};
    uint64_t last_idle_check = 0;
};
extern present_state g_present;

// Tests: forgets everything except an open window (close it first).
void present_reset_for_test();
