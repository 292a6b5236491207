// Whole games: recorded by the bot through the real recorder, checked in
// check mode, traced, and compared with stored regression fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/records/game_data.h"
#include "game/records/replay.h"
#include "game/sim/play.h"
#include "game/sim/rand.h"
#include "game/sim/sim_trace.h"
#include "tests/support/captured_output.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"
#include "tools/replaybot/bot.h"

namespace fs = std::filesystem;

namespace {

struct mode_guard {
    mode_guard()
    {
        if (!cur_player())
            init_player_slot();
    }
    ~mode_guard()
    {
        play_check_mode = 0;
        std::memset(cmdline, 0, sizeof cmdline);
        destroy_replay(demo);
        demo = nullptr;
    }
};

// Runs check mode on a replay file as the program does and returns the
// report printed.
std::string check(const std::string& path, bool tiny = true)
{
    mode_guard guard;
    demo = load_replay(path.c_str());
    EXPECT_NE(demo, nullptr) << path;
    if (!demo)
        return "";
    play_check_mode = 1;
    cmdline[CMD_TINY] = tiny ? 1 : 0;
    // Nothing of the previous game is cleared here: a new game must trace
    // the same lines as the first game of a fresh process, whatever the
    // process played before (the fixtures run one after another).
    captured_output out(1);
    EXPECT_EQ(new_game(), 1);
    EXPECT_EQ(play(), 0);
    return out.finish();
}

std::string save(REPLAY* r, const std::string& dir, const char* name)
{
    EXPECT_EQ(save_replay(dir.c_str(), name, r, r->num_entries, 1), 0);
    return dir + name;
}

TEST(Play, BotGamesCheckAsMatch)
{
    mode_guard guard;
    const std::string dir = scratch_folder("bot") + "/";
    struct {
        bot_params params;
        int min_floor;
    } cases[] = {
        {{.time_seed = 1}, 150},
        {{.time_seed = 2, .rejump = 1}, 50},
        {{.time_seed = 3, .floor_size = 2, .gravity = 2}, 5},
        {{.time_seed = 4, .floor_shrink = 0, .floor_size = 0, .start_speed = 2, .gravity = 0}, 5},
    };
    for (const auto& c : cases) {
        REPLAY* r = bot_record_game(c.params);
        ASSERT_NE(r, nullptr);
        // The books of the recorded game agree with each other: the score is
        // ten per floor plus the square of every completed combo.
        int64_t squares = 0;
        int best = 0;
        for (int i = 0; i < gameData->num_combos; ++i) {
            squares += int64_t{gameData->combos[i].length} * gameData->combos[i].length;
            best = std::max(best, gameData->combos[i].length);
        }
        EXPECT_EQ(r->score, 10 * r->floor + squares) << c.params.time_seed;
        EXPECT_EQ(r->combo, best);
        EXPECT_GE(r->floor, c.min_floor) << c.params.time_seed;
        EXPECT_EQ(r->entries[r->num_entries - 1].keys, 128);
        const std::string path = save(r, dir, ("bot" + std::to_string(c.params.time_seed) + ".qzr").c_str());
        const std::string out = check(path);
        EXPECT_NE(out.find("<result>match</result>"), std::string::npos) << c.params.time_seed << out;

        // A single changed claim, re-saved, no longer matches.
        r->ccc[0] += 1;
        check(save(r, dir, "changed.qzr"));
        EXPECT_NE(check(dir + "changed.qzr").find("<result>mismatch</result>"), std::string::npos);
        destroy_replay(r);
    }
}

TEST(Play, LongGameReachesSpeedUpsAndCombos)
{
    mode_guard guard;
    REPLAY* r = bot_record_game({.time_seed = 1});
    ASSERT_NE(r, nullptr);
    // Three speed-ups and combos of several reward levels.
    EXPECT_GT(r->ccc[2], 0);
    int levels = 0, seen[10] = {};
    for (int i = 0; i < gameData->num_combos; ++i) {
        const int level = reward_level(gameData->combos[i].length);
        levels += seen[level] ? 0 : 1;
        seen[level] = 1;
    }
    EXPECT_GE(levels, 3);
    EXPECT_GE(r->floor, 200);
    destroy_replay(r);
}

TEST(Play, TraceLinesAreIdenticalAcrossRuns)
{
    const std::string dir = scratch_folder("trace") + "/";
    const std::string trace = dir + "trace.txt";
    port_sim_trace_configure(trace.c_str());
    setenv("SKYHOP_TRACE_VERBOSE", "", 1);
    const std::string replay = std::string(SKYHOP_SOURCE_DIR) + "/tests/fixtures/replays/bot_seed11.qzr";
    check(replay);
    const std::string first = read_text(trace);
    check(replay);
    unsetenv("SKYHOP_TRACE_VERBOSE");
    check(replay);  // without the variable: only the final line
    port_sim_trace_configure("");
    const std::string all = read_text(trace);
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(all.substr(first.size(), first.size()), first);
    const std::string last = all.substr(2 * first.size());
    EXPECT_EQ(last.rfind("play ticks=", 0), 0u);
    EXPECT_EQ(last, first.substr(first.rfind("play ticks=")));
    // Tick 1 applies no input: sx decays from 0.001, the feet stay at 431.
    EXPECT_EQ(first.rfind("t1 x=406900075f6fd220 y=407af00000000000 sx=3f4d7dbf487fcb93 ", 0), 0u);
}

TEST(Play, RegressionFixtures)
{
    const std::string fixtures = std::string(SKYHOP_SOURCE_DIR) + "/tests/fixtures/replays/";
    std::ifstream expected(fixtures + "expected_trace.txt");
    const std::string trace = scratch_folder("fixtures") + "/trace.txt";
    port_sim_trace_configure(trace.c_str());
    std::string name, line;
    int count = 0;
    while (expected >> name && std::getline(expected, line)) {
        fs::remove(trace);
        const std::string out = check(fixtures + name);
        EXPECT_NE(out.find("<result>match</result>"), std::string::npos) << name;
        EXPECT_EQ(read_text(trace), line.substr(1) + "\n") << name;
        ++count;
    }
    port_sim_trace_configure("");
    EXPECT_EQ(count, 4);
}

TEST(Play, InputUsedUpEndsAfterGracePeriod)
{
    // A replay that never moves: the tower never scrolls, the character never
    // dies. Check mode ends the run and reports it instead of hanging.
    const std::string dir = scratch_folder("grace") + "/";
    REPLAY* r = create_replay(3);
    r->floor_shrink = r->floor_size = r->speed_increase = r->gravity = 1;
    r->start_speed = 5;
    r->entries[0] = {0, 2000};
    r->entries[1] = {128, 0};
    const std::string path = save(r, dir, "idle.qzr");
    destroy_replay(r);
    const std::string tiny = check(path);
    EXPECT_NE(tiny.find("file_status=\"unfinished\""), std::string::npos);
    EXPECT_NE(tiny.find("<result>mismatch</result>"), std::string::npos);
    const std::string full = check(path, false);
    EXPECT_NE(full.find("<floor>0</floor>"), std::string::npos);
}

TEST(Play, SpeedUpsAndDeathWithoutClimbingFar)
{
    // The bot gives up after some climbing: the tower scrolls on, speeds up
    // and the character dies; check mode ends on the death tick.
    mode_guard guard;
    const std::string dir = scratch_folder("giveup") + "/";
    REPLAY* r = bot_record_game({.time_seed = 9, .give_up_ticks = 900});
    ASSERT_NE(r, nullptr);
    EXPECT_NE(check(save(r, dir, "g.qzr")).find("<result>match</result>"), std::string::npos);
    destroy_replay(r);
}

}  // namespace
