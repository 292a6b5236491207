// `--help` lists every option, one line each; `--version` names the game
// and the build; both are answered before anything starts.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/shell/help.h"
#include "game/shell/main_port.h"
#include "tests/support/args.h"

namespace {

// Checks the texts of help_text and version_text, then runs answer_help_or_version on argument
// lists and compares its status and the first line it prints. Both texts are split into lines
// here, and an option counts as described when a line starts with two spaces, its name and one
// more space. The names looked up come from the README's table, from port_opts and from a short
// list in the test, so an option added to either of the first two needs its own help line.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// How many lines of the help describe the option (start with it).
int lines_for(const std::string& option)
{
    int n = 0;
    for (const std::string& line : lines_of(help_text())) {
        // Searching backwards from position 0 makes rfind a prefix test. The space after the name
        // keeps "--capture" from also counting the line of "--capture-ms".
        if (line.rfind("  " + option + " ", 0) == 0)
            ++n;
    }
    return n;
}

// The options the README's command-line table names: every `--word` or
// `-word` in backticks in the table's first column.
std::vector<std::string> readme_options()
{
    // If the file can't be opened, the loop below reads nothing and the list comes back empty,
    // which the size check in the test reports.
    std::ifstream in(SKYHOP_SOURCE_DIR "/README.md");
    std::vector<std::string> options;
    // No closing backtick is asked for, so an option written with its value inside the backticks
    // still gives just the name.
    const std::regex opt("`(-{1,2}[a-z][a-z-]*)");
    bool in_table = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| Option |", 0) == 0) {
            in_table = true;
            continue;
        }
        if (!in_table)
            continue;
        if (line.empty() || line[0] != '|')
            break;
        // The search starts at 1 to pass the row's leading bar, so only the first column is kept
        // and options mentioned in a description are not picked up.
        const std::string first = line.substr(0, line.find('|', 1));
        for (auto it = std::sregex_iterator(first.begin(), first.end(), opt); it != std::sregex_iterator(); ++it)
            options.push_back((*it)[1]);
    }
    return options;
}

TEST(Help, EveryOptionHasOneLine)
{
    const std::vector<std::string> readme = readme_options();
    // Without this an empty list would let the loop below pass with nothing checked.
    ASSERT_GT(readme.size(), 20u) << "the README's option table was not found";
    for (const std::string& o : readme)
        EXPECT_EQ(lines_for(o), 1) << o << " (README table)";
    for (const port_opt& o : port_opts)
        EXPECT_EQ(lines_for(o.name), 1) << o.name << " (option of the table)";
    for (const char* o : {"-tiny", "-jumps", "-combos", "-sd", "-keys", "-all", "--help", "--version"})
        EXPECT_EQ(lines_for(o), 1) << o;
    for (const std::string& line : lines_of(help_text()))
        EXPECT_LE(line.size(), 100u) << line;
}

TEST(Help, VersionNamesTheGameAndTheBuild)
{
    const std::vector<std::string> lines = lines_of(version_text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Sky Hopper 1.5.1");
    EXPECT_EQ(lines[1].rfind("build 1.5.1", 0), 0u) << lines[1];
}

TEST(Help, AnsweredWhereverAskedButNotAsAnOptionsValue)
{
    // Status 0 means the request was answered, -1 that there was none. "--data" takes the next
    // argument as its value, so a "--version" right after it is not a request.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* first_line;  // of what is printed; empty when nothing
    } cases[] = {
        {{"--help"}, 0, "Usage: skyhopper [options] [replay.qzr | profile.qzp]"},
        {{"-h"}, 0, "Usage: skyhopper [options] [replay.qzr | profile.qzp]"},
        {{"--version"}, 0, "Sky Hopper 1.5.1"},
        {{"--data", "d", "-check", "x.qzr", "--version"}, 0, "Sky Hopper 1.5.1"},
        {{"--keys", "--help"}, -1, ""},
        {{"--data", "--version"}, -1, ""},
        {{"--HELP"}, -1, ""},
        {{"-check", "-tiny", "x.qzr"}, -1, ""},
        {{}, -1, ""},
    };
    for (const Case& c : cases) {
        arg_list argv(c.args);
        testing::internal::CaptureStdout();
        const int status = answer_help_or_version(argv.argc(), argv.argv());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, c.status) << c.args.size();
        // With no output find gives npos, and substr then yields the empty string that the -1 rows
        // expect.
        EXPECT_EQ(out.substr(0, out.find('\n')), c.first_line);
    }
}

}  // namespace
