/*
 * Blocks the caller tick by tick, testing the close request before it asks held() again.
 */
#include "game/frontend/dialog_wait.h"

#include "game/glue/port_game.h"
#include "game/sim/play.h"

void wait_while_held(bool (*held)())
{
    while (!closeButtonClicked && held())
        port_wait_tick();
}
