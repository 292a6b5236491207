// The results panel after a game: score, floor and best combo under the
// panel's header, with the marks of a new personal best and of a place in
// the high-score tables.
#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_draw.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/glue/port_game.h"
#include "game/records/profile.h"
#include "game/sim/draw.h"
#include "game/sim/draw_labels.h"
#include "game/sim/draw_objects.h"
#include "game/sim/play.h"

namespace {

// The rows stand on the game picture, whose bricks and floors run right
// through the letters: a dark translucent plate with trimmed corners
// (three pieces that do not overlap, so no pixel is darkened twice) keeps
// them readable. It reaches past the marks when they are shown.
void draw_rows_plate(BITMAP* bmp, int top, int marks)
{
    const int x0 = 186, x1 = marks ? 530 : 454, y0 = top, y1 = top + 92;
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, 150);
    const int black = draw_colour(bmp, 0, 0, 0);
    rectfill(bmp, x0 + 2, y0, x1 - 2, y1, black);
    rectfill(bmp, x0, y0 + 2, x0 + 1, y1 - 2, black);
    rectfill(bmp, x1 - 1, y0 + 2, x1, y1 - 2, black);
    solid_mode();
}

}  // namespace

void draw_results(BITMAP* bmp, BITMAP* panel, int y, const int* places, const int* results, int marks)
{
    if (!bmp || !results)
        return;
    draw_objects_refresh();
    int H = 0;
    if (panel) {
        draw_sprite(bmp, panel, 320 - panel->w / 2, y);
        H = panel->h;
    }
    const FONT* f = draw_font(OBJ_FONT_SCORE);
    const FONT* small = draw_font(OBJ_FONT_SMALL);
    BITMAP* best = draw_bitmap(OBJ_BEST_MARK);
    BITMAP* place = draw_bitmap(OBJ_PLACE_MARK);
    // The guest stands for anyone at the keyboard: no personal bests.
    const bool named = profile && port_stricmp(profile->name, "guest") != 0;
    draw_rows_plate(bmp, y + H - 2, marks);
    static constexpr int rows[3] = {0, 2, 1};  // score, floor, best combo
    for (int r = 0; r < 3; ++r) {
        const int c = rows[r];
        const int yr = y + H + 30 * r;
        textprintf_ex(bmp, f, 200, yr + 3, -1, -1, "%s:", category_names[c]);
        textprintf_right_ex(bmp, f, 440, yr + 3, -1, -1, "%d", results[c]);
        if (!marks)
            continue;
        int mark_x = 476;
        if (new_personal_best[c] && named) {
            if (best)
                draw_sprite(bmp, best, 476, yr + 13);
            mark_x = 498;
        }
        if (places && places[c] > 0) {
            if (place)
                draw_sprite(bmp, place, mark_x, yr + 13);
            textprintf_ex(bmp, small, mark_x + 7, yr + 18, draw_colour(bmp, 0, 0, 0), -1, "%d", places[c]);
        }
    }
}
