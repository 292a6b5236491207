// The first-start welcome: a new player names a profile before the main
// menu is first shown, or goes on as the guest.
#include <cstdio>
#include <memory>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/frontend/alert.h"
#include "game/frontend/data_objects.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/profile_screens.h"
#include "game/frontend/text_entry.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/profile_list.h"
#include "game/records/profile_sync.h"
#include "game/records/record_name.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"

namespace {

// Asks for a profile name until one is created or the player cancels, in which case the guest
// profile is loaded or made. Either way make_current swaps the global profile, and
// force_create_profile then copies its name into the options and rebuilds the profile list. The
// screen is saved once at the start and each pass redraws the welcome from that copy.
constexpr int NAME_SIZE = 32;

struct bitmap_deleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};

// Starts from the saved screen each time, so what the name entry left on swap_screen is wiped and
// the darkening is not applied twice.
void draw_welcome(BITMAP* saved)
{
    FONT* small = frontend_font(FONT_SMALL);
    FONT* menu_font = frontend_font(FONT_MENU);
    const int black = makecol(0, 0, 0);
    blit(saved, swap_screen, 0, 0, 0, 0, 640, 480);
    set_trans_blender(0, 0, 0, 158);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(swap_screen, 0, 0, 639, 479, black);
    solid_mode();
    if (BITMAP* panel = frontend_bitmap(OBJ_WELCOME_PANEL))
        draw_sprite(swap_screen, panel, 100, 120);
    if (menu_font)
        textout_ex(swap_screen, menu_font, "Welcome to Sky Hopper", 130, 127, -1, -1);
    if (small) {
        textout_ex(swap_screen, small, "Yo, wazup? In Sky Hopper, all your highscores", 130, 160, black, -1);
        textout_ex(swap_screen, small, "and progress will be stored in a personal profile.", 130, 175, black, -1);
        textout_ex(swap_screen, small, "AWESOME!", 130, 190, black, -1);
        textout_ex(swap_screen, small, "Please enter a name for your profile:", 130, 220, black, -1);
        textout_right_ex(swap_screen, small, "...and press enter.", 430, 260, black, -1);
    }
    rectfill(swap_screen, 129, 240, 430, 258, makecol(255, 255, 255));
    rect(swap_screen, 129, 240, 430, 258, makecol(80, 80, 80));
    blit_to_screen(swap_screen);
}

void make_current(PROFILE* p)
{
    // Without this test, passing the profile already in use would destroy the object that is about
    // to be kept.
    if (p != profile)
        destroy_profile(profile);
    profile = p;
}

// The guest goes on; a guest file that does not load is made anew.
void continue_as_guest()
{
    my_alert("Oh Well...", "You can create a profile later in the OPTIONS menu.", 0, 1);
    PROFILE* guest = load_profile("guest");
    if (!guest)
        guest = create_profile("guest", 1);
    // If neither loading nor creating worked, the profile in use stays as it was.
    if (guest)
        make_current(guest);
    syncOptionsFromProfile();
}

}  // namespace

int force_create_profile()
{
    std::unique_ptr<BITMAP, bitmap_deleter> saved(create_bitmap(640, 480));
    if (saved && screen)
        blit(screen, saved.get(), 0, 0, 0, 0, 640, 480);
    // Declared outside the loop, so a refused name is handed back to get_string instead of a blank
    // one.
    char name[NAME_SIZE] = "";
    // Without a saved screen or a swap screen nothing can be asked, and the function goes straight
    // to the list.
    while (saved && swap_screen) {
        checkMenuFocus();
        draw_welcome(saved.get());
        const int result = get_string(swap_screen, name, 300, NAME_SIZE, frontend_font(FONT_SMALL), 130, 240,
                                      makecol(0, 0, 0), -1);
        if (result == GET_STRING_LEAVE)
            continue;
        if (result == GET_STRING_CANCEL || closeButtonClicked) {
            continue_as_guest();
            break;
        }
        // An empty name asks again; going on as the guest takes a cancel or a closed window.
        if (!name[0])
            continue;
        replaceBadCharacters(name, '_');
        if (PROFILE* p = create_profile(name, 0)) {
            make_current(p);
            // "Welcome " plus 31 characters and "!" makes 40, which fits with its terminator.
            char title[64];
            std::snprintf(title, sizeof title, "Welcome %.31s!", name);
            my_alert(title, "Your profile has been created!", 0, 1);
            break;
        }
        my_alert("Ooops!", "That profile name is taken.", 0, 1);
    }
    // The profile can still be missing here when the loop did not run or the guest could not be
    // made.
    if (profile)
        copy_name_field(options.profile_name, sizeof options.profile_name, profile->name);
    return rebuild_profile_list(nullptr);
}
