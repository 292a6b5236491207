// Every fixed text of the screens, and the longest value each of their
// lines can show, measured with the generated data set's fonts against the
// panel it is written on: the ink stays inside the panel's border, and the
// columns of a line stay apart. The places are the screens' own; the
// panels' sizes come from the data set, so art and fonts are checked
// together.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_blit.h"
#include "a4/a4_font.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "frontend_fixture.h"
#include "game/frontend/data_objects.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/menu_internal.h"
#include "game/frontend/replay_screens.h"
#include "game/records/custom.h"
#include "game/records/hisc.h"
#include "game/records/profile.h"
#include "game/records/profile_stats.h"
#include "game/records/rank.h"
#include "game/sim/draw_labels.h"

using namespace frontend_test;

namespace {

// A rectangle, edges included.
struct area {
    int x0, y0, x1, y1;
    bool holds(const area& a) const { return a.x0 >= x0 && a.y0 >= y0 && a.x1 <= x1 && a.y1 <= y1; }
};

std::string show(const area& a)
{
    char s[64];
    std::snprintf(s, sizeof s, "(%d, %d)-(%d, %d)", a.x0, a.y0, a.x1, a.y1);
    return s;
}

enum align { LEFT, CENTRE, RIGHT };

// Drawing happens on a canvas larger than the screen, shifted by a margin,
// so ink that leaves the screen is seen too.
constexpr int MARGIN = 300;

class ScreenTexts : public FrontendTest {
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        canvas_ = create_bitmap(640 + 2 * MARGIN, 480 + 2 * MARGIN);
        ASSERT_NE(canvas_, nullptr);
        for (int f = FONT_CREDITS_BIG; f <= FONT_SMALL; ++f)
            ASSERT_NE(frontend_font(f), nullptr) << "font " << f;
    }
    void TearDown() override
    {
        destroy_bitmap(canvas_);
        FrontendTest::TearDown();
    }

    void clear() { clear_to_color(canvas_, makecol(255, 0, 255)); }

    // The box around everything drawn since clear(), in screen coordinates
    // (x1 < x0 when nothing was drawn).
    area ink() const
    {
        area a{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        const int bg = makecol(255, 0, 255);
        for (int y = 0; y < canvas_->h; ++y)
            for (int x = 0; x < canvas_->w; ++x)
                if ((getpixel(canvas_, x, y) & 0xFFFFFF) != (bg & 0xFFFFFF)) {
                    a.x0 = std::min(a.x0, x - MARGIN);
                    a.x1 = std::max(a.x1, x - MARGIN);
                    a.y0 = std::min(a.y0, y - MARGIN);
                    a.y1 = std::max(a.y1, y - MARGIN);
                }
        return a;
    }

    // The ink of one line of text as a screen draws it (colour -1: the
    // font's own colours).
    area text_ink(int font_index, const std::string& text, align how, int x, int y, int colour = -1)
    {
        clear();
        const FONT* f = frontend_font(font_index);
        x += MARGIN;
        y += MARGIN;
        if (how == LEFT)
            textout_ex(canvas_, f, text.c_str(), x, y, colour, -1);
        else if (how == CENTRE)
            textout_centre_ex(canvas_, f, text.c_str(), x, y, colour, -1);
        else
            textout_right_ex(canvas_, f, text.c_str(), x, y, colour, -1);
        return ink();
    }

    // The inside of a picture drawn at (x, y): `inset` pixels of border off
    // every side (its outline and bevel).
    static area inside(int object, int x, int y, int inset)
    {
        const BITMAP* b = frontend_bitmap(object);
        EXPECT_NE(b, nullptr) << "object " << object;
        if (!b)
            return {0, 0, -1, -1};
        return {x + inset, y + inset, x + b->w - 1 - inset, y + b->h - 1 - inset};
    }

    void expect_inside(const area& box, int font_index, const std::string& text, align how, int x, int y,
                       int colour = -1)
    {
        const area a = text_ink(font_index, text, how, x, y, colour);
        EXPECT_LE(a.x0, a.x1) << "\"" << text << "\" draws nothing";
        EXPECT_TRUE(box.holds(a)) << "\"" << text << "\" in font " << font_index << ": ink " << show(a)
                                  << " leaves " << show(box);
    }

    BITMAP* canvas_ = nullptr;
};

// The panels' insides: outline and bevel (5 pixels) are border, the ink
// may touch neither.
constexpr int PANEL_BORDER = 3;
// The paper (object 86): a rounded sheet with a border of 2 and its drop
// shadow (4) on the right and below.
area paper_inside(int x, int y)
{
    const BITMAP* b = frontend_bitmap(OBJ_PAPER);
    return {x + 5, y + 5, x + b->w - 10, y + b->h - 10};
}

}  // namespace

// The first start's welcome: panel 87 at (100, 120).
TEST_F(ScreenTexts, WelcomePanel)
{
    const area box = inside(OBJ_WELCOME_PANEL, 100, 120, PANEL_BORDER);
    expect_inside(box, FONT_MENU, "Welcome to Sky Hopper", LEFT, 130, 127);
    const int black = makecol(0, 0, 0);
    const struct {
        const char* text;
        int y;
    } lines[] = {{"Yo, wazup? In Sky Hopper, all your highscores", 160},
                 {"and progress will be stored in a personal profile.", 175},
                 {"AWESOME!", 190},
                 {"Please enter a name for your profile:", 220}};
    for (const auto& l : lines)
        expect_inside(box, FONT_SMALL, l.text, LEFT, 130, l.y, black);
    expect_inside(box, FONT_SMALL, "...and press enter.", RIGHT, 430, 260, black);
}

// Notices and questions (panel 88 at (103, 130)), the one-line notice (at
// (103, 200)) and the new profile's name (at (100, 140)).
TEST_F(ScreenTexts, MessagePanels)
{
    const area alert = inside(OBJ_MESSAGE_PANEL, 103, 130, PANEL_BORDER);
    // Names a player typed stand for themselves: a name of 12 letters.
    for (const char* title : {"Failed to save replay.", "Really delete replay?", "The file exists.", "Replay saved.",
                              "CREATE PROFILE", "SELECT PROFILE", "Profile Changed!", "Oh Well...", "Ooops!",
                              "handle_menu", "Welcome Alexandrakis!", "Really delete 'Alexandrakis'?"})
        expect_inside(alert, FONT_MENU, title, CENTRE, 320, 135);
    const int black = makecol(0, 0, 0);
    for (const char* text :
         {"(last_game.qzr)", "Temporary file not found.", "Temporary file mismatch.", "Do you want to overwrite it?",
          "WARNING: It will be gone forever.", "Profile created!", "Failed to create profile.",
          "The profile you selected is broken.", "Now using profile 'Alexandrakis'",
          "You can create a profile later in the OPTIONS menu.", "Your profile has been created!",
          "That profile name is taken.", "unknown return value: 2147483647"})
        expect_inside(alert, FONT_SMALL, text, CENTRE, 320, 180, black);
    expect_inside(alert, FONT_SMALL, "(enter to continue)", RIGHT, 520, 200, makecol(80, 80, 80));
    // The buttons stand inside it too.
    for (int button : {OBJ_YES_BUTTON, OBJ_NO_BUTTON_ON})
        EXPECT_TRUE(alert.holds(inside(button, button == OBJ_YES_BUTTON ? 240 : 365, 220, 0))) << button;

    const area line = inside(OBJ_MESSAGE_PANEL, 103, 200, PANEL_BORDER);
    for (const char* key : {"LEFT", "RIGHT", "JUMP", "PAUSE"})
        expect_inside(line, FONT_MENU, std::string("press key for ") + key, CENTRE, 320, 220);

    const area name = inside(OBJ_MESSAGE_PANEL, 100, 140, PANEL_BORDER);
    expect_inside(name, FONT_MENU, "Enter profile name:", LEFT, 140, 149);
    expect_inside(name, FONT_SMALL, "...and press enter.", RIGHT, 480, 210, black);
}

// The save dialog: the paper stretched to 380 x 200 at (120, 140).
TEST_F(ScreenTexts, SaveDialog)
{
    const area box{120 + 5, 140 + 3, 120 + 380 - 8, 140 + 200 - 6};
    expect_inside(box, FONT_MENU, "SAVE REPLAY", LEFT, 140, 150);
    expect_inside(box, FONT_SMALL, "(enter to advance)", LEFT, 320, 312, makecol(80, 80, 80));
    const int black = makecol(0, 0, 0);
    expect_inside(box, FONT_SMALL, "Your name:", LEFT, 140, 194, black);
    expect_inside(box, FONT_SMALL, "Filename:", LEFT, 140, 234, black);
    expect_inside(box, FONT_SMALL, "Comment: (optional)", LEFT, 140, 274, black);
}

// The replay browser at rest (panel top y 25): title, the information box's
// headings and values in columns that stay apart, the messages, and the
// pictures beside the list.
TEST_F(ScreenTexts, ReplayBrowser)
{
    const int y = 25;
    const area panel = paper_inside(105, y - 15);
    expect_inside(panel, FONT_MENU, "SELECT REPLAY", LEFT, 130, y - 12);

    const area info{126, y + 311, 513, y + 393};
    const int dark = makecol(25, 25, 25), grey = makecol(85, 85, 85);
    // Left-aligned at 130 and 420, right-aligned at 300, 350 and 400.
    struct column {
        const char* heading;
        const char* widest;
        align how;
        int x;
    };
    const column columns[] = {{"NAME", "Alexandrakis", LEFT, 130},
                              {"SCORE", "9999999", RIGHT, 300},
                              {"FLOOR", "9999", RIGHT, 350},
                              {"COMBO", "999", RIGHT, 400},
                              {"DATE ", "28 Dec 2026 ", LEFT, 420}};
    for (int row = 0; row < 2; ++row) {
        int right_of_last = -1;
        for (const column& c : columns) {
            const std::string text = row == 0 ? c.heading : c.widest;
            const area a = text_ink(FONT_SMALL, text, c.how, c.x, row == 0 ? y + 335 : y + 350, dark);
            EXPECT_TRUE(info.holds(a)) << text << " " << show(a);
            EXPECT_GE(a.x0 - right_of_last, 4) << "\"" << text << "\" runs into the column before it";
            right_of_last = a.x1;
        }
    }
    expect_inside(info, FONT_SMALL, "CUSTOM GAME", RIGHT, 510, y + 315, grey);
    for (const char* message : {"This is a folder. Press ENTER to open it.",
                                "You need Sky Hopper 1.2 to view this replay.",
                                "You need Sky Hopper 1.3 to view this replay.", "Replay is broken."})
        expect_inside(info, FONT_SMALL, message, LEFT, 130, y + 350, makecol(80, 20, 20));

    // The film strip with the keys and the sort legend (with its markers)
    // stand between the list (to x 425) and the panel's edge, above the
    // information box.
    const area beside{427, panel.y0, panel.x1, y + 308};
    EXPECT_TRUE(beside.holds(inside(89, 430, y + 34, 0)));
    EXPECT_TRUE(beside.holds(inside(112, 431, y + 260, 0)));
    const area legend = inside(112, 431, y + 260, 1);
    EXPECT_TRUE(legend.holds(inside(115, 441, y + 274, 0)));
    EXPECT_TRUE(legend.holds(inside(116, 475, y + 274, 0)));
    EXPECT_TRUE(legend.holds(inside(114, 441, y + 286, 0)));
    EXPECT_TRUE(legend.holds(inside(113, 475, y + 286, 0)));
}

// The profile selector at rest (panel top y 50): the title, the first row
// within the list box, the trophy with the keys beside it.
TEST_F(ScreenTexts, ProfileSelector)
{
    const int y = 50;
    const area panel = paper_inside(125, y - 15);
    expect_inside(panel, FONT_MENU, "SELECT PROFILE", LEFT, 150, y - 12);
    const area list{146, y + 31, 394, y + 328};
    const int dark = makecol(25, 25, 25);
    expect_inside(list, FONT_SMALL, "> ~ CREATE NEW PROFILE ", LEFT, 146, y + 32, dark);
    expect_inside(list, FONT_SMALL, "  { Alexandrakis (current)", LEFT, 146, y + 32, dark);
    const area beside{406, panel.y0, panel.x1, panel.y1};
    EXPECT_TRUE(beside.holds(inside(OBJ_SELECTOR_DECORATION, 410, y + 24, 0)));
}

// The profile viewer's sheet (the paper bitmap, the sheet at (50, 0) in
// it): every line of the pages of a profile with the largest figures, the
// basic page clear of the advanced page's column at 290.
TEST_F(ScreenTexts, ProfileViewerSheet)
{
    const BITMAP* sheet = frontend_bitmap(OBJ_PAPER);
    ASSERT_NE(sheet, nullptr);
    const area box{50 + 5, 5, 50 + sheet->w - 10, sheet->h - 10};
    expect_inside(box, FONT_MENU, "profile: Alexandrakis", LEFT, 75, 10);

    PROFILE p{};
    std::snprintf(p.name, sizeof p.name, "Alexandrakis");
    std::snprintf(p.created, sizeof p.created, "28 Dec 2026");
    p.time_played = 9 * 86400 + 23 * 3600 + 59 * 60 + 59;
    p.games_played = p.custom_games_played = p.games_quit = 9999999;
    p.best_score = p.total_score = p.floors_jumped = p.combos_jumped = p.total_combo_floors = 9999999;
    p.best_floor = 999;
    p.best_combo = p.best_no_combo_floor = p.best_lost_combo = 999;
    for (int i = 0; i < 5; ++i) {
        p.best_js[i] = p.best_cc[i] = 999;
        p.cc_games[i] = 1;
        p.cc_total[i] = 999;
    }
    for (int i = 0; i < 10; ++i)
        p.combo_counts[i] = 9999999;
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            end = end == std::string::npos ? text.size() : end;
            out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    };
    const int ink = makecol(30, 20, 10);
    const area basic_column{box.x0, box.y0, 289 - 4, box.y1};
    const std::vector<std::string> general = lines(profile_data_page_general(&p, ""));
    const std::vector<std::string> basic = lines(profile_data_page_basic(&p));
    const std::vector<std::string> advanced = lines(profile_data_page_advanced(&p));
    // The pages from y 45, the two columns below the general page and its
    // ruled line (two lines high), the ruled line again below them (its
    // line ends the pages).
    const int columns_top = 45 + 10 * static_cast<int>(general.size()) + 20;
    const int pages_end = columns_top + 10 * static_cast<int>(std::max(basic.size(), advanced.size())) + 10;
    for (size_t i = 0; i < general.size(); ++i)
        if (!general[i].empty())
            expect_inside(box, FONT_STATS, general[i], LEFT, 85, 45 + 10 * static_cast<int>(i), ink);
    for (size_t i = 0; i < basic.size(); ++i)
        if (!basic[i].empty())
            expect_inside(basic_column, FONT_STATS, basic[i], LEFT, 85, columns_top + 10 * static_cast<int>(i), ink);
    for (size_t i = 0; i < advanced.size(); ++i)
        if (!advanced[i].empty())
            expect_inside(box, FONT_STATS, advanced[i], LEFT, 290, columns_top + 10 * static_cast<int>(i), ink);
    expect_inside(box, FONT_STATS, std::string(61, '-'), LEFT, 85, pages_end - 10, ink);
    // What the next rank asks for, from 120 above the paper's foot (the
    // sheet plus 50): below the pages, on the sheet, clear of the badge
    // (at (35, foot - 140)) and of the key hint under it.
    const int next_top = sheet->h + 50 - 120;
    EXPECT_LE(pages_end, next_top) << "the pages run into the next rank's lines";
    PROFILE beginner{};
    char next[512];
    set_next_rank_message(next, sizeof next, &beginner);
    const std::vector<std::string> rank = lines(std::string("To reach next rank:") + next);
    const area badge = inside(OBJ_RANK_BADGE_FIRST, 35, sheet->h + 50 - 140, 0);
    const area hint = text_ink(FONT_STATS, "(press any key)", LEFT, 62, sheet->h - 20, makecol(110, 90, 70));
    EXPECT_TRUE(box.holds(hint));
    EXPECT_LT(badge.y1, hint.y0);
    for (size_t i = 0; i < rank.size(); ++i) {
        const area a = text_ink(FONT_STATS, rank[i], LEFT, 150, next_top + 10 * static_cast<int>(i), ink);
        if (a.x1 < a.x0)
            continue;
        EXPECT_TRUE(box.holds(a)) << rank[i];
        EXPECT_GT(a.x0, badge.x1) << rank[i];
        EXPECT_TRUE(a.y1 < hint.y0 || a.x0 > hint.x1) << rank[i] << " runs into the key hint";
    }
}

// The high-score scroll (at x 160): every title and a full line of a
// table on the sheet (x 20 to width - 21 of the scroll), the name clear of
// the score; the "no scores yet" lines; the scroll signs on the screen.
TEST_F(ScreenTexts, HighScoreScroll)
{
    const BITMAP* top = frontend_bitmap(66);
    ASSERT_NE(top, nullptr);
    const area sheet{160 + 22, 0, 160 + top->w - 23, 479};
    for (const char* title : hisc_names)
        expect_inside(sheet, FONT_MENU, title, LEFT, 200, 100);
    expect_inside(sheet, FONT_MENU, "No scores yet", LEFT, 200, 60);
    const int ink = makecol(30, 20, 10);
    for (const char* line : {"Play a Classic Game: your best", "results will be written here."})
        expect_inside(sheet, FONT_STATS, line, LEFT, 200, 95, ink);
    expect_inside(sheet, FONT_STATS, "5.", RIGHT, 220, 95, ink);
    const area name = text_ink(FONT_STATS, "Alexandrakis", LEFT, 225, 95, ink);
    const area score = text_ink(FONT_STATS, "9999999", RIGHT, 420, 95, ink);
    EXPECT_TRUE(sheet.holds(name));
    EXPECT_TRUE(sheet.holds(score));
    EXPECT_GE(score.x0 - name.x1, 6) << "name and score run together";
    // The signs slide in to x 658 - 158.
    const area screen_area{0, 0, 639, 479};
    EXPECT_TRUE(screen_area.holds(inside(6, 500, 40, 0)));
    EXPECT_TRUE(screen_area.holds(inside(9, 500, 380, 0)));
}

// The results panel (its top at 139 once it has slid in): the three rows,
// label and value apart, the marks on the screen; the initials prompt, the
// rank-up line clear of the score line below it, the start-floor notice,
// and the score line of the game itself.
TEST_F(ScreenTexts, ResultsAndGameTexts)
{
    const BITMAP* panel = frontend_bitmap(62);
    ASSERT_NE(panel, nullptr);
    const area screen_area{0, 0, 639, 479};
    const int top = 139, H = panel->h;
    EXPECT_TRUE(screen_area.holds(inside(62, 320 - panel->w / 2, top, 0)));
    EXPECT_TRUE(screen_area.holds(inside(55, 320 - frontend_bitmap(55)->w / 2, top, 0)));
    const struct {
        int category;
        const char* widest;
    } rows[] = {{0, "9999999"}, {2, "9999"}, {1, "999"}};
    for (int r = 0; r < 3; ++r) {
        const int yr = top + H + 30 * r;
        const area label =
            text_ink(FONT_CREDITS_SMALL, std::string(category_names[rows[r].category]) + ":", LEFT, 200, yr + 3);
        const area value = text_ink(FONT_CREDITS_SMALL, rows[r].widest, RIGHT, 440, yr + 3);
        EXPECT_GE(value.x0 - label.x1, 6) << category_names[rows[r].category] << " runs into its value";
        EXPECT_TRUE(screen_area.holds(label));
        // The marks: personal best at 476, the place mark after it at 498.
        EXPECT_TRUE(screen_area.holds(inside(69, 476, yr + 13, 0)));
        EXPECT_TRUE(screen_area.holds(inside(68, 498, yr + 13, 0)));
    }
    expect_inside(screen_area, FONT_CREDITS_SMALL, "Enter your initials", CENTRE, 320, 2 * top + 80);
    const area rank_up = text_ink(FONT_CREDITS_SMALL, "rank up!", LEFT, 20, 320 + 70);
    const area score_line = text_ink(FONT_CREDITS_SMALL, "score: 9999999", LEFT, 8, 440);
    EXPECT_TRUE(screen_area.holds(score_line));
    EXPECT_LT(rank_up.y1, score_line.y0) << "\"rank up!\" at rest stands on the score line";
    for (const auto& [text, y] : {std::pair{"A new start floor", 300}, std::pair{"has been unlocked!", 350},
                                  std::pair{"(Get it in the options menu)", 440}})
        expect_inside(screen_area, FONT_CREDITS_SMALL, text, CENTRE, 320, y);
    // The notice's key hint between its last two lines.
    const area hint = text_ink(FONT_SMALL, "(enter to continue)", CENTRE, 320, 402, makecol(200, 200, 200));
    EXPECT_GT(hint.y0, text_ink(FONT_CREDITS_SMALL, "has been unlocked!", CENTRE, 320, 350).y1);
    EXPECT_LT(hint.y1, text_ink(FONT_CREDITS_SMALL, "(Get it in the options menu)", CENTRE, 320, 440).y0);
    // The combo counter's digits in their box (object 14 at (-8, 210)).
    const area combo_box = inside(14, -8, 210, 2);
    expect_inside({std::max(combo_box.x0, 0), combo_box.y0, combo_box.x1, combo_box.y1}, FONT_CREDITS_BIG, "999",
                  CENTRE, 42, 210);
}

// The credits, the pause and exit questions and the title screen's lines:
// on the screen, the welcome line clear of the version.
TEST_F(ScreenTexts, CreditsPauseAndTitleLines)
{
    const area screen_area{4, 0, 635, 479};
    expect_inside(screen_area, FONT_CREDITS_BIG, "Thanks for playing!", CENTRE, 320, 280);
    expect_inside(screen_area, FONT_CREDITS_SMALL, "DESIGN & CODING: Cloudstep Games", CENTRE, 320, 360);
    expect_inside(screen_area, FONT_CREDITS_SMALL, "GRAPHICS: drawn in code", CENTRE, 320, 390);
    expect_inside(screen_area, FONT_MENU, "DO YOU REALLY WANT TO EXIT?", CENTRE, 320, 160);
    expect_inside(screen_area, FONT_SMALL, "Press any key to resume", CENTRE, 320, 210);
    expect_inside(screen_area, FONT_SMALL, "Press ESC to exit", CENTRE, 320, 240);
    const area version = text_ink(FONT_SMALL, "v1.5.1 ", LEFT, 5, 3, makecol(100, 21, 20));
    for (const char* welcome : {"Welcome, Alexandrakis! Your rank is *****.",
                                "Welcome to Sky Hopper! Start a profile in the profile menu."}) {
        const area w = text_ink(FONT_SMALL, welcome, RIGHT, 638, 3, makecol(50, 50, 50));
        EXPECT_GE(w.x0 - version.x1, 6) << welcome;
    }
}

// Every menu with every value its items can show, drawn by the menu engine
// on its panel: the main menu's panel (object 71 at (330, 280)) with the
// menus at (355, 285), the after-game panel (87 at (120, 140)) with its
// menu at (180, 160). The character stands on the start-floor tiles with
// his head above the panel, as the hero stands above it, so the graphics
// menu is held to the panel's sides and foot only.
TEST_F(ScreenTexts, MenusOnTheirPanels)
{
    ASSERT_GE(check_characters("rodney_the_homeboy"), 1);
    init_menu_records();
    set_menu_values();
    menu_params.font = frontend_font(FONT_MENU);
    menu_params.marker = frontend_bitmap(72);
    menu_params.numbers = data;
    menu_params.text_height = text_height(menu_params.font);
    // The widest start-floor tiles and the last character's name.
    menu_params.number_index = 3 * 9 + 17;
    play_char.value = 0;
    apply_menu_values();
    ASSERT_NE(play_char.preview, nullptr);

    auto menu_ink = [&](MENU_ITEM* items, int x, int y, int selected) {
        reset_menu(items, &menu_params, selected);
        clear();
        draw_menu(canvas_, items, &menu_params, x + MARGIN, y + MARGIN, 0);
        return ink();
    };
    auto each_selection = [&](MENU_ITEM* items, auto check) {
        for (int i = 0; i <= menu_last_index(items); ++i)
            if (items[i].flags & MENU_SELECTION_ITEM) {
                MENU_SELECTION* s = static_cast<MENU_SELECTION*>(items[i].data);
                const int keep = s->value;
                for (s->value = 0; s->value < s->count; ++s->value)
                    check(std::string(items[i].text) + ": " + s->labels[s->value]);
                s->value = keep;
            }
        check("");
    };
    const area main_panel = inside(71, 330, 280, PANEL_BORDER);
    MENU_ITEM* const main_menus[] = {main_menu, play_menu, custom_menu, opt_menu, profile_menu, snd_menu, ctrl_menu};
    for (MENU_ITEM* items : main_menus)
        each_selection(items, [&](const std::string& value) {
            // The marker is widest on the longest item; every item gets it once.
            for (int sel = 0; sel <= menu_last_index(items); ++sel) {
                const area a = menu_ink(items, MAIN_MENU_X, MAIN_MENU_Y, sel);
                EXPECT_TRUE(main_panel.holds(a)) << items[0].text << " menu " << value << " item " << sel
                                                 << ": ink " << show(a) << " leaves " << show(main_panel);
            }
        });
    // Every key name in the controls menu.
    int32_t* left_key = static_cast<int32_t*>(ctrl_menu[0].data);
    const int32_t keep = *left_key;
    for (int code = 0; code <= 126; ++code) {
        *left_key = code;
        const area a = menu_ink(ctrl_menu, MAIN_MENU_X, MAIN_MENU_Y, 0);
        char name[32];
        key_to_str(code, name, sizeof name);
        EXPECT_TRUE(main_panel.holds(a)) << "key " << name << ": ink " << show(a);
    }
    *left_key = keep;
    // The graphics menu, with the character, at every eye-candy choice.
    each_selection(gfx_menu, [&](const std::string& value) {
        const area a = menu_ink(gfx_menu, MAIN_MENU_X, MAIN_MENU_Y, 0);
        EXPECT_GE(a.x0, main_panel.x0) << value;
        EXPECT_LE(a.x1, main_panel.x1) << value;
        EXPECT_LE(a.y1, main_panel.y1) << value;
        EXPECT_GE(a.y0, main_panel.y0 - play_char.preview->h) << value;
    });

    const area after_game = inside(OBJ_WELCOME_PANEL, 120, 140, PANEL_BORDER);
    for (int sel = 0; sel <= menu_last_index(replay_menu); ++sel) {
        const area a = menu_ink(replay_menu, 180, 160, sel);
        EXPECT_TRUE(after_game.holds(a)) << "after-game menu item " << sel << ": ink " << show(a);
    }
    destroy_characters();
}
