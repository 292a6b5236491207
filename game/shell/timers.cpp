/*
 * Once a second one callback moves the frame and logic tallies into fps and lps and restarts them;
 * another advances cycle_count every 20 ms.
 */
#include "game/shell/timers.h"

#include "a4/a4_timer.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"

int fps = 0;
int lps = 0;

namespace {
void fps_counter()
{
    fps = frame_count;
    frame_count = 0;
    lps = logic_count;
    logic_count = 0;
}

void cycle_counter() { cycle_count = cycle_count + 1; }
}  // namespace

int install_timers()
{
    install_timer();
    install_int(fps_counter, 1000);
    fps = frame_count = 0;
    cycle_count = 0;
    install_int(cycle_counter, 20);
    return -1;
}
