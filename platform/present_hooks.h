// The window presenter as the compatibility layer reaches it.
//
// The presenter (window, canvas texture, frame pacing) registers its entry
// points here when it starts; the layer's mode switch, service points and
// shutdown call them. Keeping the table in the platform layer lets the
// presenter register itself without knowing the layer, and lets a run
// without a presenter (headless, or tests) go on without a window.
#pragma once

#include <cstdint>

struct BITMAP;

struct present_hooks {
    bool (*is_open)();
    // Opens the window and its canvas texture for a w x h canvas.
    bool (*open)(int w, int h, bool fullscreen);
    void (*close)();
    void (*set_fullscreen)(bool fullscreen);
    void (*set_title)(const char* title);
    // The bitmap shown as the frame, or null while there is none. The
    // presenter must not read a bitmap after it has been replaced here.
    void (*set_canvas)(BITMAP* canvas);
    // A presentation pass; `force` shows a frame whether or not one is due.
    void (*service)(bool force);
    // The pass of a service point that did not ask for a frame.
    void (*service_idle)();
};

// Installs the table (copied; null removes it). Every entry must be set.
void present_set_hooks(const present_hooks* hooks);
// The installed table, or null when no presenter is registered.
const present_hooks* present_get_hooks();

// The canvas as the presenter reads it. The bitmap belongs to the drawing
// layer above; the presenter holds it as an opaque handle and learns what it
// needs through the calls below, which that layer registers when it starts.
struct canvas_view {
    int w, h;
    unsigned gen;           // raised by every write to the bitmap
    int serial;             // tells a new bitmap at a reused address
    const void* xrgb_rows;  // the first row when the pixels are 32-bit XRGB already, else null
    int pitch;              // bytes from one of those rows to the next
};

struct canvas_calls {
    void (*view)(const BITMAP* canvas, canvas_view* out);
    // Copies the part that fits into w x h 32-bit XRGB pixels (pitch in
    // bytes), other depths through the current palette.
    void (*to_xrgb)(const BITMAP* canvas, uint32_t* dst, int dst_pitch, int w, int h);
    // The bitmap that headless captures take while no canvas is set.
    BITMAP* (*screen)();
};

// Installs the table (copied; null or a table with a missing entry removes it).
void present_set_canvas_calls(const canvas_calls* calls);
// The installed table, or null.
const canvas_calls* present_get_canvas_calls();
