// The high-score screen's loop; the drawing is the records'.
#include "game/frontend/scores_screen.h"

#include "a4/a4_input.h"
#include "a4/a4_system.h"
#include "game/frontend/game_sounds.h"
#include "game/glue/port_game.h"
#include "game/records/hisc_view.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"

namespace {

bool key_down(int code) { return a4_key_state()[code] != 0; }

bool exit_key_down() { return key_down(KEY_ESC) || key_down(KEY_ENTER) || key_down(KEY_SPACE); }

}  // namespace

void view_scores(HISC_TABLE* const tables[HISC_TABLE_COUNT], const char* const titles[HISC_TABLE_COUNT])
{
    hisc_art art;
    if (!screen || !swap_screen || !hisc_art_from_datafile(data, &art))
        return;
    scores_view v{};
    if (!begin_scores_view(&v, screen, art, tables, titles))
        return;

    // The key that opened the screen must not close it.
    for (;;) {
        poll_control(&ctrl, 0);
        if ((!is_any(&ctrl) && !key_down(KEY_SPACE)) || closeButtonClicked)
            break;
        port_wait_tick();
    }
    clear_keybuf();

    bool armed = false;
    while (!closeButtonClicked) {
        cycle_count = 0;
        checkMenuFocus();
        draw_scores_frame(swap_screen, &v, art, false);
        blit_to_screen(swap_screen);
        poll_control(&ctrl, 0);
        if (is_up(&ctrl))
            scroll_scores_view(&v, -1);
        if (is_down(&ctrl))
            scroll_scores_view(&v, 1);
        // Escape, enter and space count once all three were up on some
        // frame: one held from the menu does nothing.
        const bool keys = exit_key_down();
        if (is_fire(&ctrl) || (armed && keys))
            break;
        if (!keys)
            armed = true;
        port_wait_tick();
    }

    while (v.p <= SCORES_SLID_OUT && !closeButtonClicked) {
        draw_scores_frame(swap_screen, &v, art, true);
        blit_to_screen(swap_screen);
        if (keypressed())
            readkey();
        port_wait_tick();
    }
    clear_keybuf();
    end_scores_view(&v);
}
