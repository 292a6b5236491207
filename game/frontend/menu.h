// The menu engine: every menu of the game is a static table of items run by
// handle_menu, which moves the selection, edits value items in place, opens
// sub-menus and hands the codes it does not handle back to its caller.
#pragma once

#include <cstdint>

#include "a4/a4_bitmap.h"
#include "game/records/control_record.h"

struct DATAFILE;
struct FONT;

// Item kinds and state, in MENU_ITEM::flags.
inline constexpr uint32_t MENU_SELECTED = 0x01;
inline constexpr uint32_t MENU_SLIDER_ITEM = 0x02;
inline constexpr uint32_t MENU_YESNO = 0x04;
inline constexpr uint32_t MENU_SELECTION_ITEM = 0x08;
inline constexpr uint32_t MENU_NUMBER_ITEM = 0x10;
inline constexpr uint32_t MENU_CHARACTER = 0x20;
inline constexpr uint32_t MENU_KEY = 0x40;
inline constexpr uint32_t MENU_LAST = 0x80;

// No menu of the game comes near this; it only bounds the search for the
// last item.
inline constexpr int MENU_MAX_ITEMS = 32;
// The key code whose press moves to the last item and then acts on it.
inline constexpr int MENU_ESCAPE_KEY = 59;
// Frames between the actions of a held key.
inline constexpr int MENU_REPEAT_FRAMES = 39;

// The codes items carry. Codes the engine does not handle itself are
// returned to the caller of handle_menu.
enum menu_code : int32_t {
    MC_NONE = 0,
    MC_PLAY = 101,
    MC_SUBMENU = 103,
    MC_INSTRUCTIONS = 104,
    MC_HIGH_SCORES = 105,
    MC_EXIT = 107,
    MC_BACK = 108,
    MC_SLIDER_UP = 109,
    MC_SLIDER_DOWN = 110,
    MC_VALUE_DOWN = 111,
    MC_SELECTION_UP = 112,
    MC_TOGGLE = 113,
    MC_BIND_KEY = 114,
    MC_NUMBER_DOWN = 118,
    MC_NUMBER_UP = 119,
    MC_CHAR_DOWN = 120,
    MC_CHAR_UP = 121,
    MC_LOAD_REPLAY = 122,
    MC_SAVE_REPLAY = 123,
    MC_WATCH_REPLAY = 124,
    MC_VIEW_PROFILE = 131,
    MC_CHANGE_PROFILE = 132,
    MC_CUSTOM_GAME = 133,
};

struct MENU_ITEM {
    char text[128];
    int32_t fire_code;
    int32_t left_code;
    int32_t right_code;
    uint32_t flags;
    void* data;  // the value shown and edited, or the sub-menu of MC_SUBMENU
};

struct MENU_SLIDER {
    int32_t value, min, max, step;
};

inline constexpr int MENU_SELECTION_LABELS = 8;
struct MENU_SELECTION {
    int32_t value;  // index of the current label
    int32_t count;
    const char* labels[MENU_SELECTION_LABELS];
};

struct MENU_NUMBER {
    int32_t value, max;
    // The character choice shows the chosen character's preview.
    BITMAP* preview;
    PALETTE palette;
    // ... and its name: the folder name (none: only the preview).
    const char* name;
};

struct MENU_PARAMS {
    FONT* font;
    int32_t text_height;
    control_t control;  // the menu's own control record
    BITMAP* marker;
    int32_t selected;  // the selected item of the menu last shown
    DATAFILE* numbers;
    int32_t number_index;  // first of the three sprites of a number item
};

extern MENU_PARAMS menu_params;
extern int stepIn;

// Draws the screen behind a menu into the bitmap the menu is drawn on.
using menu_background_fn = void (*)();

// Selects item index (clamped to the menu) alone; returns the font's text
// height, which it also stores in params.
int reset_menu(MENU_ITEM* items, MENU_PARAMS* params, int index);
// The item's line text into out (128 bytes and more).
void build_menu_string(const MENU_ITEM* item, char* out, int size);
void draw_menu(BITMAP* bmp, MENU_ITEM* items, MENU_PARAMS* params, int x, int y, int step_in);
// One frame: draws the menu and, with a control, moves the selection and
// returns the code the input asks for (0 for none). Without a control no
// input is looked at. out_data (may be null) receives the selected item's
// data.
int update_game_menu(BITMAP* bmp, MENU_ITEM* items, MENU_PARAMS* params, control_t* control, int x, int y,
                     void** out_data);
// Runs a menu until an item gives a code the engine does not handle
// itself, which it returns; a close request ends it with the last code
// seen. Value items are edited in place, sub-menus run inside it.
int handle_menu(MENU_ITEM* items, MENU_PARAMS* params, control_t* control, BITMAP* bmp,
                menu_background_fn background, int x, int y, int step_in);
// The name of a key code into out ("undefined" for codes without one).
void key_to_str(int code, char* out, int size);

// The key-binding wait of code 114: the highest key pressed next, or
// `old_key` for escape or a close request.
int wait_for_menu_key(const char* label, int old_key);

int get_slider_value(const MENU_SLIDER* s);
int get_selection_value(const MENU_SELECTION* s);
bool set_slider_value(MENU_SLIDER* s, int v);
bool set_selection_value(MENU_SELECTION* s, int v);

void play_menu_move();
void play_menu_select();
