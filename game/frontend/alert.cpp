// The modal notice and yes/no question, the one-line notice and the alert
// for broken characters. The notice and the question draw straight onto the
// screen and keep the darkened screen in swap_screen to put back afterwards.
#include "game/frontend/alert.h"

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_input.h"
#include "a4/a4_sprite.h"
#include "a4/a4_system.h"
#include "a4/a4_text.h"
#include "game/frontend/data_objects.h"
#include "game/frontend/dialog_wait.h"
#include "game/frontend/menu.h"
#include "game/glue/port_game.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"

namespace {

// Weight of the black laid over the screen; a higher value makes it darker.
constexpr int DARKNESS = 158;

void darken(BITMAP* b)
{
    // The blender applies only while the translucent mode is on, and solid_mode must end that mode
    // or the panel and text drawn next would be blended as well.
    set_trans_blender(0, 0, 0, DARKNESS);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(b, 0, 0, b->w - 1, b->h - 1, makecol(0, 0, 0));
    solid_mode();
}

void sprite(BITMAP* dst, int index, int x, int y)
{
    // A missing picture is skipped, so the box still works without it.
    if (BITMAP* s = frontend_bitmap(index))
        draw_sprite(dst, s, x, y);
}

void centred(BITMAP* dst, int font_index, const char* text, int x, int y, int colour)
{
    if (const FONT* f = frontend_font(font_index); f && text)
        textout_centre_ex(dst, f, text, x, y, colour, -1);
}

// The box answers to the game's control and to the menu's own, keys
// included.
void poll_both()
{
    poll_control(&ctrl, 0);
    poll_control(&menu_params.control, 0);
}

bool key_down(int code) { return a4_key_state()[code] != 0; }

// Polls by itself because wait_while_held calls it repeatedly and needs fresh state each time.
bool opening_input_held()
{
    poll_both();
    return is_any(&ctrl) || is_any(&menu_params.control) || key_down(KEY_ESC);
}

// Enter is added for closing, so that the press which ended the box is released before the caller
// reads keys again.
bool closing_input_held() { return opening_input_held() || key_down(KEY_ENTER); }

// Any nonzero answer lights "yes", so exactly one choice is highlighted.
void draw_buttons(int answer)
{
    const bool yes = answer != 0;
    sprite(screen, yes ? OBJ_YES_BUTTON_ON : OBJ_YES_BUTTON, 240, 220);
    sprite(screen, yes ? OBJ_NO_BUTTON_ON : OBJ_NO_BUTTON, 365, 220);
}

}  // namespace

int my_alert(const char* title, const char* text, int question, int show_continue)
{
    gui_fg_color = makecol(0, 0, 0);
    gui_bg_color = makecol(255, 255, 255);
    if (!screen || !swap_screen)
        return 0;
    darken(screen);
    // Copied after darkening but before the panel is drawn, so the copy is free of the box.
    // Whatever swap_screen held before is lost.
    blit(screen, swap_screen, 0, 0, 0, 0, 640, 480);
    sprite(screen, OBJ_MESSAGE_PANEL, 103, 130);
    centred(screen, FONT_MENU, title, 320, 135, -1);
    centred(screen, FONT_SMALL, text, 320, 180, makecol(0, 0, 0));
    if (show_continue)
        if (const FONT* f = frontend_font(FONT_SMALL))
            textout_right_ex(screen, f, "(enter to continue)", 520, 200, makecol(80, 80, 80), -1);

    // The key that opened the box must not answer it.
    wait_while_held(opening_input_held);
    clear_keybuf();

    int answer = 0;
    bool ended = false;
    while (!ended && !closeButtonClicked) {
        cycle_count = 0;
        poll_both();
        // Right is tested after left, so holding both selects "no".
        if (is_left(&ctrl) || is_left(&menu_params.control))
            answer = -1;
        if (is_right(&ctrl) || is_right(&menu_params.control))
            answer = 0;
        // Escape overrides a "yes" that was already selected.
        if (key_down(KEY_ESC)) {
            answer = 0;
            ended = true;
        }
        if (is_fire(&ctrl) || is_fire(&menu_params.control) || is_enter(&menu_params.control)) {
            // A notice leaves at once, having no buttons; a question finishes this turn and so
            // shows its final choice.
            if (!question)
                break;
            ended = true;
        }
        if (question) {
            vsync();
            draw_buttons(answer);
        }
        port_wait_tick();
    }

    // The keys must be up and the buffer empty before returning, or the caller could take the same
    // press as its own input.
    wait_while_held(closing_input_held);
    clear_keybuf();
    blit(swap_screen, screen, 0, 0, 0, 0, 640, 480);
    return question ? answer : 0;
}

// Leaves the darkened screen and the panel in place and saves nothing, so the caller has to
// redraw.
void line_alert(const char* text)
{
    if (!screen)
        return;
    darken(screen);
    sprite(screen, OBJ_MESSAGE_PANEL, 103, 200);
    centred(screen, FONT_MENU, text, 320, 220, -1);
}

void custom_alert(const char* line1, const char* line2)
{
    // Sets both colours afresh, since my_alert leaves them the other way round.
    gui_fg_color = makecol(255, 255, 255);
    gui_bg_color = makecol(0, 0, 0);
    alert("CUSTOM CHARACTER", line1, line2, "OK", nullptr, 0, 0);
}
