// The game's periodic counters: cycle_count (+1 every 20 ms, the waits'
// and menus' clock) and the frames and logic ticks of the last second.
#pragma once

extern int fps;
extern int lps;

// Installs both counters on the layer's timers. Returns -1 by design;
// callers never treat it as a failure.
int install_timers();
