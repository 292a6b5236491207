// The profile viewer: a sheet of paper with the profile's statistics pages,
// its rank badge and what the next rank asks for, sliding up over the
// screen until a key or fire.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_font.h"
#include "a4/a4_input.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/frontend/data_objects.h"
#include "game/frontend/dialog_wait.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/profile_screens.h"
#include "game/glue/port_game.h"
#include "game/records/profile.h"
#include "game/records/profile_stats.h"
#include "game/records/rank.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"

namespace {

constexpr int LINE = 10;
// The pages are set apart by a line of 61 dashes and an empty line; the
// sheet shows it as a ruled line of the same length.
constexpr const char* DASHES = "-------------------------------------------------------------";
constexpr int RULE_HEIGHT = 2 * LINE;
constexpr const char* KEY_HINT = "(press any key)";

struct bitmap_deleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

// Prints text line by line from (x, y); returns the height of its lines
// (a final line feed ends the last line, it starts no new one).
int print_lines(BITMAP* bmp, const FONT* f, const std::string& text, int x, int y, int colour)
{
    int lines = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            textout_ex(bmp, f, text.substr(start, end - start).c_str(), x, y + lines * LINE, colour, -1);
        ++lines;
        start = end + 1;
    }
    return lines * LINE;
}

void draw_rule(BITMAP* bmp, const FONT* f, int x, int y)
{
    const int mid = y + text_height(f) / 2;
    hline(bmp, x, mid, x + text_length(f, DASHES) - 1, makecol(120, 90, 60));
}

bool control_or_space_held()
{
    poll_control(&ctrl, 0);
    return is_any(&ctrl) || a4_key_state()[KEY_SPACE];
}

// The paper with everything written on it.
bitmap_ptr make_paper(const PROFILE* p)
{
    BITMAP* base = frontend_bitmap(OBJ_PAPER);
    const int w = (base ? base->w : 400) + 50, h = (base ? base->h : 400) + 50;
    bitmap_ptr paper(create_bitmap(w, h));
    if (!paper)
        return paper;
    clear_to_color(paper.get(), bitmap_mask_color(paper.get()));
    if (base)
        draw_sprite(paper.get(), base, 50, 0);
    if (FONT* menu_font = frontend_font(FONT_MENU))
        textprintf_ex(paper.get(), menu_font, 75, 10, -1, -1, "profile: %.*s", static_cast<int>(sizeof p->name),
                      p->name);

    if (FONT* stats = frontend_font(FONT_STATS)) {
        const int ink = makecol(30, 20, 10);
        const int general = print_lines(paper.get(), stats, profile_data_page_general(p, ""), 85, 45, ink);
        draw_rule(paper.get(), stats, 85, 45 + general);
        const int below = 45 + general + RULE_HEIGHT;
        const int basic = print_lines(paper.get(), stats, profile_data_page_basic(p), 85, below, ink);
        const int advanced = print_lines(paper.get(), stats, profile_data_page_advanced(p), 290, below, ink);
        draw_rule(paper.get(), stats, 85, below + std::max(basic, advanced));
        // What ends the viewer, at the sheet's foot under the rank badge.
        if (base)
            textout_ex(paper.get(), stats, KEY_HINT, 62, base->h - 20, makecol(110, 90, 70), -1);
    }

    if (BITMAP* badge = frontend_bitmap(OBJ_RANK_BADGE_FIRST + std::clamp(get_rank_id(p), 0, RANK_COUNT - 1)))
        draw_sprite(paper.get(), badge, 35, h - 140);
    char next[512];
    set_next_rank_message(next, sizeof next, p);
    if (std::strlen(next) > 1)
        if (FONT* stats = frontend_font(FONT_STATS))
            print_lines(paper.get(), stats, std::string("To reach next rank:") + next + "\n", 150, h - 120,
                        makecol(30, 20, 10));
    return paper;
}

void draw_frame(BITMAP* saved, BITMAP* paper, int y)
{
    blit(saved, swap_screen, 0, 0, 0, 0, 640, 480);
    set_trans_blender(0, 0, 0, std::clamp((500 - y) / 3, 0, 255));
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(swap_screen, 0, 0, 639, 479, makecol(0, 0, 0));
    solid_mode();
    draw_sprite(swap_screen, paper, 70, y);
}

}  // namespace

void view_profile(PROFILE* p)
{
    if (!p || !swap_screen)
        return;
    clear_keybuf();
    wait_while_held(control_or_space_held);
    clear_keybuf();
    bitmap_ptr saved(create_bitmap(640, 480));
    bitmap_ptr paper = make_paper(p);
    if (!saved || !paper)
        return;
    blit(screen, saved.get(), 0, 0, 0, 0, 640, 480);

    int y = 500;
    while (!closeButtonClicked) {
        cycle_count = 0;
        checkMenuFocus();
        draw_frame(saved.get(), paper.get(), y);
        y += static_cast<int>((15 - y) * 0.2);
        blit_to_screen(swap_screen);
        poll_control(&ctrl, 0);
        if (is_fire(&ctrl) || keypressed())
            break;
        port_wait_tick();
    }
    while (y <= 480 && !closeButtonClicked) {
        y += static_cast<int>((500 - y) * 0.2);
        draw_frame(saved.get(), paper.get(), y);
        blit_to_screen(swap_screen);
        port_wait_tick();
    }
    clear_keybuf();
}
