// PLACEHOLDER until the replay screens land; deleted by the branch that builds them.
#include "game/frontend/replay_screens.h"

REPLAY* replay_selector(control_t*, char*) { return nullptr; }
void draw_replay_selector(BITMAP*, REPLAY*, int, int, int, int) {}
int do_replay_menu() { return 0; }
void replay_menu_callback() {}
void drawSlot(BITMAP*, int, const char*, const char*, int) {}
