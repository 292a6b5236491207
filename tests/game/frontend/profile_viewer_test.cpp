// The profile viewer's statistics sheet, compared with a kept reference
// frame, and what ends it.
#include "a4/a4_blit.h"
#include "game/frontend/data_objects.h"
#include "game/frontend/profile_screens.h"
#include "game/records/loadpng.h"
#include "game/records/profile_stats.h"
#include "game/records/rank.h"
#include "profile_fixture.h"
#include "tests/support/text_contrast.h"

using namespace frontend_test;

namespace {

// A profile with figures on every page, fixed dates included.
void fill_fixture(PROFILE* p)
{
    p->games_played = 42;
    p->custom_games_played = 5;
    p->games_quit = 3;
    p->time_played = 3 * 3600 + 25 * 60 + 7;
    p->floors_jumped = 5321;
    p->total_score = 98765;
    p->combos_jumped = 210;
    p->total_combo_floors = 1890;
    p->best_floor = 123;
    p->best_combo = 31;
    p->best_score = 4567;
    p->best_no_combo_floor = 45;
    p->best_lost_combo = 12;
    for (int i = 0; i < 5; ++i) {
        p->cc_games[i] = 2 + i;
        p->cc_total[i] = 100 * (i + 1);
        p->best_cc[i] = 60 - i;
        p->best_js[i] = 9 - i;
    }
    for (int i = 0; i < 10; ++i)
        p->combo_counts[i] = 50 - 4 * i;
    p->total_jumps = 7777;
    std::strcpy(p->created, "2024-01-02");
    std::strcpy(p->last_updated, "2024-02-03");
}

BITMAP* capture_viewer(PROFILE* p, const char* script, uint64_t at_tick, uint64_t* ticks)
{
    BITMAP* copy = nullptr;
    const uint64_t start = sched_ticks();
    on_tick() = [&](uint64_t now) {
        if (now == start + at_tick && !copy) {
            copy = create_bitmap(640, 480);
            blit(swap_screen, copy, 0, 0, 0, 0, 640, 480);
        }
    };
    input_set_script(script);
    view_profile(p);
    on_tick() = nullptr;
    *ticks = sched_ticks() - start;
    return copy;
}

int differing_pixels(BITMAP* a, BITMAP* b)
{
    int n = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            n += (getpixel(a, x, y) & 0xFFFFFF) != (getpixel(b, x, y) & 0xFFFFFF);
    return n;
}

}  // namespace

using ProfileViewer = ProfileScreenTest;

TEST_F(ProfileViewer, StatisticsPagesMatchTheReferenceFrame)
{
    std::strcpy(profile->name, "Tester");
    fill_fixture(profile);
    clear_to_color(screen, makecol(90, 120, 160));
    uint64_t ticks = 0;
    // A key at 1.5 s ends it; the sheet has come to rest at 1 s.
    BITMAP* frame = capture_viewer(profile, "1500+75,1540-75", 50, &ticks);
    ASSERT_NE(frame, nullptr);
    const std::string actual = save("profile_viewer.png", frame);
    EXPECT_GE(ticks, 75u);
    EXPECT_LE(ticks, 100u);  // and it slid out

    const std::string reference = std::string(SKYHOP_SOURCE_DIR) + "/tests/game/frontend/reference/profile_viewer.png";
    BITMAP* want = load_png(reference.c_str(), nullptr);
    ASSERT_NE(want, nullptr) << reference;
    EXPECT_EQ(differing_pixels(frame, want), 0) << "compare " << actual << " with " << reference;
    destroy_bitmap(want);
    destroy_bitmap(frame);
}

// At the top rank nothing is left to reach: no next-rank lines.
TEST_F(ProfileViewer, TopRankShowsNoNextRankLines)
{
    std::strcpy(profile->name, "Champion");
    fill_fixture(profile);
    const rank_row& top = rank_table[RANK_COUNT - 1];
    profile->best_floor = top.floor;
    profile->best_combo = top.combo;
    profile->best_no_combo_floor = top.no_combo_floor;
    profile->best_cc[0] = top.clock1;
    ASSERT_EQ(get_rank_id(profile), RANK_COUNT - 1);
    clear_to_color(screen, makecol(90, 120, 160));
    uint64_t ticks = 0;
    BITMAP* top_frame = capture_viewer(profile, "1500+75,1540-75", 50, &ticks);
    profile->best_floor = 0;
    BITMAP* low_frame = capture_viewer(profile, "1500+75,1540-75", 50, &ticks);
    ASSERT_NE(top_frame, nullptr);
    ASSERT_NE(low_frame, nullptr);
    save("profile_viewer_top_rank.png", top_frame);
    // The next-rank block (right of the badge, from 120 pixels above the
    // paper's foot; the sheet rests at y 15) is blank at the top rank but
    // for the closing dashed line, which both frames share.
    BITMAP* paper = static_cast<BITMAP*>(data[OBJ_PAPER].dat);
    const int block = 15 + paper->h + 50 - 120;
    auto ink_rows = [&](BITMAP* b) {
        int rows = 0;
        for (int y = block; y < block + 40; ++y) {
            bool ink = false;
            for (int x = 225; x < 340 && !ink; ++x)
                ink = (getpixel(b, x, y) & 0xFFFFFF) == 0x1E140A;  // (30, 20, 10)
            rows += ink;
        }
        return rows;
    };
    EXPECT_LE(ink_rows(top_frame), 1);
    EXPECT_GE(ink_rows(low_frame), 10);
    destroy_bitmap(top_frame);
    destroy_bitmap(low_frame);
}

// Fire held when the viewer opens does not close it; a close request does.
TEST_F(ProfileViewer, WaitsForReleaseAndEndsOnClose)
{
    uint64_t ticks = 0;
    destroy_bitmap(capture_viewer(profile, "0+75,600-75,1000+75,1040-75", 0, &ticks));
    EXPECT_GE(ticks, 50u);
    closeButtonClicked = 1;
    destroy_bitmap(capture_viewer(profile, "0+75", 0, &ticks));
    EXPECT_LE(ticks, 1u);
}

// Every line on the sheet stands out from the paper around it by at least
// 4.5 : 1 in the frame shown: the title, the pages, what the next rank
// asks for and the key hint.
TEST_F(ProfileViewer, EveryLineReadsOnTheSheet)
{
    text_contrast::use_game_palette(data);
    std::strcpy(profile->name, "Tester");
    fill_fixture(profile);
    profile->best_floor = 0;  // a next rank to reach
    clear_to_color(screen, makecol(90, 120, 160));
    uint64_t ticks = 0;
    BITMAP* frame = capture_viewer(profile, "1500+75,1540-75", 50, &ticks);
    ASSERT_NE(frame, nullptr);
    // Where the sheet comes to rest: a fifth of the way to 15 each frame,
    // truncated.
    int top = 500;
    for (int step = static_cast<int>((15 - top) * 0.2); step != 0; step = static_cast<int>((15 - top) * 0.2))
        top += step;
    const int left = 70;
    const BITMAP* sheet = static_cast<BITMAP*>(data[OBJ_PAPER].dat);
    const FONT* stats = static_cast<FONT*>(data[FONT_STATS].dat);
    const int ink = makecol(30, 20, 10);
    auto lines_of = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    };
    struct line {
        std::string text;
        const FONT* f;
        int x, y, colour;
        text_contrast::align how;
    };
    std::vector<line> lines = {{"profile: Tester", static_cast<FONT*>(data[FONT_MENU].dat), 75, 10, -1,
                                text_contrast::LEFT},
                               {"(press any key)", stats, 62, sheet->h - 20, makecol(110, 90, 70),
                                text_contrast::LEFT}};
    // The pages: the general one from y 45, the basic and advanced ones side
    // by side below it and its ruled line.
    const std::vector<std::string> general = lines_of(profile_data_page_general(profile, ""));
    for (size_t i = 0; i < general.size(); ++i)
        lines.push_back({general[i], stats, 85, 45 + 10 * static_cast<int>(i), ink, text_contrast::LEFT});
    const int below = 45 + 10 * static_cast<int>(general.size()) + 20;
    const std::vector<std::string> basic = lines_of(profile_data_page_basic(profile));
    for (size_t i = 0; i < basic.size(); ++i)
        lines.push_back({basic[i], stats, 85, below + 10 * static_cast<int>(i), ink, text_contrast::LEFT});
    const std::vector<std::string> advanced = lines_of(profile_data_page_advanced(profile));
    for (size_t i = 0; i < advanced.size(); ++i)
        lines.push_back({advanced[i], stats, 290, below + 10 * static_cast<int>(i), ink, text_contrast::LEFT});
    char next[512];
    set_next_rank_message(next, sizeof next, profile);
    const std::vector<std::string> rank = lines_of(std::string("To reach next rank:") + next);
    for (size_t i = 0; i < rank.size(); ++i)
        lines.push_back({rank[i], stats, 150, sheet->h + 50 - 120 + 10 * static_cast<int>(i), ink,
                         text_contrast::LEFT});
    int measured = 0;
    double lowest = 1e9;
    for (const line& l : lines) {
        if (l.text.find_first_not_of(' ') == std::string::npos)
            continue;
        const text_contrast::line_figure fig =
            text_contrast::measure(frame, l.f, l.text, left + l.x, top + l.y, l.colour, l.how);
        EXPECT_GE(fig.shown, 0.9) << "\"" << l.text << "\" is not where the viewer draws it";
        EXPECT_GE(fig.lowest(), 4.5) << "\"" << l.text << "\"";
        lowest = std::min(lowest, fig.lowest());
        ++measured;
    }
    EXPECT_GE(measured, 20);
    std::printf("profile sheet: %d lines, lowest glyph contrast %.1f : 1\n", measured, lowest);
    destroy_bitmap(frame);
}
