// PLACEHOLDER until the dialogs land; deleted by the branch that builds them.
#include "game/frontend/alert.h"
#include "game/frontend/credits.h"
#include "game/frontend/scroller.h"
#include "game/frontend/text_entry.h"

SCROLLER greeting_scroller = {};
SCROLLER summary_scroller = {};
char summary_scroller_message[512] = {};
char scroller_greetings[] = "";

int my_alert(const char*, const char*, int, int) { return 0; }
void line_alert(const char*) {}
void custom_alert(const char*, const char*) {}
int get_string(BITMAP*, char*, int, int, FONT*, int, int, int, int) { return GET_STRING_CANCEL; }
int replaceBadCharacters(char*, char) { return 0; }
void init_scroller(SCROLLER*, FONT*, char*, int, int, int) {}
bool draw_scroller(SCROLLER*, BITMAP*, int, int, int) { return false; }
void scroll_scroller(SCROLLER*, int) {}
void restart_scroller(SCROLLER*) {}
void show_credits() {}
void show_instructions() {}
