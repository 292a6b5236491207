// The window presenter as the compatibility layer reaches it.
//
// The presenter (window, canvas texture, frame pacing) registers its entry
// points here when it starts; the layer's mode switch, service points and
// shutdown call them. Keeping the table in the platform layer lets the
// presenter register itself without knowing the layer, and lets a run
// without a presenter (headless, or tests) go on without a window.
#pragma once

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
