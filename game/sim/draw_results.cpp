// The results panel after a game: score, floor and best combo under the
// panel's header, with the marks of a new personal best and of a place in
// the high-score tables.
#include "a4/a4_bitmap.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/glue/port_game.h"
#include "game/records/profile.h"
#include "game/sim/draw.h"
#include "game/sim/draw_labels.h"
#include "game/sim/draw_objects.h"
#include "game/sim/play.h"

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
