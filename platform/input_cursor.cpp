// Mouse cursor shape and visibility.
#include <SDL3/SDL.h>

#include "platform/input_internal.h"
#include "platform/input_state.h"
#include "platform/plat_sdl.h"

namespace {

// The one shape value that selects the hand; any other value gets the arrow.
constexpr int CURSOR_HAND = 100;

struct cursors {
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
};

cursors g_cursors;

// Creates the cursor on first use and keeps it in the slot. A failed creation leaves the slot
// null, so the next call tries again.
SDL_Cursor* get(SDL_Cursor*& slot, SDL_SystemCursor kind)
{
    if (!slot)
        slot = SDL_CreateSystemCursor(kind);
    return slot;
}

}  // namespace

void input_set_cursor(int shape)
{
    // Active hooks replace SDL completely: one without this callback makes the call do nothing.
    if (const input_hooks* h = input_active_hooks()) {
        if (h->set_cursor)
            h->set_cursor(shape);
        return;
    }
    if (plat_headless())
        return;
    SDL_Cursor* c = shape == CURSOR_HAND ? get(g_cursors.hand, SDL_SYSTEM_CURSOR_POINTER)
                                         : get(g_cursors.arrow, SDL_SYSTEM_CURSOR_DEFAULT);
    if (c)
        SDL_SetCursor(c);
}

void input_show_cursor(bool show)
{
    if (const input_hooks* h = input_active_hooks()) {
        if (h->show_cursor)
            h->show_cursor(show);
        return;
    }
    if (plat_headless())
        return;
    if (show)
        SDL_ShowCursor();
    else
        SDL_HideCursor();
}

void input_cursor_release()
{
    if (g_cursors.arrow)
        SDL_DestroyCursor(g_cursors.arrow);
    if (g_cursors.hand)
        SDL_DestroyCursor(g_cursors.hand);
    // Emptying the slots keeps a second release from destroying the cursors twice and lets a later
    // call create them anew.
    g_cursors = cursors{};
}
