// PLACEHOLDER until the menu engine lands; deleted by the branch that builds it.
#include "game/frontend/menu.h"

MENU_PARAMS menu_params = {};
int stepIn = 0;

int reset_menu(MENU_ITEM*, MENU_PARAMS*, int) { return 0; }
// Leaves an empty string for the caller to read; a size of 0 or less writes nothing.
void build_menu_string(const MENU_ITEM*, char* out, int size) { if (size > 0) out[0] = 0; }
void draw_menu(BITMAP*, MENU_ITEM*, MENU_PARAMS*, int, int, int) {}
int update_game_menu(BITMAP*, MENU_ITEM*, MENU_PARAMS*, control_t*, int, int, void**) { return 0; }
// Answers MC_EXIT at once, drawing nothing and reading no input, so the caller sees an exit chosen
// rather than 0.
int handle_menu(MENU_ITEM*, MENU_PARAMS*, control_t*, BITMAP*, menu_background_fn, int, int, int) { return MC_EXIT; }
void key_to_str(int, char* out, int size) { if (size > 0) out[0] = 0; }
int get_slider_value(const MENU_SLIDER* s) { return s->value; }
int get_selection_value(const MENU_SELECTION* s) { return s->value; }
// Refuses every value, even one in range, and leaves the slider unchanged.
bool set_slider_value(MENU_SLIDER*, int) { return false; }
bool set_selection_value(MENU_SELECTION*, int) { return false; }
void play_menu_move() {}
void play_menu_select() {}
