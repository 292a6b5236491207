// The clipped ticker: one line moving sideways (the main menu's greeting,
// the after-game summary) or a block of lines moving up.
#include "game/frontend/scroller.h"

#include "a4/a4_bitmap.h"
#include "a4/a4_font.h"
#include "a4/a4_text.h"

SCROLLER greeting_scroller = {};
SCROLLER summary_scroller = {};
char summary_scroller_message[512] = {};
char scroller_greetings[] =
    "         Welcome to Sky Hopper!     Help Rodney the Homeboy to climb as high as possible!       Use arrow "
    "keys to move and spacebar to jump.      Good luck!";

namespace {

// The lines of a vertical text: split in place at line feeds, at most
// SCROLLER_LINES of them; the last one keeps any further line feeds.
void split_lines(SCROLLER* s)
{
    s->num_lines = 0;
    char* p = s->text;
    s->lines[s->num_lines++] = p;
    for (; *p; ++p) {
        if (*p != '\n' || s->num_lines >= SCROLLER_LINES)
            continue;
        *p = '\0';
        // The line feed just overwritten ends the previous line in the caller's own buffer: "a\nb"
        // gives the lines "a" and "b", and a second init on that buffer would find only "a".
        s->lines[s->num_lines++] = p + 1;
    }
}

void clip_to_window(const SCROLLER* s, BITMAP* bmp, int x, int y)
{
    set_clip_rect(bmp, x, y, x + s->width, y + s->height);
}

void unclip(BITMAP* bmp) { set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1); }

}  // namespace

void init_scroller(SCROLLER* s, FONT* font, char* text, int width, int height, int horizontal)
{
    *s = SCROLLER{};
    s->horizontal = horizontal;
    s->text = text;
    s->font = font;
    s->line_height = font ? text_height(font) : 0;
    s->width = width;
    s->height = height;
    // Without text or font the position stays 0 and draw_scroller returns false.
    if (!text || !font)
        return;
    // The length is measured only here, so a changed text needs another init.
    if (horizontal)
        s->text_length = text_length(font, text);
    else
        split_lines(s);
    restart_scroller(s);
}

bool draw_scroller(SCROLLER* s, BITMAP* bmp, int x, int y, int colour)
{
    if (!s->text || !s->font || !bmp)
        return false;
    if (s->horizontal) {
        // With a width of 640 and a text of 300 pixels, positions 640 down to -300 count as
        // inside; -302 returns false, and the caller can restart.
        if (s->position < -s->text_length || s->position > s->width)
            return false;
        clip_to_window(s, bmp, x, y);
        textout_ex(bmp, s->font, s->text, x + s->position, y, colour, -1);
        unclip(bmp);
        return true;
    }
    if (s->position < -(s->num_lines * s->line_height) || s->position > s->height)
        return false;
    clip_to_window(s, bmp, x, y);
    for (int i = 0; i < s->num_lines; ++i) {
        const int p = s->position + i * s->line_height;
        // Lines wholly outside the window are skipped; those crossing an edge are drawn and cut by
        // the clip.
        if (p <= s->height && p + s->line_height >= 0)
            textout_centre_ex(bmp, s->font, s->lines[i], x + s->width / 2, y + p, colour, -1);
    }
    unclip(bmp);
    return true;
}

void scroll_scroller(SCROLLER* s, int delta) { s->position += delta; }

// The start lies just at the right or bottom edge, which draw_scroller still counts as inside, so
// a restart does not at once ask for another.
void restart_scroller(SCROLLER* s) { s->position = s->horizontal ? s->width : s->height; }
