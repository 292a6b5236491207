// Puts an event of the given type, otherwise empty, on SDL's queue, as the
// window system would, for the next pump of the platform's events.
#pragma once

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

inline void push_event(Uint32 type)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = type;
    ASSERT_TRUE(SDL_PushEvent(&ev)) << SDL_GetError();
}
