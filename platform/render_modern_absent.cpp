// Call points of the modern renderer while it is not built: no scene, every
// frame declined. The modern renderer replaces this file.
#include "platform/render_modern_calls.h"

void modern_on_open(SDL_Renderer*) {}
void modern_on_close() {}
bool modern_scene_active() { return false; }
bool modern_draw_frame(SDL_Renderer*) { return false; }
