// Running a menu: input, selection, the key-repeat gate and what the codes
// of the items do.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "a4/a4_font.h"
#include "a4/a4_input.h"
#include "game/frontend/alert.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/menu_internal.h"
#include "game/frontend/port_save.h"
#include "game/frontend/profile_screens.h"
#include "game/records/profile.h"
#include "game/records/profile_sync.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "game/glue/port_game.h"

MENU_PARAMS menu_params = {};
int stepIn = 0;

namespace {

bool key_down(int code) { return a4_key_state()[code] != 0; }

void select_only(MENU_ITEM* items, int last, int index)
{
    for (int i = 0; i <= last; ++i)
        items[i].flags &= ~MENU_SELECTED;
    items[index].flags |= MENU_SELECTED;
}

bool held(const control_t* c) { return c && is_any(c); }

// Codes that end the menu and go back to whoever runs it.
bool is_returned(int code)
{
    switch (code) {
    case MC_PLAY:
    case MC_INSTRUCTIONS:
    case MC_HIGH_SCORES:
    case MC_EXIT:
    case MC_BACK:
    case MC_LOAD_REPLAY:
    case MC_SAVE_REPLAY:
    case MC_WATCH_REPLAY:
    case MC_CUSTOM_GAME:
        return true;
    default:
        return false;
    }
}

// The value codes: each changes the selected item's data in place. False
// for a code that is not one of them.
bool apply_value_code(int code, MENU_ITEM* item)
{
    void* d = item->data;
    switch (code) {
    case MC_SLIDER_UP:
        if (auto* s = static_cast<MENU_SLIDER*>(d))
            s->value = std::min(s->value + s->step, s->max);
        return true;
    case MC_SLIDER_DOWN:
        if (auto* s = static_cast<MENU_SLIDER*>(d))
            s->value = std::max(s->value - s->step, s->min);
        return true;
    case MC_VALUE_DOWN:  // a selection's, a number's and the character's
    case MC_NUMBER_DOWN:
    case MC_CHAR_DOWN:
        // Each of those records starts with its value.
        if (auto* v = static_cast<int32_t*>(d))
            *v = std::max(*v - 1, 0);
        return true;
    case MC_SELECTION_UP:
        if (auto* s = static_cast<MENU_SELECTION*>(d))
            s->value = std::max(std::min(s->value + 1, s->count - 1), 0);
        return true;
    case MC_NUMBER_UP:
    case MC_CHAR_UP:
        if (auto* n = static_cast<MENU_NUMBER*>(d))
            n->value = std::max(std::min(n->value + 1, n->max), 0);
        return true;
    case MC_TOGGLE:
        if (auto* v = static_cast<int32_t*>(d))
            *v = *v == 0 ? -1 : 0;
        return true;
    case MC_BIND_KEY:
        if (auto* v = static_cast<int32_t*>(d)) {
            *v = wait_for_menu_key(item->text, *v);
            play_menu_select();
        }
        return true;
    case MC_VIEW_PROFILE:
        view_profile(profile);
        return true;
    case MC_CHANGE_PROFILE:
        change_profile();
        port_save_state();
        return true;
    default:
        return false;
    }
}

}  // namespace

int reset_menu(MENU_ITEM* items, MENU_PARAMS* params, int index)
{
    const int last = menu_last_index(items);
    // The selection is shared by every menu; one left over from a longer
    // menu must not flag an item past this one's end.
    select_only(items, last, std::clamp(index, 0, last));
    params->text_height = params->font ? text_height(params->font) : 0;
    return params->text_height;
}

int get_slider_value(const MENU_SLIDER* s) { return s->value; }
int get_selection_value(const MENU_SELECTION* s) { return s->value; }

bool set_slider_value(MENU_SLIDER* s, int v)
{
    if (v < s->min || v > s->max)
        return false;
    s->value = v;
    return true;
}

bool set_selection_value(MENU_SELECTION* s, int v)
{
    if (v < 0 || v >= s->count)
        return false;
    s->value = v;
    return true;
}

int update_game_menu(BITMAP* bmp, MENU_ITEM* items, MENU_PARAMS* params, control_t* control, int x, int y,
                     void** out_data)
{
    const int last = menu_last_index(items);
    const int s = menu_selected_index(items);
    draw_menu(bmp, items, params, x, y, stepIn);
    if (!control) {
        if (out_data)
            *out_data = items[s].data;
        return 0;
    }
    const control_t* mine = &params->control;

    int e = s;
    if (is_up(control) || is_up(mine))
        e = s == 0 ? last : s - 1;
    if (is_down(control) || is_down(mine))
        e = e >= last ? 0 : e + 1;

    int result = 0;
    // Escape first goes to the last item ("Back" or "Exit") and only acts
    // on it when pressed there.
    if (key_down(MENU_ESCAPE_KEY)) {
        if (e == last)
            result = items[last].fire_code;
        else
            e = last;
    }
    if (e != s) {
        select_only(items, last, e);
        play_menu_move();
    }
    if (is_fire(control) || is_enter(mine) || is_fire(mine))
        result = items[e].fire_code;
    if (is_left(control) || is_left(mine))
        result = items[e].left_code;
    if (is_right(control) || is_right(mine))
        result = items[e].right_code;

    if (out_data)
        *out_data = items[e].data;
    params->selected = e;
    return result;
}

int handle_menu(MENU_ITEM* items, MENU_PARAMS* params, control_t* control, BITMAP* bmp,
                menu_background_fn background, int x, int y, int step_in)
{
    stepIn = step_in;
    reset_menu(items, params, params->selected);
    if (closeButtonClicked)
        return 0;

    // The gate starts closed: a key still held from the screen before acts
    // only after a full repeat delay, never on the first frame.
    bool gate = false;
    int repeat = 0;
    int code = 0;
    while (!closeButtonClicked) {
        cycle_count = 0;
        checkMenuFocus();
        if (background)
            background();
        else
            clear_bitmap(bmp);
        void* data = nullptr;
        const int got = update_game_menu(bmp, items, params, gate ? control : nullptr, x, y, &data);
        blit_to_screen(bmp);

        if (held(control) || held(&params->control) || key_down(MENU_ESCAPE_KEY)) {
            if (repeat == 0) {
                gate = false;
                repeat = MENU_REPEAT_FRAMES;
            } else if (--repeat == 0) {
                gate = true;
            }
        } else {
            repeat = 0;
            gate = true;
        }
        if (control)
            poll_control(control, 0);
        poll_control(&params->control, 0);

        if (got != 0) {
            code = got;
            play_menu_select();
            if (is_returned(got))
                return got;
            MENU_ITEM* item = &items[params->selected];
            if (got == MC_SUBMENU) {
                params->selected = 0;
                const int r = item->data ? handle_menu(static_cast<MENU_ITEM*>(item->data), params, control, bmp,
                                                       background, x, y, step_in)
                                         : 0;
                // Leaving a sub-menu is when its changes are kept.
                port_save_state();
                if (r != 0 && r != MC_BACK)
                    return r;
                // The sub-menu ran with its own step; this one goes on.
                stepIn = step_in;
            } else if (!apply_value_code(got, item)) {
                char text[64];
                std::snprintf(text, sizeof text, "unknown return value: %d", got);
                my_alert("handle_menu", text, 0, 0);
            }
        }
        // Tab with left shift runs the menus unpaced (a developer's aid).
        if (!(key_down(KEY_TAB) && key_down(KEY_LSHIFT)))
            port_wait_tick();
    }
    return code;
}
