// The credits shown once when the player leaves, with the menu music fading
// out, and the instructions picture of the main menu.
#include "game/frontend/credits.h"

#include "a4/a4_bitmap.h"
#include "a4/a4_blit.h"
#include "a4/a4_input.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/frontend/data_objects.h"
#include "game/frontend/dialog_wait.h"
#include "game/frontend/game_sounds.h"
#include "game/glue/port_game.h"
#include "game/records/options.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "sound/a4_sound.h"

namespace {

constexpr int CREDIT_TICKS = 150;  // three seconds
constexpr int FADE_STEP = 16;

void background(BITMAP* dst)
{
    if (BITMAP* b = frontend_bitmap(OBJ_BACKGROUND))
        blit(b, dst, 0, 0, 0, 0, b->w, b->h);
}

void centred(BITMAP* dst, int font_index, const char* text, int y)
{
    if (const FONT* f = frontend_font(font_index))
        textout_centre_ex(dst, f, text, 320, y, -1, -1);
}

bool key_down(int code) { return a4_key_state()[code] != 0; }

bool control_held()
{
    poll_control(&ctrl, 0);
    return is_any(&ctrl) != 0;
}

}  // namespace

void show_credits()
{
    if (!swap_screen)
        return;
    clear_bitmap(swap_screen);
    background(swap_screen);
    if (BITMAP* title = frontend_bitmap(OBJ_TITLE))
        draw_sprite(swap_screen, title, 320 - title->w / 2, 10);
    centred(swap_screen, FONT_CREDITS_BIG, "Thanks for playing!", 280);
    // The studio once, as on the loader, and how the pictures were made.
    centred(swap_screen, FONT_CREDITS_SMALL, "DESIGN & CODING: Cloudstep Games", 360);
    centred(swap_screen, FONT_CREDITS_SMALL, "GRAPHICS: drawn in code", 390);
    fadeIn(swap_screen, FADE_STEP);
    closeButtonClicked = 0;

    // The volume falls in fractions: whole steps of music_volume / 150
    // would stop short of silence for most volumes.
    const double start = options.music_volume;
    for (int tick = 0; tick < CREDIT_TICKS && !key_down(KEY_ESC) && !closeButtonClicked; ++tick) {
        checkMenuFocus();
        if (bg_menu)
            adjust_sample(bg_menu, static_cast<int>(start - start * tick / CREDIT_TICKS), 128, 1000, 1);
        port_wait_tick();
    }
    fadeOut(FADE_STEP);
}

void show_instructions()
{
    if (!swap_screen)
        return;
    background(swap_screen);
    if (BITMAP* picture = frontend_bitmap(OBJ_INSTRUCTIONS))
        masked_blit(picture, swap_screen, 0, 0, 0, 0, 640, 480);
    // The key that chose "Instructions" must not close them.
    wait_while_held(control_held);
    fadeIn(swap_screen, FADE_STEP);
    while (!closeButtonClicked) {
        cycle_count = 0;
        checkMenuFocus();
        poll_control(&ctrl, 0);
        if (is_fire(&ctrl))
            break;
        port_wait_tick();
        if (key_down(KEY_ESC) || key_down(KEY_ENTER))
            break;
    }
    fadeOut(FADE_STEP);
}
