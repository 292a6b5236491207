// The names of the gamepad settings in the configuration file, compared as
// SDL compares texts without regard to case.
#include <SDL3/SDL_stdinc.h>

#include "game/sim/control.h"

int gamepad_value_of(const char* text)
{
    if (!text)
        return 0;
    static const struct {
        const char* name;
        int value;
    } names[] = {{"up", 4}, {"down", 8}, {"left", 1}, {"right", 2}, {"jump", 16}};
    for (const auto& n : names) {
        if (SDL_strcasecmp(text, n.name) == 0)
            return n.value;
    }
    return 0;
}
