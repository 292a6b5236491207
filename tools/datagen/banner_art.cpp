/*
 * Composes the game's finished banners and full-screen pictures from shapes, styled text and
 * sprites made elsewhere. Each make_ function creates its own canvas, paints it from back to front
 * and hands ownership to the caller, so the order of the calls inside is the layering. Canvases
 * start in the mask colour, which stays transparent where nothing is painted; the loader logo
 * starts white instead. Bouncing words go through wavy_text, which places letters one by one,
 * while straight lines use styled_text or plain_text. Positions are fixed pixel values tuned to
 * each canvas, so changing a size or a text means checking its neighbours.
 */
#include "tools/datagen/banner_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_draw.h"
#include "tools/datagen/character_art.h"
#include "tools/datagen/color.h"
#include "tools/datagen/themes.h"
#include "tools/datagen/tower_art.h"
#include "tools/datagen/ui_art.h"

namespace {

const std::string bold = "DejaVuSans-Bold.ttf";
const std::string cond = "DejaVuSansCondensed-Bold.ttf";
const int ink = rgb(24, 12, 40);

// Colours every pixel by its angle around the centre. Stretching dy by 1.6 flattens the disc into
// an ellipse r wide and r / 1.6 high to each side.
void sunburst(BITMAP* b, float cx, float cy, float r, int rays, int c1, int c2, float rot = 0)
{
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            float dx = x - cx, dy = (y - cy) * 1.6f;
            float d = std::hypot(dx, dy);
            if (d > r) continue;
            float a = std::atan2(dy, dx) + rot;
            // A full turn holds rays * 2 segments, so 12 rays make 24 of 15 degrees each. The even
            // count keeps the two colours alternating across the seam where atan2 jumps from pi to
            // -pi.
            int seg = static_cast<int>(std::floor((a + 3.14159265f) / (2 * 3.14159265f) * rays * 2));
            int c = seg % 2 ? c1 : c2;
            if (d > r - 2) c = scale(c, 0.7f);
            putpixel(b, x, y, c);
        }
}

void sparkle(BITMAP* b, int x, int y, int size, int c)
{
    // The mask is as large as the bitmap, so the star's coordinates are the bitmap's own and it is
    // painted at 0, 0.
    shape s = shape_new(b->w, b->h);
    float fx = static_cast<float>(x), fy = static_cast<float>(y), r = static_cast<float>(size), q = r * 0.22f;
    // Four tips at distance r alternate with four notches at 0.22 r on both axes; size 10 puts the
    // notches 2.2 pixels out, which gives the thin, pinched rays.
    shape_polygon(s, {fx, fy - r, fx + q, fy - q, fx + r, fy, fx + q, fy + q, fx, fy + r, fx - q, fy + q, fx - r, fy,
                      fx - q, fy - q});
    ramp rr = ramp_of(c);
    shape_paint(b, s, rr, 0, 0, {1, 0, 1, false});
}

// Letters rise and fall along the line, like a bouncing arcade banner.
void wavy_text(BITMAP* b, const std::string& face, int size, const std::string& text, int cx, int cy,
               const text_style& st, float amp, int tracking)
{
    // The first pass rasterises and measures, since the start depends on the total width; the
    // second paints. Spaces get a shape too, so that letters[i] matches text[i], but advance by
    // size / 3 because their 1 x 1 shape has no useful width. Both passes must use the same
    // advance or the line drifts off centre.
    std::vector<shape> letters;
    int total = 0;
    for (char c : text) {
        letters.push_back(text_shape(face, size, std::string(1, c)));
        total += (c == ' ' ? size / 3 : letters.back().w) + tracking;
    }
    // No gap follows the last letter.
    total -= tracking;
    int x = cx - total / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const shape& s = letters[i];
        // One full sine period spans the line, so the first and last letters stay level. In "HURRY
        // UP!" with amp 3, letter 2 gets sin(pi / 2) and sits 3 pixels lower, letter 6 sits 3
        // higher. The max avoids dividing by zero for a single letter.
        float wave = amp * std::sin(static_cast<float>(i) / std::max<size_t>(1, text.size() - 1) * 3.14159265f * 2.0f);
        // Each letter is centred on cy by its own ink height, not set on a common baseline. That
        // suits capitals; a full stop would float at mid height. A letter is finished before the
        // next one starts, so where they touch, the later outline lies on top.
        if (text[i] != ' ') paint_styled(b, s, x, cy - s.h / 2 + static_cast<int>(std::lround(wave)), st);
        x += (text[i] == ' ' ? size / 3 : s.w) + tracking;
    }
}

}  // namespace

bitmap_ptr make_results_header(bool qualified)
{
    const int w = 520, h = 110;
    bitmap_ptr b = canvas(w, h);
    // A ribbon with folded ends behind the words.
    shape ends = shape_new(w, h), band = shape_new(w, h);
    int rc = qualified ? rgb(240, 60, 90) : rgb(90, 100, 150);
    // The notch at x = 30 gives the ribbon its swallowtail. The ends reach in to x = 70 while the
    // band starts at 50, so the band, painted later, hides the joint. Their darker shade and lower
    // position make them look folded behind.
    shape_polygon(ends, {10, 46, 70, 46, 70, 96, 10, 96, 30, 71});
    shape_polygon(ends, {w - 10.0f, 46, w - 70.0f, 46, w - 70.0f, 96, w - 10.0f, 96, w - 30.0f, 71});
    shape_paint(b.get(), ends, ramp_of(scale(rc, 0.75f)), 0, 0, {2, 2, 1, false});
    shape_round_rect(band, 50, 36, w - 50, 88, 4);
    shape_paint(b.get(), band, ramp_of(rc), 0, 0, {2, 3, 2, false});
    text_style st;
    st.outline = ink;
    st.outline_r = 3;
    st.shadow = rgb(10, 6, 20);
    st.shadow_dx = 3;
    st.shadow_dy = 4;
    st.highlight = rgb(255, 255, 255);
    if (qualified) {
        st.top = rgb(255, 255, 200);
        st.bottom = rgb(255, 170, 30);
        // The words are centred above the ribbon's middle row, 62, so they stand out over its
        // upper edge.
        wavy_text(b.get(), bold, 46, "NEW HIGH SCORE!", w / 2, 50, st, 6, 1);
        for (auto [x, y, s] : {std::tuple{24, 18, 9}, std::tuple{w - 28, 22, 11}, std::tuple{120, 100, 6},
                               std::tuple{w - 110, 102, 7}})
            sparkle(b.get(), x, y, s, rgb(255, 240, 120));
    } else {
        st.top = rgb(230, 240, 255);
        st.bottom = rgb(120, 150, 230);
        wavy_text(b.get(), bold, 52, "GAME OVER", w / 2, 52, st, 4, 3);
    }
    return b;
}

bitmap_ptr make_hurry_up()
{
    const int w = 380, h = 92;
    bitmap_ptr b = canvas(w, h);
    // Warning stripes behind the words.
    shape band = shape_new(w, h);
    shape_round_rect(band, 4, 14, w - 4, h - 14, 10);
    // Pixels with the same x + y share a stripe, which makes the stripes diagonal and 12 pixels
    // wide along a row. A sum of 30 gives 2, even and dark; 40 gives 3, odd and yellow.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shape_at(band, x, y)) putpixel(b.get(), x, y, ((x + y) / 12) % 2 ? rgb(250, 200, 30) : rgb(40, 30, 40));
    shape ring = shape_new(w, h);
    shape_round_rect(ring, 0, 10, w, h - 10, 13);
    // Clearing with the same bounds and radius as the striped band leaves a frame that meets it
    // without a gap. Change both together.
    shape_round_rect(ring, 4, 14, w - 4, h - 14, 10, false);
    shape_fill(b.get(), ring, ink);
    text_style st;
    st.top = rgb(255, 250, 220);
    st.bottom = rgb(255, 60, 40);
    st.outline = ink;
    st.outline_r = 4;
    st.highlight = rgb(255, 255, 255);
    st.shadow = rgb(10, 6, 20);
    st.shadow_dx = 2;
    st.shadow_dy = 3;
    wavy_text(b.get(), bold, 50, "HURRY UP!", w / 2, h / 2, st, 3, 2);
    return b;
}

// level indexes the three tables of ten directly, so it has to be 0 to 9.
bitmap_ptr make_reward(int level)
{
    static const char* words[10] = {"NICE!",    "GOOD!",      "GREAT!",     "SUPER!",        "WOW!",
                                    "AMAZING!", "FANTASTIC!", "INCREDIBLE!", "UNBELIEVABLE!", "LEGENDARY!"};
    static const int tops[10] = {rgb(230, 255, 230), rgb(220, 255, 255), rgb(255, 255, 220), rgb(255, 240, 255),
                                 rgb(255, 255, 200), rgb(255, 255, 255), rgb(255, 250, 200), rgb(255, 255, 255),
                                 rgb(255, 255, 230), rgb(255, 255, 255)};
    static const int bottoms[10] = {rgb(90, 210, 90),  rgb(60, 190, 240), rgb(250, 200, 40), rgb(240, 90, 200),
                                    rgb(255, 140, 30), rgb(250, 70, 70),  rgb(180, 80, 250), rgb(40, 220, 200),
                                    rgb(255, 60, 120), rgb(255, 190, 20)};
    const int w = 400, h = 100;
    bitmap_ptr b = canvas(w, h);
    // Higher levels get a burst behind the word, then sparkles, then both.
    if (level >= 4) {
        int c1 = mix(bottoms[level], 0xFFFFFF, 0.55f), c2 = mix(bottoms[level], 0xFFFFFF, 0.25f);
        // The radius grows from 146 at level 4 and is capped at 190 on level 9, inside the half
        // width of 200. Vertically even 146 / 1.6 = 91 exceeds the half height of 50, so the
        // canvas cuts the burst off at top and bottom.
        sunburst(b.get(), w / 2.0f, h / 2.0f, std::min(190.0f, 110.0f + level * 9.0f), 8 + level, c1, c2,
                 level * 0.2f);
    }
    text_style st;
    st.top = tops[level];
    st.bottom = bottoms[level];
    st.outline = ink;
    st.outline_r = level >= 6 ? 4 : 3;
    st.highlight = rgb(255, 255, 255);
    st.shadow = rgb(10, 6, 20);
    st.shadow_dx = 2;
    st.shadow_dy = 3;
    int size = std::min(64, 40 + level * 3);
    std::string word = words[level];
    const std::string& face = word.size() > 9 ? cond : bold;
    // Words of 10 characters or more are the ones for levels 6 to 9. They take the condensed face
    // at 48, so the largest lettering is level 5's at 55. A new word has to fit the 400 pixels
    // under the same rule.
    if (word.size() > 9) size = std::min(size, 48);
    wavy_text(b.get(), face, size, word, w / 2, h / 2, st, level >= 2 ? 3.0f + level * 0.6f : 0.0f, 1);
    // Sparkles start at level 2, so levels 2 and 3 have them without a burst and from level 4 on
    // both appear. There is one per level.
    if (level >= 2) {
        int n = level;
        for (int i = 0; i < n; ++i) {
            int x = static_cast<int>(20 + hash01(i, level, 9) * (w - 40));
            // The last argument of hash01 separates the draws for x, side, offset and size. While
            // those lie within 0 to 1, y falls in 8 to 22 or 78 to 92, which keeps the sparkles
            // away from the middle of the word.
            int y = static_cast<int>(hash01(i, level, 10) < 0.5f ? 8 + hash01(i, level, 11) * 14 : h - 22 + hash01(i, level, 11) * 14);
            sparkle(b.get(), x, y, 4 + static_cast<int>(hash01(i, level, 12) * 5), rgb(255, 250, 160));
        }
    }
    return b;
}

bitmap_ptr make_title_logo()
{
    const int w = 400, h = 250;
    bitmap_ptr b = canvas(w, h);
    // A cloud carries the name.
    shape cloud = shape_new(w, h);
    // The ellipse and circles merge into a single shape before painting, so shading and outline
    // follow the whole cloud and no inner edges show.
    shape_ellipse(cloud, 200, 150, 180, 62);
    for (auto [x, y, r] : {std::tuple{70.0f, 130.0f, 52.0f}, std::tuple{150.0f, 100.0f, 66.0f},
                           std::tuple{250.0f, 96.0f, 70.0f}, std::tuple{330.0f, 128.0f, 56.0f},
                           std::tuple{110.0f, 180.0f, 44.0f}, std::tuple{290.0f, 182.0f, 48.0f}})
        shape_circle(cloud, x, y, r);
    shape_paint(b.get(), cloud, {rgb(60, 80, 160), rgb(200, 220, 250), rgb(255, 255, 255), rgb(255, 255, 255), 0}, 0,
                0, {3, 6, 0, false});
    text_style sky;
    sky.top = rgb(180, 240, 255);
    sky.bottom = rgb(30, 120, 240);
    sky.outline = rgb(16, 20, 70);
    sky.outline_r = 4;
    sky.highlight = rgb(255, 255, 255);
    sky.shadow = rgb(16, 20, 70);
    sky.shadow_dx = 4;
    sky.shadow_dy = 5;
    wavy_text(b.get(), bold, 74, "SKY", w / 2, 82, sky, 4, 6);
    // Starts as a copy, so the outline width, highlight and shadow offset set for the upper word
    // apply here too.
    text_style hop = sky;
    hop.top = rgb(255, 250, 190);
    hop.bottom = rgb(250, 100, 40);
    hop.outline = rgb(70, 20, 20);
    hop.shadow = rgb(70, 20, 20);
    wavy_text(b.get(), bold, 62, "HOPPER", w / 2, 162, hop, 7, 2);
    // A little floor with a spring under the name, and sparkles.
    for (int i = 0; i < 5; ++i) {
        // The second argument picks the left end, a middle or the right end. The left end takes 21
        // pixels and each middle 16, which puts the pieces at x = 130, 151, 167, 183 and 199.
        bitmap_ptr piece = make_floor_piece(9, i == 0 ? 0 : (i == 4 ? 2 : 1));
        int x = 130 + (i == 0 ? 0 : 21 + (i - 1) * 16);
        if (i == 4) x = 130 + 21 + 3 * 16;
        for (int y = 0; y < piece->h; ++y)
            for (int px = 0; px < piece->w; ++px) {
                int c = getpixel(piece.get(), px, y);
                // Skipping the mask colour lets the cloud show through around the piece.
                if (c != DG_MASK) putpixel(b.get(), x + px, 212 + y, c);
            }
    }
    sparkle(b.get(), 40, 40, 10, rgb(255, 240, 120));
    sparkle(b.get(), 366, 52, 8, rgb(255, 240, 120));
    sparkle(b.get(), 352, 214, 7, rgb(255, 255, 255));
    return b;
}

bitmap_ptr make_instructions()
{
    bitmap_ptr b = canvas(640, 480);
    BITMAP* d = b.get();
    const int paper_top = rgb(255, 250, 230), paper_bottom = rgb(246, 230, 190);
    text_style title;
    title.top = rgb(255, 255, 210);
    title.bottom = rgb(255, 150, 40);
    title.outline = ink;
    title.outline_r = 3;
    title.shadow = ink;
    title.shadow_dx = 2;
    title.shadow_dy = 3;
    title.highlight = rgb(255, 255, 255);
    styled_text(d, bold, 36, "HOW TO PLAY", 320, 16, title, 2);
    const int text = rgb(50, 30, 20), head = rgb(200, 60, 40);
    // Lines are not wrapped, so each string has to fit its card as written. An empty string leaves
    // a blank row.
    struct card {
        int x, y, w, h;
        const char* heading;
        std::vector<const char*> lines;
    };
    const card cards[3] = {
        {24, 74, 290, 186, "Controls", {"Left / Right: run", "Space or Up: jump", "P: pause   Esc: quit", "", "Run fast before you jump:", "the faster you run,", "the higher you fly!"}},
        {326, 74, 290, 186, "Combos", {"Jump over two or more", "floors at once, then keep", "going before the combo", "timer runs out.", "", "Long combos bring big", "bonus points!"}},
        {24, 272, 592, 186, "Hurry up!", {"Once you climb, the tower starts to scroll by itself, and every thirty",
                                          "seconds it gets faster - watch the clock in the corner. Never fall off",
                                          "the bottom of the screen! Every hundred floors the floors change:", "",
                                          ""}},
    };
    for (const card& c : cards) {
        panel(d, c.x, c.y, c.x + c.w - 1, c.y + c.h - 1, 14, paper_top, paper_bottom, rgb(210, 160, 100), ink);
        plain_text(d, bold, 20, c.heading, c.x + 16, c.y + 10, head);
        // Rows start 42 below the card's top and step by 19, so the seventh starts at 156 and ends
        // by 175 of the 186 pixels. An eighth would run over the lower edge.
        int y = c.y + 42;
        for (const char* line : c.lines) {
            plain_text(d, "DejaVuSans.ttf", 15, line, c.x + 18, y, text);
            y += 19;
        }
    }
    // Little pictures: Rodney running, a combo meter, the floor themes.
    std::vector<bitmap_ptr> frames = make_frames(rodney_look(), 1.0f);
    // Copies a sprite onto the page without its mask pixels. The sprites come after the cards
    // because they lie on top of them.
    auto put = [&](BITMAP* s, int x, int y) {
        for (int yy = 0; yy < s->h; ++yy)
            for (int xx = 0; xx < s->w; ++xx) {
                int c = getpixel(s, xx, yy);
                if (c != DG_MASK) putpixel(d, x + xx, y + yy, c);
            }
    };
    // Frames 1 and 5 are used, so make_frames must supply at least six.
    put(frames[1].get(), 262, 100);
    put(frames[5].get(), 212, 82);
    bitmap_ptr bar = make_combo_frame();
    put(bar.get(), 566, 118);
    for (int t = 0; t < 11; ++t) {
        int x = 44 + t * 50;
        // The temporary piece lives until the end of the statement, so the raw pointer stays valid
        // during put. Themes 0 to 10 stand 50 apart, each as a left and a right end joined at 21
        // pixels; the last begins at x = 544, still inside the wide card.
        put(make_floor_piece(t, 0).get(), x, 416);
        put(make_floor_piece(t, 2).get(), x + 21, 416);
    }
    // What closes this screen (fire, Enter or Escape).
    key_hint(d, 236, 437, "ENTER", "or", text);
    // This position is fixed and does not use the width returned by the first hint, so a longer
    // key or label there needs a new x here.
    key_hint(d, 296, 437, "ESC", "back to the menu", text);
    return b;
}

bitmap_ptr make_loader_logo()
{
    const int w = 420, h = 260;
    bitmap_ptr b = canvas(w, h, rgb(255, 255, 255));
    // Our studio mark: a ball bouncing off three steps, and the name.
    for (int i = 0; i < 3; ++i) {
        shape step = shape_new(w, h);
        // Each step lies 60 to the right of the last and 34 higher. At 64 wide, neighbours overlap
        // by 4 in x.
        shape_round_rect(step, 120.0f + i * 60, 150.0f - i * 34, 184.0f + i * 60, 166.0f - i * 34, 4);
        static const int cols[3] = {rgb(250, 90, 90), rgb(250, 190, 40), rgb(60, 180, 250)};
        shape_paint(b.get(), step, ramp_of(cols[i]), 0, 0, {2, 2, 1, false});
    }
    // The ball's path: dotted hops from step to step.
    for (int i = 0; i < 3; ++i)
        for (int k = 1; k < 10; ++k) {
            float t = k / 10.0f;
            float x0 = 152.0f + i * 60, y0 = 140.0f - i * 34, x1 = x0 + 60, y1 = y0 - 34;
            // A straight line between two landing points, lifted by a sine arch up to 40 high.
            // Halfway through the first hop, x = 182 and y = 140 - 17 - 40 = 83. Landing points
            // lie above the middle of each step, 10 over its top edge.
            float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t - std::sin(t * 3.14159f) * 40;
            shape dot = shape_new(w, h);
            shape_circle(dot, x, y, 1.8f + i * 0.3f);
            // Dots grow and turn greener with each hop, leading towards the ball's colour.
            shape_fill(b.get(), dot, mix(rgb(200, 200, 220), rgb(120, 220, 90), i / 3.0f));
        }
    shape ball = shape_new(w, h);
    // The third hop ends at (332, 38), so the ball sits at the end of the dotted path. Moving the
    // steps means moving it too.
    shape_circle(ball, 332, 36, 15);
    shape_paint(b.get(), ball, ramp_of(rgb(120, 220, 90)), 0, 0, {2, 3, 2, false});
    text_style st;
    st.top = rgb(60, 70, 120);
    st.bottom = rgb(20, 24, 60);
    // Radius 0 turns the outline off, and the default shadow of 0 adds none, so only the gradient
    // and no dark rim appears on the white.
    st.outline_r = 0;
    styled_text(b.get(), bold, 40, "CLOUDSTEP", w / 2, 186, st, 4);
    text_style st2 = st;
    // Equal ends make the gradient a flat colour.
    st2.top = st2.bottom = rgb(120, 130, 170);
    styled_text(b.get(), "DejaVuSans.ttf", 18, "G A M E S", w / 2, 234, st2, 2);
    return b;
}
