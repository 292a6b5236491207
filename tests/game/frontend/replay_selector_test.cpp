// The replay browser on a fixture folder, headless with keys and controls
// at fixed ticks: what it lists and in which order, sorting, deleting after
// the question, choosing a replay, and that browsing never moves the folder
// games are saved into.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_datafile.h"
#include "a4/a4_filename.h"
#include "a4/a4_packfile.h"
#include "config/skyhop_passwords.h"
#include "game/frontend/menu.h"
#include "game/frontend/replay_screens.h"
#include "game/records/loadpng.h"
#include "game/records/replay.h"
#include "game/records/replay_list.h"
#include "game/records/savepng.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/sched.h"
#include "tests/support/headless_game_data.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

// What happens at a tick of the browser: a key pressed for two ticks, the
// controls held, or a look at the state.
struct step {
    int tick;
    std::function<void()> act;
};
std::vector<step> g_steps;
int g_tick = 0;
uint8_t g_flags = 0;

void script_service()
{
    for (const step& s : g_steps) {
        if (s.tick == g_tick)
            s.act();
    }
    g_tick += 1;
    // A script that went wrong ends the browser rather than hanging.
    if (g_tick > 3000)
        closeButtonClicked = 1;
}

uint8_t script_controls(const control_t*, int, const int32_t*) { return g_flags; }

void tap(int at, int code, int character = 0)
{
    g_steps.push_back({at, [=] { input_virtual_key(code, character, true); }});
    g_steps.push_back({at + 2, [=] { input_virtual_key(code, 0, false); }});
}

void hold(int from, int to, uint8_t flags)
{
    g_steps.push_back({from, [=] { g_flags = flags; }});
    g_steps.push_back({to, [] { g_flags = 0; }});
}

// The rows as the browser lists them: file-name parts.
std::vector<std::string> rows()
{
    std::vector<std::string> out;
    for (int i = 0; i < num_qzr_files; ++i)
        out.push_back(get_filename(qzr_file_list[i].path));
    return out;
}

class ReplaySelector : public ::testing::Test {
protected:
    void SetUp() override
    {
        user_ = scratch_folder("user");
        ASSERT_NO_FATAL_FAILURE(open_headless_game_data(user_, &data));
        swap_screen = create_bitmap(640, 480);
        screen = create_bitmap(640, 480);
        clear_to_color(screen, makecol(40, 60, 90));
        menu_params = MENU_PARAMS{};
        init_control(&menu_params.control);
        init_control(&ctrl);
        set_control_source(script_controls);
        g_steps.clear();
        g_tick = 0;
        g_flags = 0;
        set_sort_method(1);
        sched_set_service(script_service);

        // The fixture folder: three good replays, one of an old version,
        // one that is not a replay at all, a sub-folder and a text file.
        const fs::path src = fs::path(SKYHOP_SOURCE_DIR) / "tests/fixtures/replays";
        const fs::path dir = fs::path(user_) / "profiles/guest/replays";
        fs::create_directories(dir / "sub");
        for (const char* f : {"bot_seed1.qzr", "bot_seed5.qzr", "bot_seed11.qzr"})
            fs::copy_file(src / f, dir / f);
        std::ofstream(dir / "old.qzr") << "QZR130 an old replay";
        std::ofstream(dir / "notes.txt") << "not a replay";
        std::snprintf(replay_directory, sizeof replay_directory, "profiles/guest/replays/");
    }
    void TearDown() override
    {
        sched_set_service(nullptr);
        set_control_source(nullptr);
        closeButtonClicked = 0;
        destroy_bitmap(swap_screen);
        swap_screen = nullptr;
        BITMAP* s = screen;
        screen = nullptr;
        destroy_bitmap(s);
        unload_datafile(data);
        data = nullptr;
        plat_shutdown();
    }
    fs::path dir() const { return fs::path(user_) / "profiles/guest/replays"; }

    std::string user_;
};

}  // namespace

TEST_F(ReplaySelector, ListsSortsAndDeletesAfterTheQuestion)
{
    std::map<std::string, std::vector<std::string>> seen;
    const std::string frame = scratch_path("replay_browser.png");
    g_steps.push_back({10, [&] { seen["by name"] = rows(); }});
    tap(20, KEY_S);
    g_steps.push_back({30, [&] { seen["by score"] = rows(); }});
    // Down to the best score (".." and "sub" come first) and look at it.
    tap(40, KEY_DOWN);
    tap(50, KEY_DOWN);
    g_steps.push_back({70, [&] { save_png(frame.c_str(), screen, nullptr); }});
    // Delete: the question defaults to "no"; Escape answers it so.
    tap(80, KEY_DEL);
    tap(100, KEY_ESC, 27);
    g_steps.push_back({130, [&] { seen["after no"] = rows(); }});
    // Delete again, then Left (yes) and fire.
    tap(140, KEY_DEL);
    hold(160, 165, CONTROL_LEFT);
    hold(175, 180, CONTROL_FIRE);
    g_steps.push_back({200, [&] { seen["after yes"] = rows(); }});
    tap(210, KEY_ESC, 27);

    // Scores: the fixtures' claimed results, largest first.
    std::vector<std::pair<int, std::string>> scores;
    for (const char* f : {"bot_seed1.qzr", "bot_seed5.qzr", "bot_seed11.qzr"}) {
        REPLAY* x = load_replay((std::string(replay_directory) + f).c_str());
        ASSERT_NE(x, nullptr);
        scores.push_back({x->score, f});
        destroy_replay(x);
    }
    std::sort(scores.rbegin(), scores.rend());
    REPLAY* r = replay_selector(&ctrl, replay_directory);
    EXPECT_EQ(r, nullptr);
    EXPECT_STREQ(replay_directory, "profiles/guest/replays/");

    const std::vector<std::string> by_name = {"..", "sub", "bot_seed1.qzr", "bot_seed11.qzr", "bot_seed5.qzr",
                                              "old.qzr"};
    EXPECT_EQ(seen["by name"], by_name);
    ASSERT_EQ(seen["by score"].size(), 6u);
    EXPECT_EQ(seen["by score"][2], scores[0].second);
    EXPECT_EQ(seen["by score"][3], scores[1].second);
    EXPECT_EQ(seen["by score"][4], scores[2].second);
    EXPECT_EQ(seen["after no"], seen["by score"]);
    EXPECT_FALSE(fs::exists(dir() / scores[0].second));
    ASSERT_EQ(seen["after yes"].size(), 5u);
    EXPECT_EQ(seen["after yes"][2], scores[1].second);
    EXPECT_TRUE(fs::exists(dir() / "old.qzr"));
    EXPECT_TRUE(fs::exists(frame));
    EXPECT_EQ(get_sort_method(), 2);
}

TEST_F(ReplaySelector, ChoosesAReplayButNotABrokenOneAndOpensFolders)
{
    // Fire held when the browser opens is not a choice.
    g_flags = CONTROL_FIRE;
    g_steps.push_back({5, [] { g_flags = 0; }});
    // Up on the first row stays there; into "sub" and back out through "..".
    tap(10, KEY_UP);
    tap(15, KEY_DOWN);
    tap(20, KEY_ENTER, 13);
    std::vector<std::string> in_sub;
    g_steps.push_back({30, [&] { in_sub = rows(); }});
    std::vector<std::string> back;
    tap(40, KEY_ENTER, 13);
    g_steps.push_back({48, [&] { back = rows(); }});
    // Back in the replays: the old replay (last row) cannot be chosen.
    for (int i = 0; i < 8; ++i)
        tap(50 + 5 * i, KEY_DOWN);
    tap(100, KEY_ENTER, 13);
    tap(110, KEY_UP);
    tap(120, KEY_SPACE, 32);

    REPLAY* r = replay_selector(&ctrl, replay_directory);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(in_sub, std::vector<std::string>{".."});
    EXPECT_EQ(back.size(), 6u);
    REPLAY* expect = load_replay((std::string(replay_directory) + "bot_seed5.qzr").c_str());
    ASSERT_NE(expect, nullptr);
    EXPECT_EQ(r->seed, expect->seed);
    EXPECT_EQ(r->score, expect->score);
    destroy_replay(expect);
    destroy_replay(r);
    EXPECT_STREQ(replay_directory, "profiles/guest/replays/");
    EXPECT_GE(g_tick, 120);
}

TEST_F(ReplaySelector, ScrollBarOfAFullAndOfALongerList)
{
    // Exactly as many rows as fit, and more: the thumb is drawn without a
    // division by zero, full height when all rows show.
    for (int n : {16, 17, 40}) {
        fs::remove_all(dir());
        fs::create_directories(dir());
        // ".." counts as a row.
        for (int i = 0; i < n - 1; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "r%d.qzr", 100 + i);
            fs::copy_file(fs::path(SKYHOP_SOURCE_DIR) / "tests/fixtures/replays/bot_seed1.qzr", dir() / name);
        }
        update_file_list("profiles/guest/replays");
        ASSERT_EQ(num_qzr_files, n);
        // The thumb's column: drawn full when every row shows (as with room
        // for more rows), shorter when the list scrolls.
        auto column = [&](int visible) {
            clear_to_color(swap_screen, 0);
            draw_replay_selector(swap_screen, nullptr, 0, n > visible ? n - visible : 0, visible, 25);
            std::vector<int> c;
            for (int y = 25 + 30; y <= 25 + 300; ++y)
                c.push_back(getpixel(swap_screen, 420, y));
            return c;
        };
        if (n == 16)
            EXPECT_EQ(column(16), column(n + 1)) << n;
        else
            EXPECT_NE(column(16), column(n + 1)) << n;
        free_file_list();
    }
}
