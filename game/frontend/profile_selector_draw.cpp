// One frame of the profile selector's panel: the list box with its scroll
// bar and the sixteen rows from the first shown one.
#include <cstdio>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_draw.h"
#include "a4/a4_font.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/frontend/data_objects.h"
#include "game/frontend/profile_screens.h"
#include "game/frontend/selector_rows.h"
#include "game/glue/port_game.h"
#include "game/records/profile.h"

namespace {

constexpr int VISIBLE_ROWS = SELECTOR_VISIBLE_ROWS;

// The thumb's top offset in the track: its share of the free track for
// each row scrolled. A list that fits has nothing to scroll (and would
// divide by zero).
double thumb_offset(double h, int count, int top)
{
    if (count <= VISIBLE_ROWS)
        return 0.0;
    return (1.0 - h) * 328.0 / (count - VISIBLE_ROWS) * top;
}

}  // namespace

void draw_profile_selector(BITMAP* bmp, const PROFILE* current, profile_entry* list, int count, int selected,
                           int top, int y)
{
    if (BITMAP* panel = frontend_bitmap(OBJ_PAPER))
        draw_sprite(bmp, panel, 125, y - 15);

    const int grey = makecol(25, 25, 25);
    const double h = count > VISIBLE_ROWS ? static_cast<double>(VISIBLE_ROWS) / count : 1.0;
    const int o = static_cast<int>(thumb_offset(h, count, top));
    set_trans_blender(0, 0, 0, 150);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rect(bmp, 145, y + 30, 405, y + 329, grey);
    rect(bmp, 395, y + 30, 405, y + 329, grey);
    rectfill(bmp, 397, y + 32 + o, 403, y + static_cast<int>(328 * h) + o, grey);
    solid_mode();

    if (FONT* menu_font = frontend_font(FONT_MENU))
        textout_ex(bmp, menu_font, "SELECT PROFILE", 150, y - 12, -1, -1);
    if (BITMAP* decoration = frontend_bitmap(OBJ_SELECTOR_DECORATION))
        draw_sprite(bmp, decoration, 410, y + 24);

    FONT* small = frontend_font(FONT_SMALL);
    if (!small || !list)
        return;
    const int line = text_height(small);
    set_clip_rect(bmp, 146, 0, 430, bmp->h - 1);
    for (int i = top; i < top + VISIBLE_ROWS && i < count; ++i) {
        const int row_y = y + 32 + (i - top) * line;
        if (i == selected) {
            set_trans_blender(0, 0, 0, 50);
            drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
            rectfill(bmp, 147, row_y, 393, row_y + line - 1, makecol(0, 0, 0));
            solid_mode();
        }
        const bool is_current = i > 0 && current && port_stricmp(list[i], current->name) == 0;
        textprintf_ex(bmp, small, 150, row_y, grey, -1, "%c %c %.31s %s", i == selected ? '>' : ' ',
                      i == 0 ? '~' : '{', list[i], is_current ? "(current)" : "");
    }
    set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
}
