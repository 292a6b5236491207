// Binding a key to a control from the controls menu.
#include <cstdio>
#include <cstring>

#include "a4/a4_input.h"
#include "game/frontend/alert.h"
#include "game/frontend/menu.h"
#include "game/glue/port_game.h"
#include "game/sim/play.h"

namespace {

void clear_key_states() { std::memset(a4_key_state(), 0, 128); }

int highest_key_down()
{
    const unsigned char* k = a4_key_state();
    for (int code = 127; code > 0; --code) {
        if (k[code])
            return code;
    }
    return 0;
}

}  // namespace

int wait_for_menu_key(const char* label, int old_key)
{
    char text[160];
    std::snprintf(text, sizeof text, "press key for %s", label ? label : "");
    line_alert(text);
    // The key that chose the item is still down: only a new press counts.
    clear_key_states();
    int result = 0;
    while (result == 0) {
        // A closed window keeps the old key (even an unset one, which would
        // otherwise never end the wait).
        if (closeButtonClicked) {
            result = old_key;
            break;
        }
        result = highest_key_down();
        if (result == MENU_ESCAPE_KEY)
            result = old_key;
        // One look per tick: the tick wait pumps the input, and in runs on
        // the virtual clock it is what moves scripted keys along.
        if (result == 0)
            port_wait_tick();
    }
    clear_key_states();
    return result;
}
