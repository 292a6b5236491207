/*
 * Compares the XML report built from a replay and the game data of its run with exact expected
 * text, and checks how game data collects combos, jump sequences and key presses. The shared
 * fixture holds a replay with claimed results and game data with equal actual results, linked so
 * that the report can read both sides. Each test changes one side or the other and looks for the
 * effect in the output. A small wrapper turns the five section switches into the array the report
 * takes, and their order there matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game/records/game_data.h"
#include "game/records/replay.h"

namespace {

struct fixture {
    REPLAY* r = create_replay(4);
    GAME_DATA* d = create_game_data();
    fixture()
    {
        std::strcpy(r->date, "15 Jan 2025");
        std::strcpy(r->name, "Ann");
        // The start speed differs from the other settings, so the full report would show it if two
        // of them were swapped.
        r->floor_shrink = r->floor_size = r->speed_increase = r->gravity = 1;
        r->start_speed = 5;
        r->score = d->score = 520;
        r->floor = d->floor = 50;
        r->combo = d->combo = 4;
        r->ccc[0] = d->ccc[0] = 30;
        r->js[2] = d->js[2] = 2;
        d->replay = r;
    }
    ~fixture()
    {
        // The game data only points at the replay and does not own it, so both are destroyed here,
        // the one holding the pointer first.
        destroy_game_data(d);
        destroy_replay(r);
    }
};

std::string report(const GAME_DATA* d, int jumps, int combos, int sd, int keys, int tiny)
{
    const int flags[5] = {jumps, combos, sd, keys, tiny};
    return game_data_report(d, flags);
}

TEST(Report, TinyVerdict)
{
    fixture f;
    EXPECT_EQ(report(f.d, 0, 0, 0, 0, 1),
              "<qzrcheck_results file_status=\"ok\" header=\"QZR140\" date=\"15 Jan 2025\">\n"
              "  <result>match</result>\n"
              "</qzrcheck_results>\n");
    // The tiny flag wins over the others; any one differing result is a mismatch.
    int32_t* fields[] = {&f.d->score, &f.d->floor, &f.d->combo, &f.d->no_combo_floor, &f.d->lost_combo,
                         &f.d->ccc[4], &f.d->js[0]};
    // Each field is put back after its check, so exactly one result differs at a time. ccc[4] and
    // js[0] are 0 on both sides before that, which shows that a level the replay does not claim
    // still counts for the verdict.
    for (int32_t* v : fields) {
        *v += 1;
        EXPECT_NE(report(f.d, 1, 1, 1, 1, 1).find("<result>mismatch</result>"), std::string::npos);
        *v -= 1;
    }
    // All results are equal again at this point, so the mismatch comes from the unfinished flag
    // alone.
    f.d->unfinished = 1;
    const std::string unfinished = report(f.d, 0, 0, 0, 0, 1);
    EXPECT_NE(unfinished.find("file_status=\"unfinished\""), std::string::npos);
    EXPECT_NE(unfinished.find("mismatch"), std::string::npos);
}

TEST(Report, FullReportWordForWord)
{
    fixture f;
    f.d->ccc[1] = 77;  // not claimed: not listed in either section
    std::strcpy(f.r->comment, "nice");
    f.r->rejump = 1;
    // Levels are printed as index + 1, so ccc[0] becomes level 1 and js[2] level 3. The actual
    // section lists just the levels claimed in the replay, which is why the 77 appears nowhere.
    EXPECT_EQ(report(f.d, 0, 0, 0, 0, 0),
              "<qzrcheck_results file_status=\"ok\" header=\"QZR140\" date=\"15 Jan 2025\">\n"
              "  <player>\n    <name>Ann</name>\n  </player>\n"
              "  <game>\n    <comment>nice</comment>\n    <settings>\n"
              "      <floor_shrink>1</floor_shrink>\n      <floor_size>1</floor_size>\n"
              "      <speed_increase>1</speed_increase>\n      <start_speed>5</start_speed>\n"
              "      <gravity>1</gravity>\n      <rejump>1</rejump>\n    </settings>\n  </game>\n"
              "  <results>\n    <claimed_results>\n"
              "      <score>520</score>\n      <floor>50</floor>\n      <combo>4</combo>\n"
              "      <no_combo_floor>0</no_combo_floor>\n      <lost_combo>0</lost_combo>\n"
              "      <ccc level=\"1\">30</ccc>\n      <js level=\"3\">2</js>\n"
              "    </claimed_results>\n    <actual_results>\n"
              "      <score>520</score>\n      <floor>50</floor>\n      <combo>4</combo>\n"
              "      <no_combo_floor>0</no_combo_floor>\n      <lost_combo>0</lost_combo>\n"
              "      <ccc level=\"1\">30</ccc>\n      <js level=\"3\">2</js>\n"
              "    </actual_results>\n  </results>\n</qzrcheck_results>\n");
}

TEST(Report, SectionsByFlag)
{
    fixture f;
    add_combo(f.d, {3, 9, 6});
    add_jump_sequence(f.d, {1, 2, 4});
    f.r->num_samples = 1;
    // 50.004 and 49.996 both round to 50.00 at two decimals, while the floor 41.9 is cut to 41
    // instead of being rounded up to 42.
    f.r->clk[0] = 50.004f;
    f.r->qpc[0] = 49.996f;
    f.r->tme[0] = 50;
    f.r->dns[0] = 1.5f;
    f.r->flr[0] = 41.9f;
    f.d->left = 2;
    f.d->jump = 1;
    const char* combos = "    <combos>\n      <combo start=\"3\" end=\"9\">6</combo>\n    </combos>\n";
    const char* jumps = "    <jumps>\n      <sequence dist=\"2\" start=\"1\">4</sequence>\n    </jumps>\n";
    const char* keys = "  <keys>\n    <left>2</left>\n    <right>0</right>\n    <jump>1</jump>\n  </keys>\n";
    const char* sd = "  <sd>\n    <entry clk=\"50.00\" qpc=\"50.00\" tme=\"50.00\" dns=\"1.50\" flr=\"41\" />\n  </sd>\n";
    // Runs through all 16 combinations, one bit per section. Mask 10, for instance, is binary 1010
    // and asks for combos and keys, so jumps and sd must be absent.
    for (int mask = 0; mask < 16; ++mask) {
        const int j = mask & 1, c = (mask >> 1) & 1, s = (mask >> 2) & 1, k = (mask >> 3) & 1;
        const std::string out = report(f.d, j, c, s, k, 0);
        EXPECT_EQ(out.find(combos) != std::string::npos, c == 1) << mask;
        EXPECT_EQ(out.find(jumps) != std::string::npos, j == 1) << mask;
        EXPECT_EQ(out.find(keys) != std::string::npos, k == 1) << mask;
        EXPECT_EQ(out.find(sd) != std::string::npos, s == 1) << mask;
        // Order: combos, jumps, end of results, keys, sd, closing line.
        const size_t results_end = out.find("  </results>\n");
        if (c) {
            EXPECT_LT(out.find(combos), results_end);
        }
        if (j && c) {
            EXPECT_LT(out.find(combos), out.find(jumps));
        }
        if (k) {
            EXPECT_GT(out.find(keys), results_end);
        }
        if (k && s) {
            EXPECT_LT(out.find(keys), out.find(sd));
        }
        // The closing line is 20 characters long with its newline, so nothing may follow it
        // whichever sections are on.
        EXPECT_EQ(out.substr(out.size() - 20), "</qzrcheck_results>\n");
    }
}

TEST(Report, ReplayTextsAreEscaped)
{
    fixture f;
    std::strcpy(f.r->name, "<b>&'\"");
    std::strcpy(f.r->comment, "</comment><x a=\"1\">");
    // The date is printed inside an attribute, where an unescaped quote would end the value early.
    std::strcpy(f.r->date, "\"><evil/>");
    const std::string out = report(f.d, 0, 0, 0, 0, 0);
    EXPECT_NE(out.find("<name>&lt;b&gt;&amp;&apos;&quot;</name>"), std::string::npos);
    EXPECT_NE(out.find("<comment>&lt;/comment&gt;&lt;x a=&quot;1&quot;&gt;</comment>"), std::string::npos);
    EXPECT_NE(out.find("date=\"&quot;&gt;&lt;evil/&gt;\""), std::string::npos);
    // A name filling its whole field (no terminator) stops at the field's end.
    std::memset(f.r->name, 'n', sizeof f.r->name);
    EXPECT_NE(report(f.d, 0, 0, 0, 0, 0).find("<name>" + std::string(32, 'n') + "</name>"), std::string::npos);
}

TEST(GameData, AppendsAndKeyCounts)
{
    fixture f;
    // A sequence whose last value is 0 is dropped and takes up no entry.
    add_jump_sequence(f.d, {5, 1, 0});
    EXPECT_EQ(f.d->num_sequences, 0);
    // One append more than the arrays hold. The extra one has to be ignored: the last slot keeps
    // start MAX - 1 and is not overwritten by the entry with start MAX.
    for (int i = 0; i < GAME_DATA_MAX_ENTRIES + 1; ++i) {
        add_combo(f.d, {i, i + 2, 2});
        add_jump_sequence(f.d, {i, 1, 1});
    }
    EXPECT_EQ(f.d->num_combos, GAME_DATA_MAX_ENTRIES);
    EXPECT_EQ(f.d->num_sequences, GAME_DATA_MAX_ENTRIES);
    EXPECT_EQ(f.d->combos[GAME_DATA_MAX_ENTRIES - 1].start, GAME_DATA_MAX_ENTRIES - 1);

    // (left), (left and jump), (nothing), (left): 2 left presses, 1 jump.
    f.r->entries[0] = {0x01, 3};
    f.r->entries[1] = {0x11, 0};
    f.r->entries[2] = {0x00, 9};
    f.r->entries[3] = {0x01, 0};
    game_data_count_keys(f.d, f.r);
    EXPECT_EQ(f.d->left, 2);
    EXPECT_EQ(f.d->right, 0);
    EXPECT_EQ(f.d->jump, 1);
}

}  // namespace
