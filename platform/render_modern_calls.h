// The modern renderer as the frame renderer reaches it. It sits above the
// drawing layer (it replays the draw list), so it registers these calls
// when it starts; until one registers, there is never a modern scene and
// the faithful frame is always shown.
#pragma once

struct SDL_Renderer;

struct modern_calls {
    void (*on_open)(SDL_Renderer* renderer);
    void (*on_close)();
    // True while a game scene is being shown (interpolation keeps frames due).
    bool (*scene_active)();
    // Draws the frame; false when there is nothing to draw (faithful instead).
    bool (*draw_frame)(SDL_Renderer* renderer);
};

// Installs the table (copied; null or a table with a missing entry removes it).
void render_set_modern(const modern_calls* calls);
// The installed table, or null.
const modern_calls* render_get_modern();
