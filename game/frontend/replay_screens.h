// The replay browser and the after-game menu with its save dialog.
#pragma once

struct BITMAP;
struct REPLAY;
struct control_t;

// folder: 1024 bytes; a folder change persists for the caller.
REPLAY* replay_selector(control_t* control, char* folder);
void draw_replay_selector(BITMAP* bmp, REPLAY* replay, int selected, int top, int visible, int y);
// 1 for "Play Again", 0 for "Main Menu" or a closed window.
int do_replay_menu();
void replay_menu_callback();
void drawSlot(BITMAP* bmp, int y, const char* label, const char* text, int colour);
