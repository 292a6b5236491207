// The ticker: where it shows, when it has left its window, the split of a
// vertical text and a seamless restart.
#include <cstring>
#include <string>
#include <vector>

#include "a4/a4_draw.h"
#include "a4/a4_font.h"
#include "frontend_fixture.h"
#include "game/frontend/data_objects.h"
#include "game/frontend/scroller.h"

using namespace frontend_test;

namespace {

constexpr int BG = 0x000000;
constexpr int INK = 0xFFFFFF;

struct ink_box {
    int count = 0;
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
};

ink_box ink(BITMAP* b)
{
    ink_box r;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if ((getpixel(b, x, y) & 0xFFFFFF) != BG) {
                ++r.count;
                r.x0 = std::min(r.x0, x);
                r.x1 = std::max(r.x1, x);
                r.y0 = std::min(r.y0, y);
                r.y1 = std::max(r.y1, y);
            }
    return r;
}

}  // namespace

using Scroller = FrontendTest;

TEST_F(Scroller, GreetingText)
{
    EXPECT_STREQ(scroller_greetings,
                 "         Welcome to Sky Hopper!     Help Rodney the Homeboy to climb as high as possible!       "
                 "Use arrow keys to move and spacebar to jump.      Good luck!");
}

TEST_F(Scroller, HorizontalVisibilityAndEnd)
{
    FONT* f = frontend_font(FONT_SMALL);
    char text[] = "Hello there";
    SCROLLER s;
    init_scroller(&s, f, text, 640, 20, 1);
    EXPECT_EQ(s.position, 640);
    EXPECT_EQ(s.text_length, text_length(f, text));
    EXPECT_EQ(s.line_height, text_height(f));

    clear_to_color(swap_screen, BG);
    EXPECT_TRUE(draw_scroller(&s, swap_screen, 0, 400, INK));
    EXPECT_EQ(ink(swap_screen).count, 0);  // just right of the window

    // Moving left brings the first letter in at the right edge.
    int first_visible = 0;
    for (int step = 1; step <= 20 && first_visible == 0; ++step) {
        scroll_scroller(&s, -1);
        clear_to_color(swap_screen, BG);
        ASSERT_TRUE(draw_scroller(&s, swap_screen, 0, 400, INK));
        if (ink(swap_screen).count > 0)
            first_visible = step;
    }
    ASSERT_GT(first_visible, 0);
    const ink_box b = ink(swap_screen);
    EXPECT_GE(b.x0, 620);
    EXPECT_GE(b.y0, 400);
    EXPECT_LT(b.y1, 400 + 21);

    s.position = -s.text_length;
    EXPECT_TRUE(draw_scroller(&s, swap_screen, 0, 400, INK));
    scroll_scroller(&s, -1);
    clear_to_color(swap_screen, BG);
    EXPECT_FALSE(draw_scroller(&s, swap_screen, 0, 400, INK));  // the right end has passed x 0
    EXPECT_EQ(ink(swap_screen).count, 0);
    restart_scroller(&s);
    EXPECT_EQ(s.position, 640);
}

// The window clips: a scroller of a narrow window leaves the rest alone, and
// the whole bitmap is drawable again afterwards.
TEST_F(Scroller, ClipsToItsWindow)
{
    FONT* f = frontend_font(FONT_SMALL);
    char text[] = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    SCROLLER s;
    init_scroller(&s, f, text, 100, 30, 1);
    s.position = -20;
    clear_to_color(swap_screen, BG);
    ASSERT_TRUE(draw_scroller(&s, swap_screen, 200, 100, INK));
    const ink_box b = ink(swap_screen);
    EXPECT_GT(b.count, 0);
    EXPECT_GE(b.x0, 200);
    EXPECT_LE(b.x1, 300);
    EXPECT_EQ(swap_screen->cl, 0);
    EXPECT_EQ(swap_screen->cr, 640);
}

TEST_F(Scroller, VerticalSplitsAtMost512Lines)
{
    std::string text;
    for (int i = 0; i <= 600; ++i)
    {
        text += 'L';
        text += std::to_string(i);
        if (i < 600)
            text += '\n';
    }
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    SCROLLER s;
    init_scroller(&s, frontend_font(FONT_SMALL), buf.data(), 200, 100, 0);
    EXPECT_EQ(s.position, 100);
    ASSERT_EQ(s.num_lines, SCROLLER_LINES);
    EXPECT_STREQ(s.lines[0], "L0");
    EXPECT_STREQ(s.lines[510], "L510");
    // Line 512 keeps the rest, line feeds and all.
    EXPECT_EQ(std::strncmp(s.lines[511], "L511\nL512\n", 10), 0);
    EXPECT_NE(std::strstr(s.lines[511], "\nL600"), nullptr);
}

TEST_F(Scroller, VerticalDrawsTheLinesInsideItsWindow)
{
    FONT* f = frontend_font(FONT_SMALL);
    const int h = text_height(f);
    char text[] = "one\ntwo\nthree\nfour\nfive\nsix";
    SCROLLER s;
    init_scroller(&s, f, text, 200, 3 * h, 0);
    ASSERT_EQ(s.num_lines, 6);

    clear_to_color(swap_screen, BG);
    EXPECT_TRUE(draw_scroller(&s, swap_screen, 100, 100, INK));  // just below the window
    EXPECT_EQ(ink(swap_screen).count, 0);

    s.position = -h;  // "two" at the top, "four" the last whole line
    clear_to_color(swap_screen, BG);
    ASSERT_TRUE(draw_scroller(&s, swap_screen, 100, 100, INK));
    const ink_box b = ink(swap_screen);
    EXPECT_GT(b.count, 0);
    EXPECT_GE(b.y0, 100);
    EXPECT_LE(b.y1, 100 + 3 * h);
    EXPECT_GE(b.x0, 100);
    EXPECT_LE(b.x1, 300);
    // Centred on the window's middle.
    EXPECT_NEAR((b.x0 + b.x1) / 2.0, 200.0, 10.0);

    s.position = -6 * h - 1;
    EXPECT_FALSE(draw_scroller(&s, swap_screen, 100, 100, INK));
}

// The main menu's use: a step left every frame and a restart when the text
// has gone. Every cycle shows the same frames, and within a cycle the text
// moves exactly one pixel a frame: the wrap loses or repeats no picture.
TEST_F(Scroller, WrapsWithoutASeam)
{
    FONT* f = frontend_font(FONT_SMALL);
    char text[] = "Good luck!";
    SCROLLER s;
    init_scroller(&s, f, text, 120, 20, 1);
    BITMAP* frame = create_bitmap(120, 20);
    std::vector<int> positions;
    std::vector<std::vector<int>> pictures;
    const int cycle = s.width + s.text_length;
    for (int i = 0; i < 2 * cycle; ++i) {
        scroll_scroller(&s, -1);
        clear_to_color(frame, BG);
        if (!draw_scroller(&s, frame, 0, 0, INK)) {
            restart_scroller(&s);
            scroll_scroller(&s, -1);
            clear_to_color(frame, BG);
            ASSERT_TRUE(draw_scroller(&s, frame, 0, 0, INK));
        }
        positions.push_back(s.position);
        std::vector<int> px;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 120; ++x)
                px.push_back(getpixel(frame, x, y));
        pictures.push_back(std::move(px));
    }
    destroy_bitmap(frame);
    for (int i = 0; i < cycle; ++i) {
        EXPECT_EQ(positions[i], positions[i + cycle]) << i;
        EXPECT_TRUE(pictures[i] == pictures[i + cycle]) << i;
    }
    for (size_t i = 1; i < positions.size(); ++i) {
        if (positions[i] != positions[i - 1] - 1) {
            // The only jump: from just past the left end to the right edge.
            EXPECT_EQ(positions[i - 1], -s.text_length) << i;
            EXPECT_EQ(positions[i], s.width - 1) << i;
        }
    }
}
