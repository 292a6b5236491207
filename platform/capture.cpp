// Capture of due frames and the exit limits.
#include <SDL3/SDL.h>

#include <cstdio>

#include "platform/capture.h"
#include "platform/capture_state.h"
#include "platform/plat_sdl.h"
#include "platform/png_io.h"
#include "platform/present.h"
#include "platform/present_hooks.h"
#include "platform/sched.h"

namespace {

uint64_t elapsed_ms() { return (plat_ticks_ns() - g_capture.start_ns) / 1000000; }

// Entries are used in list order, not sorted: with the times 500,100 the second waits until the
// first has been taken.
bool time_due() { return g_capture.next_time < g_capture.time_count && elapsed_ms() >= g_capture.times[g_capture.next_time]; }
bool tick_due() { return g_capture.next_tick < g_capture.tick_count && sched_ticks() >= g_capture.ticks[g_capture.next_tick]; }

// Two rows suffice because a frame takes at most one entry from each list; 32 bytes hold "tick"
// plus the 20 digits of the largest 64-bit number.
struct due_labels {
    char text[2][32];
    int count;
};

// At most one entry of each list per frame, the time entry first.
due_labels take_due()
{
    due_labels d{};
    if (time_due()) {
        // Taking an entry moves its list on for good, so a picture that cannot be read afterwards
        // is not tried again.
        std::snprintf(d.text[d.count++], sizeof d.text[0], "%llums",
                      static_cast<unsigned long long>(g_capture.times[g_capture.next_time++]));
    }
    if (tick_due()) {
        std::snprintf(d.text[d.count++], sizeof d.text[0], "tick%llu",
                      static_cast<unsigned long long>(g_capture.ticks[g_capture.next_tick++]));
    }
    return d;
}

// Writes the surface (freed here). A readback may carry an alpha byte of
// any value; the file gets plain RGB so that it never turns transparent.
void save(SDL_Surface* surface, const char* label)
{
    char path[1200];
    // The sequence number is used up even when the conversion or the write fails, so file numbers
    // can have gaps. The fourth picture, due at 500 ms, becomes frame_03_500ms.png.
    std::snprintf(path, sizeof path, "%s/frame_%02d_%s.png", g_capture.folder, g_capture.sequence++, label);
    SDL_Surface* rgb = SDL_ConvertSurface(surface, SDL_PIXELFORMAT_RGB24);
    bool ok = rgb && png_io_save_surface(path, rgb);
    if (ok)
        SDL_Log("captured %s (%dx%d)", path, surface->w, surface->h);
    else
        SDL_Log("capture failed: %s: %s", path, rgb ? "cannot write the file" : SDL_GetError());
    if (rgb)
        SDL_DestroySurface(rgb);
    SDL_DestroySurface(surface);
}

// Returns a new surface that the caller must free, or null when the bitmap has no view or no
// surface can be made.
SDL_Surface* surface_of_bitmap(const BITMAP* bmp)
{
    canvas_view v;
    if (!present_canvas_view(bmp, &v))
        return nullptr;
    SDL_Surface* s = SDL_CreateSurface(v.w, v.h, SDL_PIXELFORMAT_XRGB8888);
    if (!s)
        return nullptr;
    present_canvas_to_xrgb(bmp, static_cast<uint32_t*>(s->pixels), s->pitch, s->w, s->h);
    return s;
}

}  // namespace

// Only asks and consumes nothing, so it can be called repeatedly before the frame is captured.
bool capture_pending()
{
    if (!g_capture.folder[0])
        return false;
    return time_due() || tick_due();
}

void capture_frame(SDL_Renderer* renderer)
{
    if (!g_capture.folder[0] || !renderer)
        return;
    due_labels d = take_due();
    // When a time and a tick fall due together, the picture is read once for each, because save
    // frees the surface it gets.
    for (int i = 0; i < d.count; ++i) {
        // A failed readback uses no sequence number.
        if (SDL_Surface* s = SDL_RenderReadPixels(renderer, nullptr))
            save(s, d.text[i]);
    }
}

void capture_bitmap(const BITMAP* bmp)
{
    if (!g_capture.folder[0] || !bmp)
        return;
    due_labels d = take_due();
    for (int i = 0; i < d.count; ++i) {
        if (SDL_Surface* s = surface_of_bitmap(bmp))
            save(s, d.text[i]);
    }
}

// A limit of 0 means none. Whichever limit is reached first ends the run, and neither depends on a
// capture folder being set.
bool capture_exit_requested()
{
    if (g_capture.exit_after_ms != 0 && elapsed_ms() >= g_capture.exit_after_ms)
        return true;
    if (g_capture.exit_after_ticks != 0)
        return sched_ticks() >= g_capture.exit_after_ticks;
    return false;
}
