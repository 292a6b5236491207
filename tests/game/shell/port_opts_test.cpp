// Platform-only options are taken out before the game sees its arguments.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/shell/main_port.h"
#include "tests/support/args.h"

namespace {

std::vector<std::string> strip(std::vector<std::string> args)
{
    arg_list argv(std::move(args));
    int n = -1;
    char** out = port_strip_args(argv.argc(), argv.argv(), &n);
    std::vector<std::string> kept;
    for (int i = 0; i < n; ++i)
        kept.emplace_back(out[i]);
    EXPECT_EQ(out[n], nullptr);
    port_free_args(out);
    return kept;
}

TEST(PortOpts, StrippingTable)
{
    using V = std::vector<std::string>;
    struct Case {
        V in, out;
    } cases[] = {
        {{"--renderer", "modern", "replay.qzr"}, {"skyhopper", "replay.qzr"}},
        {{"--fullscreen", "replay.qzr"}, {"skyhopper", "replay.qzr"}},
        // Another letter case is not an option: it reaches the game.
        {{"--FULLSCREEN", "replay.qzr"}, {"skyhopper", "--FULLSCREEN", "replay.qzr"}},
        // Last, without its value: stripped alone.
        {{"-check", "--sim-speed"}, {"skyhopper", "-check"}},
        {{"-check", "-all", "--keys", "0+75", "x.qzr", "--headless"}, {"skyhopper", "-check", "-all", "x.qzr"}},
        {{"--window", "800x600", "--capture", "a.png", "--capture-ms", "10", "p.qzp"}, {"skyhopper", "p.qzp"}},
        {{"--data", "--user-dir", "x"}, {"skyhopper", "x"}},  // "--user-dir" is --data's value
        {{}, {"skyhopper"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strip(c.in), c.out);
}

TEST(PortOpts, EveryOptionTakesItsValues)
{
    // The platform's options go with their values; the game's own reach it.
    for (const port_opt& o : port_opts) {
        std::vector<std::string> in = {o.name};
        for (int i = 0; i < o.args; ++i)
            in.push_back("value");
        in.push_back("game-arg");
        const std::vector<std::string> want =
            o.platform ? std::vector<std::string>{"skyhopper", "game-arg"} : [&] {
                std::vector<std::string> all{"skyhopper"};
                all.insert(all.end(), in.begin(), in.end());
                return all;
            }();
        EXPECT_EQ(strip(in), want) << o.name;
    }
    int platform = 0, switches = 0;
    for (const port_opt& o : port_opts) {
        platform += o.platform;
        switches += o.platform && o.args == 0;
    }
    EXPECT_EQ(platform, 24);
    EXPECT_EQ(switches, 4);  // only the four display and headless switches stand alone
}

}  // namespace
