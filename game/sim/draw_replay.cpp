// What a watched replay adds to the game picture: the blinking "REPLAY",
// the settings of a custom game, the box with the control lamps, the name
// ticker and the progress line.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "a4/a4_bitmap.h"
#include "a4/a4_draw.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/records/replay.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/draw_labels.h"
#include "game/sim/draw_objects.h"
#include "game/sim/play.h"
#include "game/sim/player.h"

namespace {

// A right-aligned line with a black shadow one pixel right and down; the
// white copy ends at x = 630.
void shadowed_right(BITMAP* bmp, const FONT* f, const char* text, int y)
{
    textout_right_ex(bmp, f, text, 631, y + 1, draw_colour(bmp, 0, 0, 0), -1);
    textout_right_ex(bmp, f, text, 630, y, draw_colour(bmp, 255, 255, 255), -1);
}

void draw_settings(BITMAP* bmp, const FONT* f)
{
    // Settings read from a replay file index the label tables; an unknown
    // value shows no line rather than whatever lies past a table.
    char line[64];
    if (const char* l = label_of(floor_size_labels, demo->floor_size)) {
        std::snprintf(line, sizeof line, "%s Floors", l);
        shadowed_right(bmp, f, line, 15);
    }
    if (const char* l = label_of(scroll_speed_labels, demo->start_speed)) {
        std::snprintf(line, sizeof line, "%s Speed", l);
        shadowed_right(bmp, f, line, 25);
    }
    if (const char* l = label_of(gravity_labels, demo->gravity))
        shadowed_right(bmp, f, l, 35);
}

void draw_lamps(BITMAP* bmp, int B, int T)
{
    const player_t* p = cur_player();
    if (!p || p->dead)
        return;
    struct lamp {
        uint8_t bit;
        int index, dx;
    };
    for (lamp l : {lamp{CONTROL_LEFT, OBJ_LAMP_LEFT, 97}, lamp{CONTROL_FIRE, OBJ_LAMP_JUMP, 107},
                   lamp{CONTROL_RIGHT, OBJ_LAMP_RIGHT, 117}})
        if (ctrl.flags & l.bit)
            if (BITMAP* s = draw_bitmap(l.index))
                draw_sprite(bmp, s, B + l.dx, T + 5);
}

void draw_ticker(BITMAP* bmp, const FONT* f, int B, int T)
{
    // The file's name and comment fields need not end in a terminator.
    char name[sizeof demo->name + 1], comment[sizeof demo->comment + 1], whole[sizeof name + sizeof comment + 3];
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof demo->name), demo->name);
    std::snprintf(comment, sizeof comment, "%.*s", static_cast<int>(sizeof demo->comment), demo->comment);
    const bool has_comment = comment[0] != '\0';
    std::snprintf(whole, sizeof whole, "%s%s%s", name, has_comment ? " - " : "", comment);

    const int name_len = text_length(f, name);
    const int x = B + 12 - scroll_count / 2;
    const int light = draw_colour(bmp, 200, 200, 210);
    set_clip_rect(bmp, B + 10, 0, 623, 479);
    textout_ex(bmp, f, name, x, T + 14, draw_colour(bmp, 150, 150, 160), -1);
    textout_ex(bmp, f, name, x + 1, T + 14, light, -1);
    if (has_comment) {
        textout_ex(bmp, f, " - ", B + 12 + name_len - scroll_count / 2, T + 14, light, -1);
        textout_ex(bmp, f, comment, B + 30 + name_len - scroll_count / 2, T + 14, light, -1);
    }
    set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);

    // A name alone fits the box; with a comment the text runs past and
    // comes in again from the right.
    if (!has_comment)
        return;
    if (scroll_delay > 0) {
        --scroll_delay;
    } else {
        ++scroll_count;
        if (scroll_count / 2 > text_length(f, whole))
            scroll_count = -250;
    }
}

void draw_progress(BITMAP* bmp, int B, int T)
{
    // A replay with no entries has nothing to show progress through; 64 bits
    // keep a long replay's position times 117 from overflowing.
    const int64_t entries = std::max<int64_t>(demo->num_entries, 1);
    const int64_t p = std::clamp<int64_t>(int64_t{rec_pos} * 117 / entries, 0, 116);
    rect(bmp, B + 10, T + 30, B + 10 + static_cast<int>(p), T + 29, draw_colour(bmp, 50, 200, 50));
}

}  // namespace

void draw_replay_overlay(BITMAP* bmp)
{
    const FONT* f = draw_font(OBJ_FONT_SMALL);
    if (frame_count & 8) {
        const int len = text_length(f, "REPLAY");
        textout_ex(bmp, f, "REPLAY", 631 - len, 5, draw_colour(bmp, 0, 0, 0), -1);
        textout_ex(bmp, f, "REPLAY", 630 - len, 4, draw_colour(bmp, 255, 255, 255), -1);
    }
    if (is_playing_custom_game)
        draw_settings(bmp, f);

    BITMAP* box = draw_bitmap(OBJ_REPLAY_BOX);
    const int B = 635 - (box ? box->w : 0);
    const int T = 475 - (box ? box->h : 0);
    if (box)
        draw_sprite(bmp, box, B, T);
    draw_lamps(bmp, B, T);
    draw_ticker(bmp, f, B, T);
    draw_progress(bmp, B, T);
}
