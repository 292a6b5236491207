// The profile selector: a list of every profile sliding in over the
// screen, with "CREATE NEW PROFILE" at the top, where the player picks,
// creates or deletes a profile.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_font.h"
#include "a4/a4_input.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/frontend/alert.h"
#include "game/frontend/data_objects.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/menu.h"
#include "game/frontend/profile_screens.h"
#include "game/frontend/selector_rows.h"
#include "game/frontend/text_entry.h"
#include "game/glue/port_game.h"
#include "game/records/profile.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"

namespace {

// Runs a modal loop that turns keys and gamepad input into moves, loads, creations and deletions
// on a list of profiles. select_profile copies the screen first, and draw_frame rebuilds the
// picture from that copy, so the darkening does not add up. Row 0 creates a profile and the later
// rows load one; the loop ends on a profile, on Escape or when the window closes. The global font
// is swapped for the duration and put back on both ways out.
constexpr int PANEL_IN = 50;
constexpr int PANEL_OUT = 500;
// 31 characters and the terminator, the same bound as the "%.31s" formats below.
constexpr int NAME_SIZE = 32;

// Lets a unique_ptr own the saved screen, so the early return in select_profile frees it as well.
struct bitmap_deleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

// Ignores case, so "Guest" counts as "guest"; a null name equals nothing.
bool same_name(const char* a, const char* b) { return a && b && port_stricmp(a, b) == 0; }


// One frame: the saved screen, darkened as the panel comes in, the panel.
void draw_frame(BITMAP* saved, const PROFILE* current, profile_entry* list, int count, int s, int t, int y)
{
    blit(saved, swap_screen, 0, 0, 0, 0, 640, 480);
    // The strength follows the panel: 0 at y = 500 and (500 - 54) / 3 = 148 where it comes to
    // rest.
    set_trans_blender(0, 0, 0, std::clamp((PANEL_OUT - y) / 3, 0, 255));
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(swap_screen, 0, 0, 639, 479, makecol(0, 0, 0));
    solid_mode();
    draw_profile_selector(swap_screen, current, list, count, s, t, y);
    blit_to_screen(swap_screen);
    port_wait_tick();
}

// The gamepad's directions and fire become arrow and Enter presses: the
// first press after a release acts, a held one every 20 frames, and input
// held when the selector opens waits for its release (r starts high).
void control_to_keys(control_t* control, int* r)
{
    if (!control)
        return;
    poll_control(control, 1);
    if (!is_any(control)) {
        *r = 0;
        return;
    }
    // A press sets r to 19, the next 19 held frames count it down, and the 20th acts again. The
    // opening value of 1000 is dropped to 0 by the first frame without input.
    if (*r > 0) {
        --*r;
        return;
    }
    if (is_down(control))
        simulate_keypress(KEY_DOWN << 8);
    if (is_up(control))
        simulate_keypress(KEY_UP << 8);
    if (is_fire(control))
        simulate_keypress(KEY_ENTER << 8);
    *r = 19;
}

// The name field over the list. Returns the new profile or none.
PROFILE* create_from_field()
{
    FONT* small = frontend_font(FONT_SMALL);
    FONT* menu_font = frontend_font(FONT_MENU);
    set_trans_blender(0, 0, 0, 158);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(swap_screen, 0, 0, 639, 479, makecol(0, 0, 0));
    solid_mode();
    if (BITMAP* panel = frontend_bitmap(OBJ_MESSAGE_PANEL))
        draw_sprite(swap_screen, panel, 100, 140);
    if (menu_font)
        textout_ex(swap_screen, menu_font, "Enter profile name:", 140, 149, -1, -1);
    if (small)
        textout_right_ex(swap_screen, small, "...and press enter.", 480, 210, makecol(0, 0, 0), -1);
    rectfill(swap_screen, 139, 191, 480, 210, makecol(255, 255, 255));
    rect(swap_screen, 139, 191, 480, 210, makecol(80, 80, 80));

    char name[NAME_SIZE] = "";
    // A cancelled or empty entry gives no profile, which leaves the selector open on its list.
    if (get_string(swap_screen, name, 340, NAME_SIZE, small, 140, 191, makecol(0, 0, 0), -1) != GET_STRING_OK ||
        !name[0])
        return nullptr;
    // Cleaned before create_profile sees it, so the profile is created under the cleaned name.
    replaceBadCharacters(name, '_');
    PROFILE* p = create_profile(name, 0);
    if (p)
        my_alert("CREATE PROFILE", "Profile created!", 0, 1);
    else
        my_alert("CREATE PROFILE", "Failed to create profile.", 0, 1);
    return p;
}

}  // namespace

PROFILE* select_profile(const PROFILE* current, profile_entry* list, int count, control_t* control)
{
    FONT* const old_font = font;
    if (FONT* small = frontend_font(FONT_SMALL))
        font = small;
    bitmap_ptr saved(create_bitmap(640, 480));
    // The font was already replaced above, so this exit has to restore it too.
    if (!saved || !swap_screen || closeButtonClicked || !list || count < 1) {
        font = old_font;
        return nullptr;
    }
    blit(screen, saved.get(), 0, 0, 0, 0, 640, 480);
    clear_keybuf();

    PROFILE* chosen = nullptr;
    // s is the selected row, t the first one shown and r the repeat counter of control_to_keys.
    int y = PANEL_OUT, s = 0, t = 0, r = 1000;
    bool done = false;
    while (!done && !closeButtonClicked) {
        cycle_count = 0;
        checkMenuFocus();
        // Runs ahead of keypressed(), so a simulated key can be handled in the same frame.
        control_to_keys(control, &r);
        if (keypressed()) {
            const int key = readkey() >> 8;
            switch (key) {
            case KEY_ESC:
                play_menu_select();
                clear_keybuf();
                done = true;
                break;
            case KEY_ENTER:
            case KEY_SPACE:
                play_menu_select();
                if (s == 0) {
                    chosen = create_from_field();
                } else {
                    chosen = load_profile(list[s]);
                    if (!chosen)
                        my_alert("SELECT PROFILE", "The profile you selected is broken.", 0, 1);
                }
                // A failed load or creation keeps the loop going, so the player can pick again.
                done = chosen != nullptr;
                break;
            case KEY_DEL:
                // Row 0 is no profile, and the guest and the current profile are kept; without a
                // current profile just the guest is protected.
                if (s > 0 && !same_name(list[s], "guest") && !(current && same_name(list[s], current->name))) {
                    char question[64];
                    std::snprintf(question, sizeof question, "Really delete '%.31s'?", list[s]);
                    if (my_alert(question, "WARNING: It will be gone forever.", 1, 0)) {
                        char name[NAME_SIZE];
                        std::snprintf(name, sizeof name, "%.31s", list[s]);
                        delete_profile(name);
                        // The rebuilt list replaces the one given; the
                        // selection stays, within the shorter list.
                        count = rebuild_profile_list(&list);
                        selector_clamp(&s, &t, count);
                    }
                }
                break;
            case KEY_UP:
            case KEY_DOWN:
                play_menu_move();
                selector_move(&s, &t, count, key == KEY_UP ? -1 : 1);
                break;
            default:
                break;
            }
        }
        if (done)
            break;
        // Covers a fifth of the remaining way each frame: 500, 410, 338 and so on. The cast drops
        // fractions, so it stops at 54, where 4 * 0.2 rounds to 0.
        y += static_cast<int>((PANEL_IN - y) * 0.2);
        draw_frame(saved.get(), current, list, count, s, t, y);
    }

    if (chosen) {
        char text[64];
        std::snprintf(text, sizeof text, "Now using profile '%.33s'", chosen->name);
        my_alert("Profile Changed!", text, 0, 1);
    }
    // The aim of 510 lies past the limit on purpose: aiming at 500 would stall at 496 and the loop
    // would not end.
    while (y <= 499 && !closeButtonClicked) {
        y += static_cast<int>((510 - y) * 0.2);
        draw_frame(saved.get(), current, list, count, s, t, y);
    }
    font = old_font;
    return chosen;
}
