// The check mode shared by the game and the replay checker, in process:
// its arguments, and whole checks of the fixture replays with their known
// digests, linked with the checker's libraries alone (no platform).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/check/check_args.h"
#include "game/check/check_run.h"
#include "game/records/game_data.h"
#include "tests/support/args.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace {

const std::string fixtures = SKYHOP_SOURCE_DIR "/tests/fixtures/replays/";

struct run_result {
    int status;
    std::string out;
};

// Runs one check in process and returns its status with everything it printed. The cmdline flags
// are global and outlive a call, so they are cleared first; otherwise -all from one run would
// still shape the next report.
run_result run(std::vector<std::string> args)
{
    for (int& flag : cmdline)
        flag = 0;
    arg_list argv(std::move(args));
    testing::internal::CaptureStdout();
    const int status = qzrcheck_run(argv.argc(), argv.argv());
    return {status, testing::internal::GetCapturedStdout()};
}

TEST(CheckArgs, FlagsAndFileWithoutRegardToCase)
{
    // The flags column follows the index order of cmdline. With two file names the last one wins,
    // an unknown option is skipped, and -all sets the first four flags but leaves tiny alone.
    struct Case {
        std::vector<std::string> args;
        bool check;
        const char* file;
        int flags[5];  // jumps, combos, sd, keys, tiny
    } cases[] = {
        {{"-check", "-tiny", "a.qzr"}, true, "a.qzr", {0, 0, 0, 0, 1}},
        {{"-CHECK", "a.qzr", "-All"}, true, "a.qzr", {1, 1, 1, 1, 0}},
        {{"-jumps", "a.qzr", "b.qzr", "-sd"}, false, "b.qzr", {1, 0, 1, 0, 0}},
        {{"-check", "-combos", "-keys"}, true, nullptr, {0, 1, 0, 1, 0}},
        {{"-check", "-unknown", "dir/x.qzr"}, true, "dir/x.qzr", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int& flag : cmdline)
            flag = 0;
        arg_list argv(c.args);
        const check_args a = parse_check_args(argv.argc(), argv.argv());
        EXPECT_EQ(a.check, c.check) << c.args[0];
        // EXPECT_STREQ accepts null pointers and matches null only with null, which the row
        // without a file relies on.
        EXPECT_STREQ(a.file, c.file) << c.args[0];
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(cmdline[i], c.flags[i]) << c.args[0] << " flag " << i;
    }
}

TEST(CheckRun, EveryFixtureMatchesWithItsKnownDigest)
{
    std::map<std::string, std::string> want;
    std::ifstream expected(fixtures + "expected_trace.txt");
    // Each line holds a name, one space and the expected trace line. getline keeps that space, so
    // substr(1) drops it; a name with nothing after it would make substr throw.
    for (std::string name, rest; expected >> name && std::getline(expected, rest);)
        want[name] = rest.substr(1);
    // Without this stop, an unreadable list would leave the map empty and the loop would check
    // nothing.
    ASSERT_EQ(want.size(), 4u);
    const std::string trace = scratch_path("trace.txt");
    std::string all;
    // The map iterates in name order, whatever the order in the file, so the expected trace is
    // built up in the same order as the runs.
    for (const auto& [name, line] : want) {
        const run_result r = run({"--sim-trace", trace, "-tiny", fixtures + name});
        EXPECT_EQ(r.status, 0) << name;
        EXPECT_NE(r.out.find("\n  <result>match</result>\n</qzrcheck_results>\n"), std::string::npos) << r.out;
        all += line + "\n";
    }
    // Each check appended its final line, in the order checked.
    EXPECT_EQ(read_text(trace), all);
}

TEST(CheckRun, FullReportAndErrorLines)
{
    const run_result full = run({"-check", "-all", fixtures + "bot_seed11.qzr"});
    EXPECT_EQ(full.status, 0);
    for (const char* part : {"<claimed_results>", "<actual_results>", "<combos>", "<jumps>", "<keys>", "<sd>"})
        EXPECT_NE(full.out.find(part), std::string::npos) << part;

    // The rows cover a file that does not exist, no file at all, and a file with bad content. The
    // report gives the name without its directory and escapes & for XML.
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"-tiny", scratch_path("sub/none.qzr")}, "<qzrcheck_results status=\"error\">none.qzr</qzrcheck_results>\n"},
        {{"-check", "-tiny"}, "<qzrcheck_results status=\"error\"></qzrcheck_results>\n"},
        {{"-check", scratch_path("a&b.qzr")}, "<qzrcheck_results status=\"error\">a&amp;b.qzr</qzrcheck_results>\n"},
    };
    // This file must exist before the loop, or the last row would only repeat the missing-file
    // case.
    write_text(scratch_path("a&b.qzr"), "QZR140 but not a replay");
    for (const Case& c : cases) {
        const run_result r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.out;
        EXPECT_EQ(r.out, c.out);
    }
}

}  // namespace
