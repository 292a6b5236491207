// PLACEHOLDER until the dialogs land; deleted by the branch that builds them.
#include "game/frontend/credits.h"
#include "game/frontend/scroller.h"

SCROLLER greeting_scroller = {};
SCROLLER summary_scroller = {};
char summary_scroller_message[512] = {};
char scroller_greetings[] = "";

void init_scroller(SCROLLER*, FONT*, char*, int, int, int) {}
bool draw_scroller(SCROLLER*, BITMAP*, int, int, int) { return false; }
void scroll_scroller(SCROLLER*, int) {}
void restart_scroller(SCROLLER*) {}
void show_credits() {}
void show_instructions() {}
