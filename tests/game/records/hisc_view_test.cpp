// Drawing the high-score tables and the frames of the high-score screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_datafile.h"
#include "a4/a4_draw.h"
#include "a4/a4_packfile.h"
#include "a4/a4_text.h"
#include "config/skyhop_passwords.h"
#include "game/records/hisc.h"
#include "game/records/hisc_view.h"
#include "game/records/savepng.h"
#include "tests/support/text_contrast.h"

namespace fs = std::filesystem;

namespace {

struct bitmap_ptr {
    BITMAP* b;
    explicit bitmap_ptr(BITMAP* bmp) : b(bmp) {}
    ~bitmap_ptr() { destroy_bitmap(b); }
};

BITMAP* solid(int w, int h, int colour)
{
    BITMAP* b = create_bitmap(w, h);
    clear_to_color(b, colour);
    return b;
}

class HiscView : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_color_depth(32);
        solid_mode();
        top_ = solid(320, 64, makecol(200, 0, 0));
        middle_ = solid(320, 40, makecol(0, 200, 0));
        bottom_ = solid(320, 48, makecol(0, 0, 200));
        up_ = solid(16, 16, makecol(255, 255, 0));
        down_ = solid(16, 16, makecol(0, 255, 255));
        art_ = {font, font, bottom_, middle_, top_, up_, down_};
        ASSERT_TRUE(make_hisc_tables());
    }
    void TearDown() override
    {
        destroy_hisc_tables();
        for (BITMAP* b : {top_, middle_, bottom_, up_, down_})
            destroy_bitmap(b);
    }

    // Pixels of the table ink (30, 20, 10) in rows [y0, y1) and columns
    // [x0, x1) of a bitmap.
    static int ink(BITMAP* b, int x0, int x1, int y0, int y1)
    {
        const int c = makecol(30, 20, 10);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += getpixel(b, x, y) == c;
        return n;
    }

    // The build's data set, loaded as the game loads it.
    static void load_set(DATAFILE** data)
    {
        const fs::path dat = fs::path(SKYHOP_BINARY_DIR) / "data/data.dat";
        ASSERT_TRUE(fs::exists(dat)) << "the build did not generate the data set";
        set_color_conversion(0xFFFFFF);
        packfile_password(SKYHOP_DATA_PASSWORD);
        *data = load_datafile(dat.c_str());
        packfile_password(nullptr);
        ASSERT_NE(*data, nullptr);
    }

    BITMAP *top_ = nullptr, *middle_ = nullptr, *bottom_ = nullptr, *up_ = nullptr, *down_ = nullptr;
    hisc_art art_{};
};

}  // namespace

TEST_F(HiscView, TableLinesGoToTheirPlaces)
{
    HISC_TABLE* t = hisc_tables[0];
    reset_hisc_table(t, "");
    const uint32_t scores[5] = {987654, 5000, 0, 12, 0};
    const char* names[5] = {"ANN", "BO", "", "CY", ""};
    for (int k = 0; k < 5; ++k) {
        std::strcpy(t->entries[k].name, names[k]);
        t->entries[k].score = scores[k];
    }
    bitmap_ptr b(solid(300, 120, makecol(255, 255, 255)));
    const int x = 10, y = 30;
    const int end = draw_table(b.b, art_, x, y, "Title", t);
    EXPECT_EQ(end, y + 15 + 3 * 12) << "an empty entry takes no line";
    EXPECT_EQ(draw_table(nullptr, art_, x, y, "Title", t), end) << "measuring gives the same height";

    // Lines of 12 pixels from y + 15: three with ink, none below.
    for (int line = 0; line < 3; ++line)
        EXPECT_GT(ink(b.b, 0, 300, y + 15 + 12 * line, y + 27 + 12 * line), 0) << line;
    EXPECT_EQ(ink(b.b, 0, 300, y + 15 + 36, 120), 0);
    EXPECT_EQ(ink(b.b, 0, 300, 0, y + 15), 0) << "the title is not in table ink";
    // Place right-aligned at x + 20, name from x + 25, score right-aligned
    // at x + 220.
    const int row = y + 15;
    EXPECT_EQ(ink(b.b, x + 20, x + 25, row, row + 8), 0);
    EXPECT_GT(ink(b.b, x + 12, x + 20, row, row + 8), 0) << "the place";
    EXPECT_GT(ink(b.b, x + 25, x + 25 + 3 * 8, row, row + 8), 0) << "the name";
    EXPECT_GT(ink(b.b, x + 220 - 8, x + 220, row, row + 8), 0) << "the score's last digit";
    EXPECT_EQ(ink(b.b, x + 220, 300, row, row + 8), 0);
    EXPECT_EQ(ink(b.b, x + 25 + 3 * 8, x + 220 - 6 * 8, row, row + 8), 0) << "nothing between name and score";
}

TEST_F(HiscView, ParchmentIsLongEnoughForTheTables)
{
    // Empty tables take no room: the shortest parchment.
    EXPECT_EQ(scores_text_height(hisc_tables), 0);
    bitmap_ptr shortest(make_scores_parchment(art_, hisc_tables, hisc_names));
    ASSERT_NE(shortest.b, nullptr);
    EXPECT_EQ(shortest.b->w, 320);
    EXPECT_EQ(shortest.b->h, 64 + 48 + 2 * 40);
    EXPECT_EQ(getpixel(shortest.b, 5, 5), makecol(200, 0, 0));
    EXPECT_EQ(getpixel(shortest.b, 5, 64 + 5), makecol(0, 200, 0));
    EXPECT_EQ(getpixel(shortest.b, 5, shortest.b->h - 1), makecol(0, 0, 200));

    // Every table full: (27 + 4 * 12 + 18) * 15 = 1395 pixels of text.
    for (HISC_TABLE* t : hisc_tables)
        for (uint32_t k = 1; k <= 5; ++k)
            enter_hisc_table(t, k * 100, "P");
    EXPECT_EQ(scores_text_height(hisc_tables), 1395);
    bitmap_ptr full(make_scores_parchment(art_, hisc_tables, hisc_names));
    ASSERT_NE(full.b, nullptr);
    // max(3, 1395 / 48) - 1 = 28 middle pieces would end the parchment
    // inside the tables (80 + 1395 > 64 + 28 * 40): it gets the 36 pieces
    // that hold them.
    EXPECT_EQ(full.b->h, 64 + 48 + 36 * 40);
    const int last_line = 80 + 1395 - 18 - 12;
    EXPECT_GT(ink(full.b, 40, 320, last_line, last_line + 8), 0) << "the last entry is drawn";
    EXPECT_LT(last_line + 12, full.b->h - 48) << "above the foot";
    // Art whose foot is short: the longer parchment of the counted pieces.
    bitmap_ptr short_foot(solid(320, 10, makecol(0, 0, 200)));
    hisc_art art = art_;
    art.bottom = short_foot.b;
    bitmap_ptr counted(make_scores_parchment(art, hisc_tables, hisc_names));
    EXPECT_EQ(counted.b->h, 64 + 10 + (1395 / 10 - 1) * 40);
    // The first table's first line at 80 + 15, the second table 18 below
    // the first one's last line plus its own title gap.
    EXPECT_GT(ink(full.b, 40, 320, 95, 103), 0);
    const int second = 80 + 15 + 5 * 12 + 18 + 15;
    EXPECT_GT(ink(full.b, 40, 320, second, second + 8), 0);
    EXPECT_EQ(ink(full.b, 40, 320, second - 10, second), 0);
}

// A newcomer's screen is not a blank sheet: with every table empty the
// parchment says there are no scores yet; one entry anywhere and the
// tables stand alone.
TEST_F(HiscView, EmptyTablesSayThereAreNoScoresYet)
{
    bitmap_ptr empty(make_scores_parchment(art_, hisc_tables, hisc_names));
    ASSERT_NE(empty.b, nullptr);
    // Two lines in table ink under the title, from the first table line on.
    EXPECT_GT(ink(empty.b, 40, 320, 95, 103), 20);
    EXPECT_GT(ink(empty.b, 40, 320, 107, 115), 20);

    enter_hisc_table(hisc_tables[3], 7, "ANN");
    bitmap_ptr one(make_scores_parchment(art_, hisc_tables, hisc_names));
    ASSERT_NE(one.b, nullptr);
    EXPECT_GT(ink(one.b, 40, 320, 95, 103), 0) << "the table's one entry";
    EXPECT_EQ(ink(one.b, 40, 320, 107, one.b->h), 0) << "and nothing else";
}

TEST_F(HiscView, FramesSlideTheParchmentInAndOut)
{
    enter_hisc_table(hisc_tables[2], 321, "FLOOR");
    bitmap_ptr menu(solid(640, 480, makecol(100, 200, 60)));
    bitmap_ptr dest(create_bitmap(640, 480));
    scores_view v;
    ASSERT_TRUE(begin_scores_view(&v, menu.b, art_, hisc_tables, hisc_names));
    clear_to_color(menu.b, 0);  // the view keeps its own copy

    // The parchment eases from 500 to the top, the cover to 158; the
    // arrows come in from the right with the cover.
    std::vector<int> ps, as;
    for (int frame = 0; frame < 60; ++frame) {
        ps.push_back(v.p);
        draw_scores_frame(dest.b, &v, art_, false);
        as.push_back(v.a);
    }
    EXPECT_EQ(std::vector<int>(ps.begin(), ps.begin() + 5), (std::vector<int>{500, 400, 320, 256, 204}));
    EXPECT_EQ(std::vector<int>(as.begin(), as.begin() + 4), (std::vector<int>{31, 56, 76, 92}));
    EXPECT_EQ(v.p, 0);
    EXPECT_EQ(v.a, 154) << "the truncated steps stop short of 158";
    // The last frame: darkened menu, parchment at (160, 0), arrows at 658 - a.
    const int darkened = getpixel(dest.b, 5, 240);
    EXPECT_LT(getr(darkened), 100);
    EXPECT_GT(getr(darkened), 30);
    EXPECT_EQ(getpixel(dest.b, 165, 10), makecol(200, 0, 0));
    EXPECT_EQ(getpixel(dest.b, 658 - 154 + 2, 382), makecol(0, 255, 255));
    EXPECT_EQ(getpixel(dest.b, 658 - 154 + 2, 42), makecol(255, 255, 0));

    // Scrolling stays within the parchment.
    scroll_scores_view(&v, -1);
    EXPECT_EQ(v.q, 0);
    for (int i = 0; i < 100; ++i)
        scroll_scores_view(&v, +1);
    EXPECT_EQ(v.q, 470 - v.parchment->h);

    // Sliding out: down and lighter until below 480.
    int frames = 0;
    while (v.p <= SCORES_SLID_OUT && frames < 100) {
        draw_scores_frame(dest.b, &v, art_, true);
        ++frames;
    }
    EXPECT_LT(frames, 100);
    EXPECT_GT(v.p, SCORES_SLID_OUT);
    EXPECT_LT(v.a, 20);
    end_scores_view(&v);
    EXPECT_EQ(v.captured, nullptr);
    EXPECT_EQ(v.parchment, nullptr);
}

// The screen with the game's own artwork, saved as a picture to look at.
TEST_F(HiscView, DrawnWithTheDataSet)
{
    DATAFILE* data = nullptr;
    ASSERT_NO_FATAL_FAILURE(load_set(&data));
    hisc_art art{};
    ASSERT_TRUE(hisc_art_from_datafile(data, &art));

    const char* people[] = {"Rodney", "Mia", "QBT", "Ann", "Bob"};
    for (int i : {0, 1, 2, 5, 10, 14})
        for (uint32_t k = 0; k < static_cast<uint32_t>(i == 0 ? 5 : 2 + i % 3); ++k)
            enter_hisc_table(hisc_tables[i], (i + 1) * 1000 + 37 * k, people[(i + k) % 5]);
    // The screen it opens over: the sky of the menus.
    bitmap_ptr menu(create_bitmap(640, 480));
    clear_to_color(menu.b, makecol(40, 60, 120));
    for (DATAFILE* d = data; d->type != -1; ++d) {
        const char* name = get_datafile_property(d, DAT_NAME);
        if (d->type == DAT_BITMAP && name && std::strcmp(name, "BACKGROUND") == 0)
            blit(static_cast<BITMAP*>(d->dat), menu.b, 0, 0, 0, 0, 640, 480);
    }
    bitmap_ptr dest(create_bitmap(640, 480));
    scores_view v;
    ASSERT_TRUE(begin_scores_view(&v, menu.b, art, hisc_tables, hisc_names));
    for (int frame = 0; frame < 60; ++frame)
        draw_scores_frame(dest.b, &v, art, false);
    EXPECT_EQ(v.p, 0);
    const fs::path out = fs::path(std::getenv("SKYHOP_TEST_TMP")) / "high_scores.png";
    EXPECT_EQ(save_png(out.c_str(), dest.b, nullptr), 0);
    std::printf("high-score screen: %s\n", out.c_str());
    // Table ink lies on the parchment, below its top.
    EXPECT_GT(ink(dest.b, 160 + 40, 160 + 300, 90, 300), 100);

    // Scrolled to the end: the last table shows above the parchment's foot.
    for (int i = 0; i < 100; ++i)
        scroll_scores_view(&v, +1);
    for (int frame = 0; frame < 60; ++frame)
        draw_scores_frame(dest.b, &v, art, false);
    EXPECT_NEAR(v.p, 470 - v.parchment->h, 4) << "truncated steps stop within a few pixels";
    const fs::path end = fs::path(std::getenv("SKYHOP_TEST_TMP")) / "high_scores_end.png";
    EXPECT_EQ(save_png(end.c_str(), dest.b, nullptr), 0);
    std::printf("scrolled to the end: %s\n", end.c_str());
    const int foot = v.p + v.parchment->h - art.bottom->h;
    EXPECT_GT(ink(dest.b, 160 + 40, 160 + 300, foot - 60, foot), 50);
    end_scores_view(&v);
    unload_datafile(data);
}

// Every title and entry on the scroll at rest stands out from the
// parchment around it by at least 4.5 : 1 in the frame shown.
TEST_F(HiscView, TitlesAndEntriesReadOnTheScroll)
{
    DATAFILE* data = nullptr;
    ASSERT_NO_FATAL_FAILURE(load_set(&data));
    text_contrast::use_game_palette(data);
    hisc_art art{};
    ASSERT_TRUE(hisc_art_from_datafile(data, &art));
    const char* people[] = {"Rodney", "Mia", "Alexandrakis", "Ann", "Bob"};
    for (int i : {0, 3, 10})
        for (uint32_t k = 0; k < 5; ++k)
            enter_hisc_table(hisc_tables[i], (i + 1) * 123457 + 37 * k, people[(i + k) % 5]);
    bitmap_ptr menu(create_bitmap(640, 480));
    clear_to_color(menu.b, makecol(40, 60, 120));
    bitmap_ptr frame(create_bitmap(640, 480));
    scores_view v;
    ASSERT_TRUE(begin_scores_view(&v, menu.b, art, hisc_tables, hisc_names));
    int shown_at = v.p;
    for (int f = 0; f < 60; ++f) {
        shown_at = v.p;
        draw_scores_frame(frame.b, &v, art, false);
    }
    const int ink = makecol(30, 20, 10);
    struct line {
        std::string text;
        const FONT* f;
        int x, y, colour;
        text_contrast::align how;
    };
    std::vector<line> lines;
    int y = 80;
    for (int i : {0, 3, 10}) {
        lines.push_back({hisc_names[i], art.title_font, 40, y - 20, -1, text_contrast::LEFT});
        y += 15;
        for (int k = 0; k < HISC_ENTRIES; ++k, y += 12) {
            const HISC_ENTRY& e = hisc_tables[i]->entries[k];
            lines.push_back({std::to_string(k + 1) + ".", art.table_font, 60, y, ink, text_contrast::RIGHT});
            lines.push_back({e.name, art.table_font, 65, y, ink, text_contrast::LEFT});
            lines.push_back({std::to_string(e.score), art.table_font, 260, y, ink, text_contrast::RIGHT});
        }
        y += 18;
    }
    double lowest = 1e9;
    for (const line& l : lines) {
        const text_contrast::line_figure fig =
            text_contrast::measure(frame.b, l.f, l.text, 160 + l.x, shown_at + l.y, l.colour, l.how);
        EXPECT_GE(fig.shown, 0.9) << "\"" << l.text << "\" is not where the table is drawn";
        EXPECT_GE(fig.lowest(), 4.5) << "\"" << l.text << "\"";
        lowest = std::min(lowest, fig.lowest());
    }
    std::printf("high-score scroll: %zu lines, lowest glyph contrast %.1f : 1\n", lines.size(), lowest);
    end_scores_view(&v);
    unload_datafile(data);
}
