// The title screen behind the main menu and its sub-menus: background,
// the hero bobbing and rocking with his shadow, the greeting line, the
// version and the welcome line.
#include <cstdio>

#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_datafile.h"
#include "a4/a4_draw.h"
#include "a4/a4_fixed.h"
#include "a4/a4_input.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "config/skyhop_version.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/screenshot.h"
#include "game/frontend/scroller.h"
#include "game/frontend/window_state.h"
#include "game/glue/port_game.h"
#include "game/records/profile.h"
#include "game/records/rank.h"
#include "game/sim/draw.h"
#include "game/sim/rand.h"

namespace {

// Objects of the main datafile.
constexpr int OBJ_BACKGROUND = 126;
constexpr int OBJ_PANEL = 71;
constexpr int OBJ_TITLE = 125;
constexpr int OBJ_SHADOW = 61;
constexpr int OBJ_HERO = 58;  // and the two faces after it
constexpr int OBJ_SMALL_FONT = 54;

unsigned count = 0;  // wraps after years of frames, harmlessly
int face = 0;

BITMAP* bitmap_object(int index) { return static_cast<BITMAP*>(data[index].dat); }

// The cosine table over any count: the index wraps into the table, also
// below zero on the first frames.
fixed cos_at(long long index) { return _cos_tbl[static_cast<unsigned long long>(index) & 511]; }

void draw_hero()
{
    const long long c = count;
    // 16.16 to the nearest whole pixel.
    const int y1 = static_cast<int>((10LL * cos_at(10 * c - 128) + 0x8000) >> 16);
    const fixed a = 5 * cos_at(6 * c - 128);
    if (BITMAP* shadow = create_bitmap(640, 320)) {
        clear_to_color(shadow, makecol(255, 0, 255));
        rotate_sprite(shadow, bitmap_object(OBJ_SHADOW), 402, y1 + 16, a);
        set_trans_blender(0, 0, 0, 110);
        draw_trans_sprite(swap_screen, shadow, 0, 0);
        destroy_bitmap(shadow);
    }
    rotate_sprite(swap_screen, bitmap_object(OBJ_HERO + face), 400, y1 + 12, a);
}

void draw_greeting()
{
    scroll_scroller(&greeting_scroller, -1);
    set_trans_blender(0, 0, 0, 110);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    for (int i = 0; i < 3; ++i)
        rectfill(swap_screen, 0, 462 + i, 639, 479, makecol(0, 0, 0));
    solid_mode();
    draw_scroller(&greeting_scroller, swap_screen, 1, 462, makecol(150, 150, 150));
    if (!draw_scroller(&greeting_scroller, swap_screen, 0, 462, makecol(200, 200, 200)))
        restart_scroller(&greeting_scroller);
}

void welcome_text(char* out, size_t size)
{
    if (!profile || port_stricmp(profile->name, "guest") == 0) {
        std::snprintf(out, size, "Welcome to Sky Hopper! Start a profile in the profile menu.");
        return;
    }
    const char* rank = get_rank(profile);
    if (get_rank_id(profile) != 0)
        std::snprintf(out, size, "Welcome, %s! Your rank is %s.", profile->name, rank ? rank : "");
    else
        std::snprintf(out, size, "Welcome, %s! ", profile->name);
}

void draw_texts()
{
    FONT* small = static_cast<FONT*>(data[OBJ_SMALL_FONT].dat);
    draw_greeting();
    textprintf_ex(swap_screen, small, 5, 3, makecol(100, 21, 20), -1, "v%s %s", SKYHOP_VERSION, "");
    textprintf_ex(swap_screen, small, 4, 2, makecol(162, 90, 51), -1, "v%s %s", SKYHOP_VERSION, "");
    char welcome[160];
    welcome_text(welcome, sizeof welcome);
    textout_right_ex(swap_screen, small, welcome, 638, 3, makecol(50, 50, 50), -1);
    textout_right_ex(swap_screen, small, welcome, 637, 3, makecol(50, 50, 50), -1);
    textout_right_ex(swap_screen, small, welcome, 637, 2, makecol(200, 200, 200), -1);
    textout_right_ex(swap_screen, small, welcome, 636, 2, makecol(255, 255, 255), -1);
}

}  // namespace

void main_menu_callback()
{
    ++count;
    if (new_rand() % 198 == 1 && ++face >= 3)
        face = 0;
    // The screenshot waits for the key's release itself (or a close request).
    if (screenshot_key_held() && swap_screen)
        take_screenshot(swap_screen);
    testWindowResolution();

    if (data && swap_screen) {
        blit(bitmap_object(OBJ_BACKGROUND), swap_screen, 0, 0, 0, 0, 640, 480);
        draw_sprite(swap_screen, bitmap_object(OBJ_PANEL), 330, 280);
        draw_sprite(swap_screen, bitmap_object(OBJ_TITLE), 0, 0);
        draw_hero();
        draw_texts();
    }
    apply_menu_values();
}
