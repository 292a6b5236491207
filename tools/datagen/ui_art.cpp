#include "tools/datagen/ui_art.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_draw.h"
#include "tools/datagen/color.h"

namespace {

const std::string bold = "DejaVuSans-Bold.ttf";
const std::string mono_bold = "DejaVuSansMono-Bold.ttf";
const int ink_dark = rgb(24, 16, 48);
const int navy_top = rgb(48, 72, 168), navy_bottom = rgb(24, 34, 100), navy_border = rgb(110, 170, 255);
const int card_top = rgb(255, 251, 238), card_bottom = rgb(238, 228, 204);

text_style white_text(int outline = 2)
{
    text_style st;
    st.top = rgb(255, 255, 255);
    st.bottom = rgb(200, 230, 255);
    st.outline = ink_dark;
    st.outline_r = outline;
    return st;
}

void arrow_shape(shape& s, float cx, float cy, float size, bool up)
{
    float d = up ? -1.0f : 1.0f;
    shape_polygon(s, {cx - size, cy, cx, cy + d * size, cx + size, cy, cx + size * 0.45f, cy,
                      cx + size * 0.45f, cy - d * size, cx - size * 0.45f, cy - d * size, cx - size * 0.45f, cy});
}

struct key_line {
    const char* key;
    const char* label;
};

// A column of keys and what they do, 22 pixels apart, on the paper.
void key_hints(BITMAP* b, int x, int y, std::initializer_list<key_line> lines)
{
    for (const key_line& l : lines) {
        key_hint(b, x, y, l.key, l.label, rgb(70, 46, 30));
        y += 22;
    }
}

}  // namespace

bitmap_ptr make_scroll_hint(bool up)
{
    // The lower sign also tells how to leave the table.
    bitmap_ptr b = canvas(130, up ? 56 : 84);
    panel(b.get(), 0, 4, 129, 51, 12, rgb(255, 240, 200), rgb(240, 200, 140), rgb(200, 140, 70), rgb(70, 40, 20));
    if (!up) {
        panel(b.get(), 10, 56, 119, 81, 8, rgb(255, 240, 200), rgb(240, 200, 140), rgb(200, 140, 70), rgb(70, 40, 20));
        key_hint(b.get(), 22, 62, "ENTER", "back", rgb(100, 56, 24));
    }
    shape a = shape_new(130, 56);
    arrow_shape(a, 26, 28, 13, up);
    shape_paint(b.get(), a, ramp_of(up ? rgb(90, 200, 90) : rgb(240, 120, 60)), 0, 0, {1, 1, 1, false});
    text_style st;
    st.top = rgb(120, 70, 30);
    st.bottom = rgb(80, 40, 20);
    st.outline_r = 0;
    styled_text(b.get(), bold, 13, "SCROLL", 82, 14, st);
    styled_text(b.get(), bold, 13, up ? "UP" : "DOWN", 82, 31, st);
    return b;
}

bitmap_ptr make_button(bool yes, bool lit)
{
    bitmap_ptr b = canvas(100, 32);
    int base = yes ? rgb(60, 190, 90) : rgb(220, 70, 70);
    if (!lit) base = mix(base, rgb(120, 120, 140), 0.55f);
    panel(b.get(), 0, 0, 99, 31, 10, mix(base, 0xFFFFFF, lit ? 0.35f : 0.15f), scale(base, 0.8f), base,
          lit ? rgb(255, 250, 200) : ink_dark);
    text_style st = white_text(2);
    if (!lit) {
        st.top = rgb(220, 220, 230);
        st.bottom = rgb(170, 170, 185);
    }
    shape t = text_shape(bold, 17, yes ? "YES" : "NO");
    paint_styled(b.get(), t, 50 - t.w / 2, 16 - t.h / 2, st);
    if (lit) {
        // Sparkles at the corners say "this one".
        for (auto [x, y] : {std::pair{8, 6}, std::pair{91, 25}}) {
            putpixel(b.get(), x, y, 0xFFFFFF);
            putpixel(b.get(), x - 1, y, rgb(255, 250, 180));
            putpixel(b.get(), x + 1, y, rgb(255, 250, 180));
            putpixel(b.get(), x, y - 1, rgb(255, 250, 180));
            putpixel(b.get(), x, y + 1, rgb(255, 250, 180));
        }
    }
    return b;
}

bitmap_ptr make_clock_face()
{
    const int S = CLOCK_HAND, w = 56 + S, h = 36 + S;
    const float cx = 28 + S / 2.0f, cy = 18 + S / 2.0f;
    bitmap_ptr b = canvas(w, h);
    BITMAP* d = b.get();
    shape bells = shape_new(w, h), legs = shape_new(w, h), body = shape_new(w, h), dial = shape_new(w, h);
    // An alarm clock: two bells, little feet, a red body and a white dial.
    shape_circle(bells, cx - 22, cy - 26, 9);
    shape_circle(bells, cx + 22, cy - 26, 9);
    shape_capsule(bells, cx - 18, cy - 33, cx + 18, cy - 33, 1.5f, 1.5f);
    shape_paint(d, bells, ramp_of(rgb(250, 200, 60)), 0, 0, {1, 2, 1, false});
    shape_capsule(legs, cx - 16, cy + 20, cx - 22, cy + 33, 2.5f, 2.5f);
    shape_capsule(legs, cx + 16, cy + 20, cx + 22, cy + 33, 2.5f, 2.5f);
    shape_paint(d, legs, ramp_of(rgb(120, 110, 130)));
    shape_circle(body, cx, cy, 31);
    shape_paint(d, body, ramp_of(rgb(230, 60, 70)), 0, 0, {1, 2, 2, false});
    shape_circle(dial, cx, cy, 25);
    shape_paint(d, dial, {rgb(120, 30, 40), rgb(220, 220, 230), rgb(255, 255, 250), rgb(255, 255, 255), 0}, 0, 0,
                {1, 2, 0, false});
    // Ticks every five seconds of the thirty-second turn, larger at the quarters.
    for (int i = 0; i < 12; ++i) {
        float a = i * 3.14159265f / 6.0f;
        float r0 = i % 3 == 0 ? 17.0f : 20.0f;
        shape tick = shape_new(w, h);
        shape_capsule(tick, cx + r0 * std::sin(a), cy - r0 * std::cos(a), cx + 22.5f * std::sin(a),
                      cy - 22.5f * std::cos(a), i % 3 == 0 ? 1.4f : 0.8f, i % 3 == 0 ? 1.4f : 0.8f);
        shape_fill(d, tick, i == 0 ? rgb(230, 60, 70) : rgb(60, 50, 80));
    }
    return b;
}

bitmap_ptr make_clock_hand()
{
    const int S = CLOCK_HAND;
    const float c = S / 2.0f;
    bitmap_ptr b = canvas(S, S);
    shape hand = shape_new(S, S), hub = shape_new(S, S);
    // Points straight up at angle 0; the tail balances it below the hub.
    shape_polygon(hand, {c - 0.5f, 3, c + 1.0f, 3, c + 2.6f, c, c + 1.2f, c + 7, c - 0.7f, c + 7, c - 2.1f, c});
    shape_paint(b.get(), hand, ramp_of(rgb(40, 40, 70)), 0, 0, {1, 1, 1, false});
    shape_circle(hub, c, c, 3.2f);
    shape_paint(b.get(), hub, ramp_of(rgb(230, 60, 70)));
    return b;
}

bitmap_ptr make_combo_box()
{
    bitmap_ptr b = canvas(100, 60);
    panel(b.get(), 0, 0, 99, 59, 12, rgb(70, 40, 130), rgb(40, 20, 80), rgb(250, 190, 50), rgb(30, 10, 40));
    text_style st;
    st.top = rgb(255, 250, 200);
    st.bottom = rgb(250, 190, 50);
    st.outline = rgb(30, 10, 40);
    st.outline_r = 1;
    styled_text(b.get(), bold, 10, "COMBO", 50, 47, st, 1);
    return b;
}

bitmap_ptr make_combo_bar()
{
    bitmap_ptr b = canvas(16, 100, 0);
    for (int y = 0; y < 100; ++y) {
        float t = 1.0f - y / 99.0f;  // 0 at the bottom, 1 at the top
        int c = t < 0.5f ? mix(rgb(255, 60, 60), rgb(255, 220, 40), t * 2) : mix(rgb(255, 220, 40), rgb(80, 240, 90), (t - 0.5f) * 2);
        for (int x = 0; x < 16; ++x) {
            int p = c;
            if (x == 0 || x == 15) p = scale(c, 0.55f);
            else if (x == 1) p = scale(c, 0.8f);
            else if (x >= 3 && x <= 5) p = mix(c, 0xFFFFFF, 0.55f);
            else if (x >= 12) p = scale(c, 0.82f);
            if (y % 10 == 9) p = scale(p, 0.7f);
            putpixel(b.get(), x, y, p);
        }
    }
    return b;
}

bitmap_ptr make_combo_frame()
{
    const int w = 38, h = 132;
    bitmap_ptr b = canvas(w, h);
    shape tube = shape_new(w, h), hole = shape_new(w, h), star = shape_new(w, h);
    shape_round_rect(tube, 6, 10, 32, 126, 7);
    shape_paint(b.get(), tube, ramp_of(rgb(160, 170, 200)), 0, 0, {1, 2, 2, false});
    shape_rect(hole, 10, 18, 28, 120);
    shape_fill(b.get(), hole, rgb(30, 20, 50));
    for (int y = 19; y < 119; y += 10) hline(b.get(), 10, y + 9, 27, rgb(50, 40, 80));
    shape_star(star, 19, 10, 10, 4.5f);
    shape_paint(b.get(), star, ramp_of(rgb(255, 210, 50)), 0, 0, {1, 1, 1, false});
    return b;
}

bitmap_ptr make_parchment(int part)
{
    // The tables are written from x 40 on; the sheet reaches to w - 21, past
    // the longest title ("Quadruple Jump Sequence") in the menu font.
    const int w = 336;
    const int h = part == 1 ? 40 : (part == 2 ? 64 : 48);
    bitmap_ptr b = canvas(w, h);
    const int paper = rgb(248, 230, 184), edge = rgb(200, 160, 100), line = rgb(120, 80, 40);
    auto paper_at = [&](int x, int y) {
        float n = value_noise(static_cast<float>(x), static_cast<float>(y % 40), 6.0f, 31, 0, 40 / 6);
        int c = mix(paper, rgb(236, 208, 150), n * 0.6f);
        if (x < 30) c = mix(c, edge, (30 - x) / 60.0f);
        if (x >= w - 30) c = mix(c, edge, (x - (w - 31)) / 60.0f);
        return c;
    };
    // The sheet itself spans x 20..299; the rolls stick out on both sides.
    for (int y = 0; y < h; ++y)
        for (int x = 20; x < w - 20; ++x) {
            int c = paper_at(x, y);
            if (x == 20 || x == w - 21) c = line;
            putpixel(b.get(), x, y, c);
        }
    if (part != 1) {
        // A wooden roller with knobs.
        int ry = part == 2 ? 20 : h - 20;
        shape roll = shape_new(w, h), knob = shape_new(w, h);
        shape_round_rect(roll, 10, ry - 12, w - 10, ry + 12, 12);
        shape_paint(b.get(), roll, ramp_of(rgb(240, 220, 170)), 0, 0, {1, 3, 3, false});
        shape_round_rect(knob, 0, ry - 7, 14, ry + 7, 5);
        shape_round_rect(knob, w - 14, ry - 7, w, ry + 7, 5);
        shape_paint(b.get(), knob, ramp_of(rgb(170, 90, 40)), 0, 0, {1, 2, 1, false});
        // Only the paper below (top roll) or above (bottom roll) stays.
        if (part == 2)
            for (int y = 0; y < ry - 13; ++y) hline(b.get(), 0, y, w - 1, 0xFF00FF);
        else
            for (int y = ry + 13; y < h; ++y) hline(b.get(), 0, y, w - 1, 0xFF00FF);
    }
    return b;
}

bitmap_ptr make_place_mark()
{
    bitmap_ptr b = canvas(20, 22);
    shape ribbon = shape_new(20, 22), medal = shape_new(20, 22);
    shape_polygon(ribbon, {4, 12, 8, 12, 6, 21, 3, 18});
    shape_polygon(ribbon, {12, 12, 16, 12, 17, 18, 14, 21});
    shape_paint(b.get(), ribbon, ramp_of(rgb(220, 50, 70)), 0, 0, {1, 0, 0, false});
    shape_circle(medal, 10, 9.5f, 8.5f);
    shape_paint(b.get(), medal, ramp_of(rgb(250, 200, 60)), 0, 0, {1, 1, 1, false});
    shape inner = shape_new(20, 22);
    shape_circle(inner, 10, 9.5f, 6.0f);
    shape_fill(b.get(), inner, rgb(255, 236, 150));
    return b;
}

bitmap_ptr make_best_mark()
{
    bitmap_ptr b = canvas(22, 20);
    shape s = shape_new(22, 20);
    shape_star(s, 11, 10.5f, 10, 4.2f);
    shape_paint(b.get(), s, ramp_of(rgb(90, 200, 255)), 0, 0, {1, 1, 1, false});
    putpixel(b.get(), 11, 9, 0xFFFFFF);
    return b;
}

bitmap_ptr make_menu_panel()
{
    // 310 wide, to the screen's right edge: the start-floor tiles the
    // graphics options draw up to 298 pixels right of the panel stay inside.
    bitmap_ptr b = canvas(310, 196);
    panel(b.get(), 0, 0, 309, 195, 18, navy_top, navy_bottom, navy_border, ink_dark);
    // A row of rivets along the foot for a bit of arcade-cabinet hardware.
    for (int x = 24; x < 300; x += 43) {
        shape r = shape_new(310, 196);
        shape_circle(r, static_cast<float>(x), 188, 2.2f);
        shape_paint(b.get(), r, ramp_of(rgb(150, 180, 240)), 0, 0, {0, 1, 1, false});
    }
    return b;
}

bitmap_ptr make_menu_marker()
{
    // Taller than the arrow itself: the game puts the marker's top 3 pixels
    // above the text cell, and the arrow must sit level with the capitals.
    // 18 wide: drawn 3 pixels left of the text, it stays clear of the
    // panel's border.
    bitmap_ptr b = canvas(18, 32);
    shape s = shape_new(18, 32);
    shape_polygon(s, {1, 13, 9, 13, 9, 8, 17, 19, 9, 30, 9, 25, 1, 25});
    shape_paint(b.get(), s, ramp_of(rgb(255, 210, 40)), 0, 0, {1, 1, 1, false});
    return b;
}

bitmap_ptr make_profile_decoration()
{
    // A trophy, and below it the keys of the profile list.
    bitmap_ptr b = canvas(130, 204);
    shape cup = shape_new(110, 130), handles = shape_new(110, 130), base = shape_new(110, 130), star = shape_new(110, 130);
    shape_circle(handles, 22, 40, 14);
    shape_circle(handles, 22, 40, 9, false);
    shape_circle(handles, 88, 40, 14);
    shape_circle(handles, 88, 40, 9, false);
    shape_paint(b.get(), handles, ramp_of(rgb(250, 200, 50)), 0, 0, {1, 1, 1, false});
    shape_polygon(cup, {22, 16, 88, 16, 84, 50, 70, 72, 40, 72, 26, 50});
    shape_ellipse(cup, 55, 62, 18, 14);
    shape_rect(cup, 49, 70, 61, 94);
    shape_paint(b.get(), cup, ramp_of(rgb(250, 200, 50)), 0, 0, {1, 3, 2, false});
    shape_round_rect(base, 30, 94, 80, 104, 2);
    shape_round_rect(base, 24, 104, 86, 124, 3);
    shape_paint(b.get(), base, ramp_of(rgb(120, 70, 40)), 0, 0, {1, 2, 1, false});
    shape_star(star, 55, 38, 13, 5.5f);
    shape_paint(b.get(), star, ramp_of(rgb(255, 255, 200)), 0, 0, {1, 0, 0, false});
    shape plate = shape_new(110, 130);
    shape_rect(plate, 40, 108, 70, 120);
    shape_paint(b.get(), plate, ramp_of(rgb(240, 220, 150)), 0, 0, {1, 0, 0, false});
    key_hints(b.get(), 8, 140, {{"ENTER", "choose"}, {"DEL", "delete"}, {"ESC", "back"}});
    return b;
}

bitmap_ptr make_rank_badge(int rank)
{
    const int w = 92, h = 66;
    bitmap_ptr b = canvas(w, h);
    // Colours climb from grey through bronze, silver and gold to a royal purple for the star ranks.
    static const int colors[12] = {rgb(140, 140, 150), rgb(160, 110, 80),  rgb(190, 130, 80),  rgb(205, 140, 70),
                                   rgb(180, 190, 205), rgb(200, 210, 225), rgb(250, 200, 50),  rgb(150, 90, 230),
                                   rgb(140, 80, 230),  rgb(130, 70, 230),  rgb(120, 60, 225),  rgb(230, 60, 140)};
    int c = colors[std::clamp(rank, 0, 11)];
    shape shield = shape_new(w, h), wings = shape_new(w, h);
    if (rank >= 6) {
        // Wings from rank A on.
        for (int side : {-1, 1})
            for (int i = 0; i < 3; ++i) {
                float x = 46 + side * (26 + i * 6.0f);
                shape_ellipse(wings, x, 24 + i * 6.0f, 9, 4.5f);
            }
        shape_paint(b.get(), wings, ramp_of(rgb(240, 240, 255)), 0, 0, {1, 1, 1, false});
    }
    shape_polygon(shield, {22, 4, 70, 4, 70, 34, 46, 62, 22, 34});
    shape_round_rect(shield, 22, 2, 70, 30, 6);
    shape_paint(b.get(), shield, ramp_of(c), 0, 0, {2, 2, 2, false});
    shape inner = shape_new(w, h);
    shape_polygon(inner, {27, 8, 65, 8, 65, 33, 46, 55, 27, 33});
    shape_fill(b.get(), inner, scale(c, 0.75f));
    text_style st = white_text(2);
    if (rank == 0) {
        styled_text(b.get(), bold, 22, "-", 46, 20, st);
    } else if (rank <= 6) {
        static const char* letters[7] = {"", "F", "E", "D", "C", "B", "A"};
        shape t = text_shape(bold, 28, letters[rank]);
        paint_styled(b.get(), t, 46 - t.w / 2, 30 - t.h / 2, st);
    } else {
        int stars = rank - 6;
        for (int i = 0; i < stars; ++i) {
            shape s = shape_new(w, h);
            // Stars in a small arc.
            float span = stars == 1 ? 0.0f : 28.0f;
            float x = 46 - span / 2 + (stars == 1 ? 0.0f : span * i / (stars - 1));
            float y = 28 - (stars > 2 ? 5.0f * std::sin(3.14159f * i / (stars - 1)) : 0.0f);
            float r = stars <= 2 ? 10.0f : (stars == 3 ? 8.0f : 6.5f);
            shape_star(s, x, y, r, r * 0.45f);
            shape_paint(b.get(), s, ramp_of(rgb(255, 220, 60)), 0, 0, {1, 1, 1, false});
        }
    }
    return b;
}

bitmap_ptr make_paper()
{
    // 440 high: the profile viewer writes what the next rank asks for 70
    // pixels above the sheet's foot, and a veteran's pages (23 lines on the
    // advanced one) end above it only on a sheet this high.
    const int w = 440, h = 440;
    bitmap_ptr b = canvas(w, h);
    shape sheet = shape_new(w, h);
    shape_round_rect(sheet, 2, 2, w - 6, h - 6, 6);
    // Drop shadow, then the sheet.
    shape_fill(b.get(), sheet, rgb(60, 40, 60), 4, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!shape_at(sheet, x, y)) continue;
            float n = value_noise(static_cast<float>(x), static_cast<float>(y), 9.0f, 17);
            int c = mix(rgb(255, 248, 226), rgb(244, 230, 196), n);
            // No ruling: the screens on this sheet write at line pitches of
            // their own (10 and 14 pixels), and the save dialog stretches it.
            if (!shape_at(sheet, x - 2, y) || !shape_at(sheet, x, y - 2) || !shape_at(sheet, x + 2, y) ||
                !shape_at(sheet, x, y + 2))
                c = rgb(150, 110, 70);
            putpixel(b.get(), x, y, c);
        }
    return b;
}

// The dialogs write their texts in black and dark grey: light panels. The
// after-game and welcome panel also holds the menu's white letters: a light
// sky blue, on which both read.
bitmap_ptr make_after_game_panel()
{
    bitmap_ptr b = canvas(360, 180);
    panel(b.get(), 0, 0, 359, 179, 20, rgb(196, 226, 255), rgb(140, 190, 245), rgb(60, 110, 210), ink_dark);
    return b;
}

bitmap_ptr make_message_panel()
{
    bitmap_ptr b = canvas(434, 126);
    panel(b.get(), 0, 0, 433, 125, 16, card_top, card_bottom, rgb(240, 170, 60), ink_dark);
    return b;
}

bitmap_ptr make_browser_decoration()
{
    const int w = 80, h = 220;
    bitmap_ptr b = canvas(w, h);
    // A strip of film (each frame shows a bit of sky and a floor), and below
    // it the keys of the browser.
    shape strip = shape_new(w, h);
    shape_rect(strip, 10, 2, 70, 120);
    shape_paint(b.get(), strip, ramp_of(rgb(50, 44, 60)), 0, 0, {1, 1, 1, false});
    for (int y = 8; y < 116; y += 12) {
        rectfill(b.get(), 13, y, 17, y + 5, rgb(230, 230, 240));
        rectfill(b.get(), 63, y, 67, y + 5, rgb(230, 230, 240));
    }
    for (int i = 0; i < 2; ++i) {
        int y0 = 10 + i * 54;
        gradient_rect(b.get(), 22, y0, 58, y0 + 46, rgb(80, 160, 250), rgb(190, 230, 255));
        int fx = 26 + (i * 7) % 14;
        rectfill(b.get(), fx, y0 + 32 - i * 3, fx + 20, y0 + 35 - i * 3, rgb(180, 120, 60));
        hline(b.get(), fx, y0 + 32 - i * 3, fx + 20, rgb(240, 200, 140));
        rect(b.get(), 22, y0, 58, y0 + 46, rgb(20, 16, 30));
    }
    key_hints(b.get(), 0, 130, {{"ENTER", "watch"}, {"DEL", "delete"}, {"F1", "folder"}, {"ESC", "back"}});
    return b;
}

namespace {

// One cell of the sort legend (34 x 12): the order's name whose first
// letter, the key that picks it, is a little key cap; lit: the order in use.
void sort_cell(BITMAP* b, int x, int y, int which, bool lit)
{
    // 0 combo, 1 floor, 2 name, 3 score.
    static const char* const labels[4] = {"ombo", "loor", "ame", "core"};
    static const char* const keys[4] = {"C", "F", "N", "S"};
    if (lit) {
        shape s = shape_new(34, 12);
        shape_round_rect(s, 0, 0, 34, 12, 3);
        shape_fill(b, s, rgb(255, 210, 60), x, y);
    }
    shape cap = shape_new(9, 10);
    shape_round_rect(cap, 0, 0, 9, 10, 2);
    shape_fill(b, cap, lit ? rgb(40, 20, 10) : rgb(236, 234, 242), x + 1, y + 1);
    plain_text(b, bold, 8, keys[which], x + 2, y + 1, lit ? rgb(255, 230, 120) : rgb(30, 26, 44), true);
    plain_text(b, "DejaVuSansCondensed-Bold.ttf", 9, labels[which], x + 11, y, lit ? rgb(40, 20, 10) : rgb(200, 190, 240),
               true);
}

}  // namespace

bitmap_ptr make_sort_legend()
{
    // The cells sit where the game draws the markers: (10, 14), (44, 14),
    // (10, 26), (44, 26).
    bitmap_ptr b = canvas(88, 43);
    panel(b.get(), 0, 0, 87, 42, 5, rgb(70, 60, 120), rgb(40, 34, 80), rgb(150, 140, 220), ink_dark);
    plain_text(b.get(), "DejaVuSansCondensed-Bold.ttf", 9, "SORT BY", 25, 2, rgb(255, 230, 120), true);
    static const int which[4] = {2, 3, 1, 0};
    static const int xs[4] = {10, 44, 10, 44}, ys[4] = {14, 14, 26, 26};
    for (int i = 0; i < 4; ++i) sort_cell(b.get(), xs[i], ys[i], which[i], false);
    return b;
}

bitmap_ptr make_sort_marker(int which)
{
    // 0 combo, 1 floor, 2 name, 3 score: the cells of the legend, lit up.
    bitmap_ptr b = canvas(34, 12);
    sort_cell(b.get(), 0, 0, which, true);
    return b;
}

bitmap_ptr make_particle(int frame)
{
    const int size = 8 + (frame % 3) * 2;
    bitmap_ptr b = canvas(size, size);
    static const int colors[8] = {rgb(255, 240, 90),  rgb(255, 255, 255), rgb(120, 220, 255), rgb(255, 140, 200),
                                  rgb(255, 190, 60),  rgb(150, 255, 140), rgb(200, 160, 255), rgb(255, 255, 180)};
    int c = colors[frame];
    float m = size / 2.0f;
    shape s = shape_new(size, size);
    switch (frame % 4) {
    case 0:  // four-pointed sparkle
        shape_polygon(s, {m, 0, m + 1.2f, m - 1.2f, float(size), m, m + 1.2f, m + 1.2f, m, float(size), m - 1.2f,
                          m + 1.2f, 0, m, m - 1.2f, m - 1.2f});
        break;
    case 1:  // star
        shape_star(s, m, m + 0.3f, m, m * 0.45f, frame * 0.3f);
        break;
    case 2:  // plus
        shape_rect(s, m - 1, 1, m + 1, size - 1);
        shape_rect(s, 1, m - 1, size - 1, m + 1);
        break;
    default:  // round glint
        shape_circle(s, m, m, m - 1.0f);
        break;
    }
    ramp r = ramp_of(c);
    r.outline = scale(c, 0.45f);
    shape_paint(b.get(), s, r, 0, 0, {0, 0, 1, false});
    putpixel(b.get(), size / 2, size / 2, 0xFFFFFF);
    return b;
}

bitmap_ptr make_replay_box()
{
    bitmap_ptr b = canvas(140, 40);
    panel(b.get(), 0, 0, 139, 39, 6, rgb(60, 60, 80), rgb(30, 30, 44), rgb(140, 140, 170), ink_dark);
    // The ticker window and the progress track.
    rectfill(b.get(), 8, 12, 92, 25, rgb(16, 24, 20));
    rect(b.get(), 7, 11, 93, 26, rgb(90, 90, 110));
    hline(b.get(), 10, 29, 126, rgb(20, 20, 30));
    hline(b.get(), 10, 30, 126, rgb(100, 100, 130));
    // Sockets for the three lamps.
    for (int x : {96, 106, 116}) {
        shape s = shape_new(140, 40);
        shape_circle(s, x + 4.5f, 9, 5.0f);
        shape_fill(b.get(), s, rgb(20, 20, 28));
    }
    return b;
}

bitmap_ptr make_lamp(int which)
{
    bitmap_ptr b = canvas(8, 8);
    int c = which == 2 ? rgb(255, 150, 40) : rgb(80, 240, 90);
    shape s = shape_new(8, 8);
    shape_circle(s, 4, 4, 3.9f);
    shape_fill(b.get(), s, scale(c, 0.55f));
    shape in = shape_new(8, 8);
    shape_circle(in, 4, 4, 3.0f);
    shape_fill(b.get(), in, c);
    // A tiny arrow or dot says which control it shows.
    if (which == 0) { putpixel(b.get(), 2, 4, 0xFFFFFF); putpixel(b.get(), 3, 3, 0xFFFFFF); putpixel(b.get(), 3, 5, 0xFFFFFF); putpixel(b.get(), 4, 4, 0xFFFFFF); putpixel(b.get(), 5, 4, 0xFFFFFF); }
    else if (which == 1) { putpixel(b.get(), 5, 4, 0xFFFFFF); putpixel(b.get(), 4, 3, 0xFFFFFF); putpixel(b.get(), 4, 5, 0xFFFFFF); putpixel(b.get(), 3, 4, 0xFFFFFF); putpixel(b.get(), 2, 4, 0xFFFFFF); }
    else { putpixel(b.get(), 4, 2, 0xFFFFFF); putpixel(b.get(), 3, 3, 0xFFFFFF); putpixel(b.get(), 5, 3, 0xFFFFFF); putpixel(b.get(), 4, 3, 0xFFFFFF); putpixel(b.get(), 4, 4, 0xFFFFFF); putpixel(b.get(), 4, 5, 0xFFFFFF); }
    return b;
}

bitmap_ptr make_placeholder()
{
    return canvas(1, 1);
}
