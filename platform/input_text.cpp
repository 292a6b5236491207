// Text input for the game's text fields. Key presses carry a character of
// their own (derived from the key and the modifiers), which is right for
// menu shortcuts but wrong for typing: other layouts, dead keys and input
// methods only reach the program as text events. While a field is open the
// text events type and the key presses only name their key.
#include <SDL3/SDL.h>

#include "platform/input_sdl.h"
#include "platform/present.h"

namespace {

bool g_text_on = false;

// The field's line in window coordinates, so that an input method's
// window or an on-screen keyboard leaves it visible.
void set_area(SDL_Window* w, int y)
{
    const SDL_FRect fit = g_present.canvas_dst;
    const float scale = g_present.canvas_h > 0 && fit.h > 0 ? fit.h / static_cast<float>(g_present.canvas_h) : 1.0f;
    SDL_Rect area;
    area.x = static_cast<int>(fit.x);
    area.y = static_cast<int>(fit.y + static_cast<float>(y) * scale);
    area.w = fit.w > 0 ? static_cast<int>(fit.w) : g_present.canvas_w;
    area.h = static_cast<int>(20.0f * scale) + 1;
    SDL_SetTextInputArea(w, &area, 0);
}

}  // namespace

void input_text_input(bool on, int y)
{
    g_text_on = on;
    SDL_Window* w = present_window();
    if (!w)
        return;  // headless: scripted keys carry their characters
    if (on) {
        set_area(w, y);
        SDL_StartTextInput(w);
    } else {
        SDL_StopTextInput(w);
    }
}

bool input_text_input_active() { return g_text_on; }
