// The results panel after a game.
#include <cstring>

#include "a4/a4_blend.h"
#include "a4/a4_font.h"
#include "a4/a4_text.h"
#include "draw_support.h"

using namespace draw_test;

namespace {

// The panel is drawn over the last game picture; a plain grey stands in.
constexpr int grey = 0x808080;

// The grey under the rows' plate: black at alpha 150 over it.
int plated_grey()
{
    BITMAP* one = create_bitmap(1, 1);
    clear_to_color(one, grey);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, 150);
    putpixel(one, 0, 0, makecol(0, 0, 0));
    solid_mode();
    const int c = getpixel(one, 0, 0) & 0xFFFFFF;
    destroy_bitmap(one);
    return c;
}

bool is_grey(int c)
{
    static const int plated = plated_grey();
    return c == grey || c == plated;
}

// Pixels other than the grey background, plain or darkened under the rows,
// in a rectangle of `b`.
int ink(BITMAP* b, int x0, int x1, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += !is_grey(getpixel(b, x, y) & 0xFFFFFF);
    return n;
}

// Pixels of the background darkened under the rows.
int darkened(BITMAP* b, int x0, int x1, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int c = getpixel(b, x, y) & 0xFFFFFF;
            n += is_grey(c) && c != grey;
        }
    return n;
}

}  // namespace

using DrawResults = DrawWithData;

TEST_F(DrawResults, RowsAndMarks)
{
    BITMAP* panel = object(62);
    ASSERT_NE(panel, nullptr);
    const int y = 139, H = panel->h;
    int places[RESULT_COUNT] = {}, results[RESULT_COUNT] = {};
    results[0] = 4321;  // score
    results[1] = 17;    // best combo
    results[2] = 250;   // floor
    places[0] = 2;
    places[2] = 5;
    struct {
        const char* name;
        int marks;
        int best_score;
        bool best_mark;  // the personal-best mark shows in the score row
    } cases[] = {
        {"Tester", 1, 1, true},
        {"GUEST", 1, 1, false},  // the guest has no personal bests
        {"Tester", 0, 1, false}, // no marks at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.marks ? " marks" : ""));
        std::strcpy(profile_.name, c.name);
        std::memset(new_personal_best, 0, sizeof new_personal_best);
        new_personal_best[0] = c.best_score;
        clear_to_color(swap_screen, grey);
        draw_results(swap_screen, panel, y, places, results, c.marks);
        // Score, floor and best combo rows, text from x = 200 to 440.
        for (int r = 0; r < 3; ++r) {
            const int yr = y + H + 30 * r;
            EXPECT_GT(ink(swap_screen, 200, 300, yr + 3, yr + 25), 0) << r;
            EXPECT_GT(ink(swap_screen, 400, 441, yr + 3, yr + 25), 0) << r;
            EXPECT_EQ(ink(swap_screen, 441, 470, yr + 3, yr + 25), 0) << r;
        }
        const int score_row = y + H, floor_row = y + H + 30, combo_row = y + H + 60;
        BITMAP* best = object(69);
        BITMAP* mark = object(68);
        // The personal-best mark pushes the place mark to the right.
        EXPECT_EQ(ink(swap_screen, 476, 476 + best->w, score_row + 13, score_row + 13 + best->h) > 0,
                  c.marks != 0);
        if (c.marks) {
            const int place_x = c.best_mark ? 498 : 476;
            BITMAP* stamp = blank_stamp();
            draw_sprite(stamp, mark, place_x, score_row + 13);
            const stamp_result r = compare_stamp(swap_screen, stamp);
            destroy_bitmap(stamp);
            EXPECT_GT(r.matching, r.pixels / 2);
            EXPECT_GT(ink(swap_screen, 476, 476 + mark->w, floor_row + 13, floor_row + 13 + mark->h), 0);
        }
        // No place in the best-combo row: nothing right of the text.
        EXPECT_EQ(ink(swap_screen, 470, 640, combo_row + 13, combo_row + 30), 0);
        // The rows stand on a darkened plate, to past the marks when they
        // are shown, and nothing around it is darkened.
        const int plate_right = c.marks ? 530 : 454;
        for (int r = 0; r < 3; ++r) {
            const int yr = y + H + 30 * r;
            EXPECT_GT(darkened(swap_screen, 188, 200, yr, yr + 28), 12 * 28 * 3 / 4) << r;
            EXPECT_GT(darkened(swap_screen, plate_right - 10, plate_right - 1, yr + 2, yr + 12), 0) << r;
        }
        EXPECT_EQ(darkened(swap_screen, 0, 185, 0, 480), 0);
        EXPECT_EQ(darkened(swap_screen, plate_right + 1, 640, 0, 480), 0);
        EXPECT_EQ(darkened(swap_screen, 0, 640, y + H + 95, 480), 0);
        if (c.best_mark)
            save("results.png");
    }
}
