// The statistics pages and file, and the ranks with their messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/records/profile.h"
#include "game/records/profile_stats.h"
#include "game/records/rank.h"
#include "records_fixture.h"

namespace {

// Compares the statistics texts and the rank results with exact expected strings, using fresh
// records that are never saved. profile_ptr owns such a record and destroys it at the end of the
// scope; its arrow operator lets a test fill in fields directly, while `p.p` passes the raw
// pointer to the functions under test. The ranks are tested from the same fields, first as number
// and label, then as the message that names what is missing for the next rank.
struct profile_ptr {
    PROFILE* p;
    explicit profile_ptr(const char* name) : p(new_profile_record(name, "2025-03-07")) {}
    ~profile_ptr() { destroy_profile(p); }
    PROFILE* operator->() const { return p; }
};

}  // namespace

TEST(ProfileStats, TimeText)
{
    // The text starts at the largest unit that is not zero and then names each smaller one, even
    // at zero, as 3600 shows. Zero and one take the singular. Zero and negative times give "none".
    // The largest value splits into 24855 days and 11647 seconds, which are 3 hours, 14 minutes
    // and 7 seconds.
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {
        {0, "none"},
        {1, "1 second"},
        {59, "59 seconds"},
        {61, "1 minute, 1 second"},
        {3600, "1 hour, 0 minute, 0 second"},
        {7322, "2 hours, 2 minutes, 2 seconds"},
        {86400, "1 day, 0 hour, 0 minute, 0 second"},
        {90061, "1 day, 1 hour, 1 minute, 1 second"},
        {2 * 86400 + 23 * 3600 + 59 * 60 + 58, "2 days, 23 hours, 59 minutes, 58 seconds"},
        {-5, "none"},
        {2147483647, "24855 days, 3 hours, 14 minutes, 7 seconds"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profile_time_text(c.seconds), c.text) << c.seconds;
}

TEST(ProfileStats, FileOfANewProfileWordForWord)
{
    profile_ptr p("guest");
    // Differs from the creation date, so that mixing up the two date lines would show.
    std::strcpy(p->last_updated, "2025-03-08");
    const std::string expect = std::string("SKY HOPPER 1.4 PROFILE\n") +
                               "**********************************************\n"
                               "Profile name:          guest\n"
                               "Last updated:          2025-03-08\n"
                               "Rank:                  no rank\n"
                               "Created:               2025-03-07\n"
                               "\n"
                               "Time played:           none\n"
                               "Games played:          0" + std::string(17, ' ') + "Custom games played:      0\n" +
                               "Games quit:            0\n"
                               "\n"
                               "Best score ever:          0\n"
                               "Total score:              0\n"
                               "Highest floor ever:       0\n"
                               "Floors jumped:            0\n"
                               "Best combo ever:          0\n"
                               "Combos jumped:            0\n"
                               "Total jumps:    0\n"
                               "\n"
                               "\n";
    // With no games played, the lines for averages, for the best floor without combos and for the
    // clock challenges are left out instead of being printed as zero.
    EXPECT_EQ(profile_stats_text(p.p), expect);
}

TEST(ProfileStats, PagesOfAPlayedProfile)
{
    profile_ptr p("ann");
    p->games_played = 4;
    p->custom_games_played = 12;
    p->games_quit = 1;
    p->time_played = 3725;
    p->best_score = 9000;
    p->total_score = 20001;
    p->best_floor = 321;
    p->floors_jumped = 801;
    p->best_no_combo_floor = 55;
    p->best_combo = 40;
    p->combos_jumped = 9;
    p->total_combo_floors = 100;
    p->best_lost_combo = 8;
    p->best_js[0] = 6;
    p->best_js[3] = 2;
    p->best_cc[0] = 70;
    p->best_cc[2] = 30;
    // 230 over 4 games is 57.5, and the page shows 57: averages are cut, not rounded.
    p->cc_games[0] = 4;
    p->cc_total[0] = 230;
    p->cc_games[2] = 0;  // a best without games gives no average
    // The first and last of the ten counters, which appear as "Good" and "No way!"; the zero
    // counters between them get no line.
    p->combo_counts[0] = 5;
    p->combo_counts[9] = 1;
    p->total_jumps = 1234;

    EXPECT_EQ(profile_data_page_general(p.p, ""),
              std::string("Created:        2025-03-07\n")
              + "\n"
              + "Time played:    1 hour, 2 minutes, 5 seconds\n"
              + "Games played:   4" + std::string(17, ' ') + "Custom games played:     12\n"
              + "Games quit:     1\n"
              + "\n");
    // Averages divide by the 4 regular games and leave out the 12 custom ones: 20001 / 4 gives
    // 5000, 801 / 4 gives 200 and 9 / 4 gives 2. The combo length is 100 floors over 9 combos, so
    // 11. Of the rows in a row, just indexes 0 and 3 are set, hence singles and quadruples without
    // the two between.
    EXPECT_EQ(profile_data_page_basic(p.p),
              "Best score ever:       9000\n"
              "Avg score per game:    5000\n"
              "Total score:          20001\n"
              "Highest floor ever:     321\n"
              "Avg floors per game:    200\n"
              "Floors jumped:          801\n"
              "Top Floor, No Combo:     55\n"
              "Best combo ever:         40\n"
              "Avg combos per game:      2\n"
              "Avg combo length:        11\n"
              "Combos jumped:            9\n"
              "Longest Lost Combo:       8\n"
              "Singles in a Row:         6\n"
              "Quadruples in a Row:      2\n"
              "\n");
    // Array index 0 is printed as challenge 1 and index 2 as challenge 3. Label and number
    // together fill 27 columns, as on the basic page.
    EXPECT_EQ(profile_data_page_advanced(p.p),
              "Clock Challenge 1:       70\n"
              "Clock Challenge 3:       30\n"
              "\n"
              "Average CC 1:            57\n"
              "\n"
              "Good:" + std::string(21, ' ') + "5\n" +
              "No way!" + std::string(19, ' ') + "1\n"
              "\n");
    EXPECT_EQ(profile_data_page_extra(p.p), "Total jumps:    1234\n\n");

    // The custom-games column stays put for long counts and runs on after
    // eleven digits.
    p->games_played = -2147483647 - 1;
    // The count is padded to 18 columns: one digit is followed by 17 spaces, and the 11 characters
    // of the smallest int32_t by 7.
    EXPECT_NE(profile_data_page_general(p.p, "").find("Games played:   -2147483648" + std::string(7, ' ') + "Custom"),
              std::string::npos);
}

TEST(Ranks, ThresholdsAndLabels)
{
    // A rank needs all its thresholds at once, so the weakest value decides: floor 100 with a 7
    // floor combo gives E at clock value 55 but F at 54. From "*" upwards the floor reached
    // without combos counts too, which is why 399 stays at A and 400 does not.
    const struct {
        int floor, combo, no_combo, clock1, id;
        const char* label;
    } cases[] = {
        {0, 0, 0, 0, 0, "no rank"},        {49, 100, 100, 100, 0, "no rank"}, {50, 0, 0, 0, 1, "F"},
        {100, 7, 0, 55, 2, "E"},           {100, 7, 0, 54, 1, "F"},           {150, 15, 0, 65, 3, "D"},
        {200, 25, 0, 75, 4, "C"},          {300, 35, 0, 85, 5, "B"},          {400, 70, 0, 95, 6, "A"},
        {500, 120, 399, 200, 6, "A"},      {500, 120, 400, 105, 7, "*"},      {600, 200, 500, 115, 8, "**"},
        {750, 300, 600, 125, 9, "***"},    {1000, 400, 700, 135, 10, "****"}, {1500, 650, 1200, 145, 11, "*****"},
        {1500, 650, 1200, 144, 10, "****"}, {99999, 99999, 99999, 99999, 11, "*****"},
    };
    for (const auto& c : cases) {
        profile_ptr p("r");
        p->best_floor = c.floor;
        p->best_combo = c.combo;
        p->best_no_combo_floor = c.no_combo;
        p->best_cc[0] = c.clock1;
        EXPECT_EQ(get_rank_id(p.p), c.id) << c.floor << "/" << c.combo << "/" << c.no_combo << "/" << c.clock1;
        EXPECT_STREQ(get_rank(p.p), c.label);
    }
}

TEST(Ranks, NextRankMessages)
{
    // A message lists the unmet conditions of the next rank alone, in the order floor, combo,
    // Hurry Up, no combos. With 500, 120, 399 and 200, three conditions for "*" are met, so one
    // line remains. The top rank has nothing left to reach and gives an empty text.
    const struct {
        int floor, combo, no_combo, clock1;
        const char* message;
    } cases[] = {
        {0, 0, 0, 0, "\n - Get to floor 50!"},
        {500, 120, 399, 200, "\n - Reach floor 400 without combos!"},
        {50, 0, 0, 0, "\n - Get to floor 100!\n - Make a 7 floor combo!\n - Reach floor 55 before 1st Hurry Up!"},
        {400, 70, 0, 95,
         "\n - Get to floor 500!\n - Make a 120 floor combo!\n - Reach floor 105 before 1st Hurry Up!"
         "\n - Reach floor 400 without combos!"},
        {1500, 650, 1200, 145, ""},
    };
    for (const auto& c : cases) {
        profile_ptr p("m");
        p->best_floor = c.floor;
        p->best_combo = c.combo;
        p->best_no_combo_floor = c.no_combo;
        p->best_cc[0] = c.clock1;
        char buf[256];
        // Filled with a visible character, so that a missing terminator, or an empty message that
        // was never written, makes the comparison fail.
        std::memset(buf, 'x', sizeof buf);
        set_next_rank_message(buf, sizeof buf, p.p);
        EXPECT_STREQ(buf, c.message);
        // A small buffer gets a cut, terminated message.
        char small[12];
        // Twelve bytes hold 11 characters and the terminator, so the first message ends after "Get
        // to ". For the empty message, substr yields an empty string as well.
        set_next_rank_message(small, sizeof small, p.p);
        EXPECT_EQ(std::string(small), std::string(c.message).substr(0, sizeof small - 1));
    }
}
