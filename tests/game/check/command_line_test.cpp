// The command line both programs share: an option the table does not know,
// or an option's value that is missing or of the wrong form, is refused with
// one line on standard error and status 2; the replay checker refuses the
// same command lines under its own name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/check/check_run.h"
#include "game/check/command_line.h"
#include "tests/support/args.h"

namespace {

// Feeds argument lists held in memory to the option check and compares the exit status and the
// exact standard error text. One test goes through a table of refused and accepted command lines,
// another walks port_opts itself, so an option added there is tested without a new case. The
// checker is run through its whole entry point, and the last test searches the help text built for
// each program. Captured output is state shared by the whole test program, so each capture has to
// be collected before the next one of the same stream starts.
struct refusal {
    int status;
    std::string err;
};

// `program` is the name expected in front of the message.
refusal refuse(const char* program, const std::vector<std::string>& args)
{
    arg_list argv(args);
    testing::internal::CaptureStderr();
    const int status = refuse_unknown_options(program, argv.argc(), argv.argv());
    // The braces are evaluated left to right; fetching the text also ends the capture, which the
    // next call needs, as googletest allows one capture of a stream at a time.
    return {status, testing::internal::GetCapturedStderr()};
}

TEST(CommandLine, UnknownOptionsAndBadValuesAreRefused)
{
    struct Case {
        std::vector<std::string> args;
        const char* err;  // empty: accepted
    } cases[] = {
        {{"--bogus-option"}, "skyhopper: unknown option '--bogus-option' (see --help)\n"},
        {{"--window", "800x600", "--bogus", "x.qzr"}, "skyhopper: unknown option '--bogus' (see --help)\n"},
        // Option names are matched exactly.
        {{"--FULLSCREEN"}, "skyhopper: unknown option '--FULLSCREEN' (see --help)\n"},
        {{"--"}, "skyhopper: unknown option '--' (see --help)\n"},
        {{"--window"}, "skyhopper: option '--window' needs a value (see --help)\n"},
        {{"-check", "x.qzr", "--sim-speed"}, "skyhopper: option '--sim-speed' needs a value (see --help)\n"},
        {{"--window", "800"}, "skyhopper: invalid value '800' for option '--window' (see --help)\n"},
        {{"--window", "800x600x2"}, "skyhopper: invalid value '800x600x2' for option '--window' (see --help)\n"},
        {{"--renderer", "classic"}, "skyhopper: invalid value 'classic' for option '--renderer' (see --help)\n"},
        {{"--filter", "smooth"}, "skyhopper: invalid value 'smooth' for option '--filter' (see --help)\n"},
        {{"--vsync", "maybe"}, "skyhopper: invalid value 'maybe' for option '--vsync' (see --help)\n"},
        {{"--sim-speed", "fast"}, "skyhopper: invalid value 'fast' for option '--sim-speed' (see --help)\n"},
        {{"--sim-speed", "nan"}, "skyhopper: invalid value 'nan' for option '--sim-speed' (see --help)\n"},
        {{"--ui-scale", "big"}, "skyhopper: invalid value 'big' for option '--ui-scale' (see --help)\n"},
        {{"--max-fps", "-5"}, "skyhopper: invalid value '-5' for option '--max-fps' (see --help)\n"},
        {{"--exit-after-ms", "5s"}, "skyhopper: invalid value '5s' for option '--exit-after-ms' (see --help)\n"},
        {{"--capture-ms", "10,,20"}, "skyhopper: invalid value '10,,20' for option '--capture-ms' (see --help)\n"},
        {{"--user-dir", ""}, "skyhopper: invalid value '' for option '--user-dir' (see --help)\n"},
        // Accepted: every option with a value of its form, in any order.
        {{"--window", "200x100", "--renderer", "FAITHFUL", "--filter", "pixelart", "--vsync", "Off",
          "--interpolation", "1", "--widescreen", "no", "--ui-scale", "auto", "--max-fps", "0"},
         ""},
        {{"--sim-speed", "0.5", "--ui-scale", "1.5", "--capture-ms", "10, 20,30", "--capture-ticks", "5",
          "--exit-after-ticks", "600", "--gamepad-mappings", "pads.txt", "--config", "a.ini"},
         ""},
        // A value is never read as an option, whatever it looks like.
        {{"--keys", "--help"}, ""},
        {{"--data", "--bogus"}, ""},
        // Words of one dash and plain names are the game's to judge.
        {{"-check", "-ALL", "-bogus", "x.qzr"}, ""},
        {{"profile.qzp"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const refusal r = refuse("skyhopper", c.args);
        // Labels a failure with the first argument; the case with no arguments has no args[0] to
        // read.
        const std::string first = c.args.empty() ? "" : c.args[0];
        EXPECT_EQ(r.err, c.err) << first;
        // The expected status follows from the text: an empty `err` starts with the terminating
        // zero and gives 0, any other text gives 2.
        EXPECT_EQ(r.status, *c.err ? 2 : 0) << first;
    }
}

TEST(CommandLine, EveryOptionOfTheTableIsKnownWithAValueOfItsForm)
{
    // A value of each form; every option of the table must take it.
    auto sample = [](opt_value v) -> const char* {
        // There is no default, so a compiler that warns about unhandled enumerators can point out
        // a form that has no sample here.
        switch (v) {
        // Null means that no value is added after the option's name.
        case opt_value::none: return nullptr;
        case opt_value::text: return "file";
        case opt_value::number: return "2";
        case opt_value::count: return "10";
        case opt_value::count_list: return "1,2";
        case opt_value::window_size: return "640x480";
        case opt_value::renderer: return "modern";
        case opt_value::filter: return "linear";
        case opt_value::on_off: return "on";
        case opt_value::scale: return "1.25";
        }
        return nullptr;
    };
    // By reference, since the lookup below is compared with the address of the table's own
    // element.
    for (const port_opt& o : port_opts) {
        // The two fields must agree: no argument for opt_value::none, exactly one for every other
        // form.
        EXPECT_EQ(o.args, o.check == opt_value::none ? 0 : 1) << o.name;
        std::vector<std::string> args{o.name};
        if (const char* v = sample(o.check))
            args.emplace_back(v);
        EXPECT_EQ(refuse("skyhopper", args).status, 0) << o.name;
        // Comparing addresses also catches a name entered twice: the lookup returns one entry for
        // it, so the other fails.
        EXPECT_EQ(find_port_opt(o.name), &o);
    }
}

TEST(CommandLine, TheCheckerRefusesUnderItsOwnName)
{
    struct Case {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"--bogus", "x.qzr"}, "qzrcheck: unknown option '--bogus' (see --help)\n"},
        {{"x.qzr", "--sim-trace"}, "qzrcheck: option '--sim-trace' needs a value (see --help)\n"},
        {{"--exit-after-ms", "soon", "x.qzr"}, "qzrcheck: invalid value 'soon' for option '--exit-after-ms' (see --help)\n"},
    };
    // Each case needs at least one argument, because args[0] is read below without a check.
    for (const Case& c : cases) {
        arg_list argv(c.args);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = qzrcheck_run(argv.argc(), argv.argv());
        // Both captures end before the first expectation, so that a failure message reaches the
        // real standard output and not the captured text.
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 2) << c.args[0];
        EXPECT_EQ(err, c.err);
        // No report, not even the error line of an unreadable replay.
        EXPECT_EQ(out, "") << c.args[0];
    }
}

TEST(CommandLine, EachProgramsHelpListsItsOptionsOneALine)
{
    const std::string game = option_help_lines(OPT_GAME_HELP);
    const std::string checker = option_help_lines(OPT_CHECKER_HELP);
    // The leading newline ties the option to the start of its line. The description starts after
    // 26 characters: here 2 + 18 + 1 + 4 + 1, and for --window 14 characters padded with 12
    // spaces.
    EXPECT_NE(game.find("\n  --gamepad-mappings FILE gamepad mappings"), std::string::npos) << game;
    EXPECT_NE(game.find("\n  --window WxH            window size\n"), std::string::npos) << game;
    // Without a leading newline this also matches if the option is on the first line.
    EXPECT_NE(checker.find("  --sim-trace FILE        append the simulation digest"), std::string::npos) << checker;
    EXPECT_EQ(checker.find("--window"), std::string::npos) << checker;
    EXPECT_EQ(checker.find("--gamepad-mappings"), std::string::npos) << checker;
}

}  // namespace
