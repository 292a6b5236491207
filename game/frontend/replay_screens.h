// The replay browser and the after-game menu with its save dialog.
#pragma once

struct BITMAP;
struct MENU_ITEM;
struct REPLAY;
struct control_t;

// The after-game menu's items.
extern MENU_ITEM replay_menu[];

// Browses from `folder` (1024 bytes) and returns the replay chosen to
// watch, loaded and verified, or none. The browser keeps its own copy of
// the folder: whatever it browses to, the caller's folder (the one games
// are saved into) stays as it was.
REPLAY* replay_selector(control_t* control, char* folder);
void draw_replay_selector(BITMAP* bmp, REPLAY* replay, int selected, int top, int visible, int y);
// 1 for "Play Again", 0 for "Main Menu" or a closed window.
int do_replay_menu();
void replay_menu_callback();
void drawSlot(BITMAP* bmp, int y, const char* label, const char* text, int colour);
