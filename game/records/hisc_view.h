// Drawing the high-score tables: one table, the parchment that holds every
// table that has an entry, and the frames of the screen on which that
// parchment slides up over the darkened menu. The screen's loop (input,
// presenting, waiting) belongs to the menus; each of its frames is one call
// of draw_scores_frame.
#pragma once

#include "game/records/hisc.h"

struct BITMAP;
struct DATAFILE;
struct FONT;

// What the tables are drawn with, from the main datafile.
struct hisc_art {
    FONT* title_font;     // object 51, the menu font, in its own colours
    FONT* table_font;     // object 53
    BITMAP* bottom;       // object 64, the parchment's foot
    BITMAP* middle;       // object 65, repeated to make the parchment long
    BITMAP* top;          // object 66
    BITMAP* scroll_up;    // object 6
    BITMAP* scroll_down;  // object 9
};
// False when the datafile lacks one of the objects or holds another kind.
bool hisc_art_from_datafile(const DATAFILE* data, hisc_art* out);

// Draws a table's title and its non-empty entries with the top line at y;
// returns the y below the last line. With no bitmap it only measures.
int draw_table(BITMAP* bmp, const hisc_art& art, int x, int y, const char* title, const HISC_TABLE* t);

// The height the drawn tables need: 27 for each table whose first entry is
// not empty, 12 for each further non-empty entry, 18 between tables.
int scores_text_height(HISC_TABLE* const tables[HISC_TABLE_COUNT]);
// The parchment, with every table that has an entry drawn on it from y 80
// down, and long enough to hold them all; with no entry at all it says
// that there are no scores yet. None when memory runs out.
BITMAP* make_scores_parchment(const hisc_art& art, HISC_TABLE* const tables[HISC_TABLE_COUNT],
                              const char* const titles[HISC_TABLE_COUNT]);

// The screen's state: the screen it opened over, the parchment, the
// parchment's position p and target q, and the darkness a of the cover.
struct scores_view {
    BITMAP* captured;
    BITMAP* parchment;
    int p, q, a;
};
// Copies `current` (the screen) and makes the parchment: false when memory
// runs out. The parchment starts below the screen.
bool begin_scores_view(scores_view* v, BITMAP* current, const hisc_art& art,
                       HISC_TABLE* const tables[HISC_TABLE_COUNT], const char* const titles[HISC_TABLE_COUNT]);
void end_scores_view(scores_view* v);
// Up (-1) or down (+1) by 16 pixels, within the parchment.
void scroll_scores_view(scores_view* v, int direction);
// One frame into dest: the captured screen under a black cover of alpha a,
// the parchment at p; then p and a move a fifth of the way to their
// targets (the scroll position and 158 while open, 500 and 0 while
// sliding out) and the scroll arrows come in with the darkness.
void draw_scores_frame(BITMAP* dest, scores_view* v, const hisc_art& art, bool sliding_out);
// Sliding out ends once the parchment is below this line.
inline constexpr int SCORES_SLID_OUT = 480;
