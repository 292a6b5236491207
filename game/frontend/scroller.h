// A clipped line (or block of lines) of text moving a few pixels per frame:
// the main menu's greeting, the after-game summary, the results hints.
#pragma once

#include <cstdint>

struct BITMAP;
struct FONT;

inline constexpr int SCROLLER_LINES = 512;

struct SCROLLER {
    int32_t horizontal;  // one line moving sideways, else lines moving up
    char* text;          // not copied; a vertical scroller splits it in place
    FONT* font;
    int32_t line_height;
    int32_t width, height;
    int32_t position;
    int32_t num_lines;
    int32_t text_length;
    char* lines[SCROLLER_LINES];
};

extern SCROLLER greeting_scroller;
extern SCROLLER summary_scroller;
extern char summary_scroller_message[512];
extern char scroller_greetings[];

void init_scroller(SCROLLER* s, FONT* font, char* text, int width, int height, int horizontal);
// True while some of the text is inside the window.
bool draw_scroller(SCROLLER* s, BITMAP* bmp, int x, int y, int colour);
void scroll_scroller(SCROLLER* s, int delta);
void restart_scroller(SCROLLER* s);
