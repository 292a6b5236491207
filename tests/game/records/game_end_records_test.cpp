// What a finished game leaves in the records: statistics, the best-result
// replays (saved before the old ones go, never deleting outside the replay
// folder) and the last game with its read-back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "game/records/game_end_records.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "platform/atomic_file.h"
#include "tests/game/records/records_fixture.h"

namespace fs = std::filesystem;

namespace {

struct profile_deleter {
    void operator()(PROFILE* p) const { destroy_profile(p); }
};
// `unique_ptr` does not call this for a null pointer, so the result of a failed `load_replay` can
// be put into a `replay_ptr` and then checked.
struct replay_deleter {
    void operator()(REPLAY* r) const { destroy_replay(r); }
};
using profile_ptr = std::unique_ptr<PROFILE, profile_deleter>;
using replay_ptr = std::unique_ptr<REPLAY, replay_deleter>;

// A short recorded game; returns the run count a save writes.
replay_ptr recorded(int* count)
{
    replay_ptr r(create_replay(REPLAY_RECORD_RUNS));
    int pos = 0;
    // `pos` is carried from call to call, so the same variable must go through all of them,
    // starting at 0. The saves then get `pos + 2` as their count.
    for (uint8_t b : {0x10, 0x10, 0x02, 0x02, 0x00})
        replay_record_tick(r.get(), &pos, b, false);
    replay_record_tick(r.get(), &pos, 0, true);
    std::strcpy(r->name, "amy");
    *count = pos + 2;
    return r;
}

// Results in category order: score, best combo, floor, lost combo, no-combo
// floor, five clocks, five sequences.
using results_t = int32_t[RESULT_COUNT];

class GameEndRecords : public RecordsFiles {
protected:
    const char* dir = "profiles/amy/replays/";
    void SetUp() override
    {
        RecordsFiles::SetUp();
        fs::create_directories(user(dir));
    }
    bool has(const std::string& name) const { return fs::exists(user(std::string(dir) + name)); }
};

}  // namespace

TEST(GameEndStatistics, ClassicAddsUpCustomOnlyCounts)
{
    profile_ptr p(new_profile_record("amy", "2025-03-07"));
    // Booked twice, so the totals are doubled: floor 57 gives 114, score 742 gives 1484, and the
    // arguments 3 and 21 give 6 combos and 42 combo floors. Of the five clocks the second is 0,
    // which must not count as a game.
    const results_t game = {742, 6, 57, 3, 12, 23, 0, 9, 0, 0, 4, 2, 0, 0, 0};
    book_game_statistics(p.get(), game, 3, 21, false);
    book_game_statistics(p.get(), game, 3, 21, false);
    EXPECT_EQ(p->games_played, 2);
    EXPECT_EQ(p->floors_jumped, 114);
    EXPECT_EQ(p->total_score, 1484);
    EXPECT_EQ(p->combos_jumped, 6);
    EXPECT_EQ(p->total_combo_floors, 42);
    EXPECT_EQ(p->cc_games[0], 2);
    EXPECT_EQ(p->cc_total[0], 46);
    EXPECT_EQ(p->cc_games[1], 0);  // no result, no game counted
    EXPECT_EQ(p->cc_games[2], 2);
    EXPECT_EQ(p->cc_total[2], 18);
    EXPECT_EQ(p->custom_games_played, 0);

    book_game_statistics(p.get(), game, 3, 21, true);
    EXPECT_EQ(p->custom_games_played, 1);
    EXPECT_EQ(p->games_played, 2);
    EXPECT_EQ(p->total_score, 1484);
}

TEST(GameEndStatistics, OnlyPlainReplayNamesMayBeDeleted)
{
    // A slot is deletable when it is a bare name ending in `.qzr`, in either letter case. Path
    // separators, a drive colon, a control character, a name that is only the extension and the
    // name `last_game.qzr` each rule it out.
    struct {
        const char* slot;
        bool deletable;
    } cases[] = {
        {"amy_best_floor_57.qzr", true},
        {"amy_best_floor_57.QZR", true},
        {"", false},
        {"../../hopper.cfg", false},
        {"../x.qzr", false},
        {"sub/x.qzr", false},
        {"sub\\x.qzr", false},
        {"c:x.qzr", false},
        {"hopper.cfg", false},
        {".qzr", false},
        {"last_game.qzr", false},
        {"LAST_GAME.QZR", false},
        {"..", false},
        {"a\x01.qzr", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(best_replay_slot_deletable(c.slot), c.deletable) << c.slot;
    // Without a closing zero the check must refuse the slot instead of reading on behind it.
    char unterminated[32];
    std::memset(unterminated, 'a', sizeof unterminated);
    EXPECT_FALSE(best_replay_slot_deletable(unterminated));
}

TEST_F(GameEndRecords, BestReplaysReplaceOnlyWhatImproved)
{
    profile_ptr p(new_profile_record("amy", "2025-03-07"));
    int count = 0;
    replay_ptr r = recorded(&count);

    // Five results are above zero, at places 0, 2, 4, 5 and 10, and those five must be marked and
    // saved. A zero is no improvement on a new profile, so no file is written for the combo.
    const results_t first = {742, 0, 57, 0, 12, 23, 0, 0, 0, 0, 4, 0, 0, 0, 0};
    int marks[RESULT_COUNT] = {};
    EXPECT_EQ(save_best_replays(p.get(), r.get(), count, dir, first, marks), 0);
    for (const char* f : {"amy_best_floor_57.qzr", "amy_best_score_742.qzr", "amy_best_no_combo_12.qzr",
                          "amy_best_cc1_23.qzr", "amy_best_jj1_4.qzr"})
        EXPECT_TRUE(has(f)) << f;
    EXPECT_FALSE(has("amy_best_combo_0.qzr"));
    EXPECT_STREQ(p->best_replay[2], "amy_best_floor_57.qzr");
    EXPECT_EQ(p->best_floor, 57);
    const int expect_marks[RESULT_COUNT] = {1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < RESULT_COUNT; ++i)
        EXPECT_EQ(marks[i], expect_marks[i]) << i;

    // Better floor and score only: their old files go, the rest stay.
    const results_t second = {900, 0, 70, 0, 5, 10, 0, 0, 0, 0, 2, 0, 0, 0, 0};
    int marks2[RESULT_COUNT] = {};
    // The value is part of the file name, so a better result gets a new file and the old one must
    // be deleted separately. Score goes from 742 to 900 and floor from 57 to 70; 5 against 12, 10
    // against 23 and 2 against 4 are worse and must leave slot and file alone.
    save_best_replays(p.get(), r.get(), count, dir, second, marks2);
    EXPECT_FALSE(has("amy_best_floor_57.qzr"));
    EXPECT_FALSE(has("amy_best_score_742.qzr"));
    EXPECT_TRUE(has("amy_best_floor_70.qzr"));
    EXPECT_TRUE(has("amy_best_score_900.qzr"));
    for (const char* f : {"amy_best_no_combo_12.qzr", "amy_best_cc1_23.qzr", "amy_best_jj1_4.qzr"})
        EXPECT_TRUE(has(f)) << f;
    EXPECT_EQ(marks2[2], 1);
    EXPECT_EQ(marks2[4], 0);

    // Every best file the profile names loads.
    for (int i = 0; i < RESULT_COUNT; ++i) {
        if (!p->best_replay[i][0])
            continue;
        replay_ptr back(load_replay((std::string(dir) + p->best_replay[i]).c_str()));
        EXPECT_NE(back, nullptr) << p->best_replay[i];
    }
}

TEST_F(GameEndRecords, ForgedSlotDeletesNothingOutsideTheFolder)
{
    write_all(user("hopper.cfg"), {1, 2, 3});
    write_all(user("profiles/amy/amy.qzp"), {4, 5, 6});
    profile_ptr p(new_profile_record("amy", "2025-03-07"));
    std::strcpy(p->best_replay[2], "../../hopper.cfg");
    // From the replay folder this leads to the profile file written above.
    std::strcpy(p->best_replay[0], "../amy.qzp");
    int count = 0;
    replay_ptr r = recorded(&count);
    // Only score and floor are above zero, the two categories with forged slots, so the save has
    // to deal with the old name in both.
    const results_t game = {100, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int marks[RESULT_COUNT] = {};
    save_best_replays(p.get(), r.get(), count, dir, game, marks);
    EXPECT_TRUE(fs::exists(user("hopper.cfg")));
    EXPECT_TRUE(fs::exists(user("profiles/amy/amy.qzp")));
    EXPECT_TRUE(has("amy_best_floor_10.qzr"));
    EXPECT_STREQ(p->best_replay[2], "amy_best_floor_10.qzr");
    EXPECT_STREQ(p->best_replay[0], "amy_best_score_100.qzr");
}

TEST_F(GameEndRecords, FailedSaveKeepsThePreviousBestReplay)
{
    profile_ptr p(new_profile_record("amy", "2025-03-07"));
    int count = 0;
    replay_ptr r = recorded(&count);
    const results_t first = {0, 0, 57, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int marks[RESULT_COUNT] = {};
    save_best_replays(p.get(), r.get(), count, dir, first, marks);
    ASSERT_TRUE(has("amy_best_floor_57.qzr"));
    const auto before = read_all(user(std::string(dir) + "amy_best_floor_57.qzr"));

    const atomic_fault faults[] = {{ATOMIC_FAULT_BEGIN, 0}, {ATOMIC_FAULT_WRITE, 100}, {ATOMIC_FAULT_RENAME, 0}};
    for (const atomic_fault& fault : faults) {
        atomic_file_set_fault_for_test(&fault);
        // `best_floor` keeps the raised value after a failed save, so each round must beat the
        // round before it. This holds as long as the faults are listed by rising `point`.
        const results_t better = {0, 0, 80 + fault.point, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        int m[RESULT_COUNT] = {};
        EXPECT_EQ(save_best_replays(p.get(), r.get(), count, dir, better, m), 1);
        atomic_file_set_fault_for_test(nullptr);
        EXPECT_EQ(read_all(user(std::string(dir) + "amy_best_floor_57.qzr")), before);
        // The slot must go on naming the file that exists, so it still says 57 while `best_floor`
        // has moved on.
        EXPECT_STREQ(p->best_replay[2], "amy_best_floor_57.qzr");
        EXPECT_FALSE(has("amy_best_floor_" + std::to_string(80 + fault.point) + ".qzr"));
        // The result itself is true and stays the best.
        EXPECT_EQ(p->best_floor, 80 + fault.point);
        EXPECT_EQ(m[2], 1);
    }
}

TEST_F(GameEndRecords, LastGameIsReadBackOrCountsAsFailed)
{
    int count = 0;
    replay_ptr r = recorded(&count);
    // The result is the checksum of the saved game, or 0 for a failure. It is compared below with
    // one calculated from the file as loaded, which shows that the file can be read back.
    const uint32_t sum = save_last_game(r.get(), count, dir);
    EXPECT_NE(sum, 0u);
    replay_ptr back(load_replay((std::string(dir) + "last_game.qzr").c_str()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(calc_replay_checksum(back.get()), sum);
    const auto good = read_all(user(std::string(dir) + "last_game.qzr"));

    // A failed write leaves the previous file whole and reports 0.
    const atomic_fault fault{ATOMIC_FAULT_WRITE, 10};
    atomic_file_set_fault_for_test(&fault);
    // Changing the score makes the new content differ from the old, so an overwritten file would
    // show in the comparison.
    r->score = 5;
    EXPECT_EQ(save_last_game(r.get(), count, dir), 0u);
    atomic_file_set_fault_for_test(nullptr);
    EXPECT_EQ(read_all(user(std::string(dir) + "last_game.qzr")), good);
}
