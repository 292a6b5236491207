// A whole recorded game through the end of a game, headless: the bot plays
// a classic game, the results screen runs on the virtual clock with keys
// typed at fixed ticks of it, and afterwards the files hold what the game
// left: the last game (which checks as a match), the best-result replays,
// the profile's statistics and the high-score tables with the initials.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_datafile.h"
#include "a4/a4_packfile.h"
#include "config/skyhop_passwords.h"
#include "game/frontend/end_of_game.h"
#include "game/frontend/menu.h"
#include "game/frontend/scroller.h"
#include "game/records/config_file.h"
#include "game/records/custom.h"
#include "game/records/game_data.h"
#include "game/records/hisc.h"
#include "game/records/loadpng.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "game/records/savepng.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "game/sim/draw_labels.h"
#include "game/sim/play_hooks.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/sched.h"
#include "tests/support/captured_output.h"
#include "tests/support/headless_game_data.h"
#include "tests/support/scratch.h"
#include "tests/support/text_contrast.h"
#include "tools/replaybot/bot.h"

namespace fs = std::filesystem;

namespace {

// Keys typed into the results screen: the n-th tick after its message line
// was set (the slide-in is over then) types script[n].
struct typing_script {
    const char* keys = "";
    int ticks_seen = -1;
    bool captured = false;
    std::string capture_path;
    std::string menu_capture_path;
    // Called on every tick of the results screen and after it, with n.
    std::function<void(int)> each;
};
typing_script g_typing;

void typing_service()
{
    if (!summary_scroller_message[0])
        return;
    g_typing.ticks_seen += 1;
    const int n = g_typing.ticks_seen;
    // The bot's hands leave the controls once the game is over (it takes
    // the character for alive again after the slide-in).
    if (n == 0)
        set_control_source(nullptr);
    // One key every 10 ticks, so each lands on a frame of its own.
    if (n % 10 == 0 && n / 10 < static_cast<int>(std::strlen(g_typing.keys)))
        input_keybuf_push(0, g_typing.keys[n / 10]);
    // Long after the results closed, Enter ends the start-floor notice.
    if (n == 150)
        input_virtual_key(KEY_ENTER, 13, true);
    if (n == 160)
        input_virtual_key(KEY_ENTER, 13, false);
    // Then Escape twice in the after-game menu: to "Main Menu", and on it.
    for (int at : {250, 300}) {
        if (n == at)
            input_virtual_key(KEY_ESC, 27, true);
        if (n == at + 10)
            input_virtual_key(KEY_ESC, 27, false);
    }
    if (n == 280 && !g_typing.menu_capture_path.empty())
        save_png(g_typing.menu_capture_path.c_str(), swap_screen, nullptr);
    if (g_typing.each)
        g_typing.each(n);
    if (n == 25 && !g_typing.capture_path.empty()) {
        save_png(g_typing.capture_path.c_str(), swap_screen, nullptr);
        g_typing.captured = true;
    }
}

int prepare_hook()
{
    draw_new_game();
    return 1;
}

class EndOfGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        user_ = scratch_folder("user");
        ASSERT_NO_FATAL_FAILURE(open_headless_game_data(user_, &data));
        swap_screen = create_bitmap(640, 480);
        ASSERT_EQ(check_characters("rodney_the_homeboy"), 1);
        init_custom(&custom, characters[curr_char].name, characters[curr_char].uses_datafile);
        ASSERT_EQ(load_frames(&custom), 1);
        ASSERT_TRUE(make_hisc_tables());
        reset_options(&options);
        options.sound_volume = 0;
        if (!cur_player()) {
            ASSERT_TRUE(init_player_slot());
        }
        play_hooks = play_hooks_t{};
        play_hooks.prepare_game = prepare_hook;
        play_hooks.frame = [](int, int) { draw_frame(swap_screen); };
        play_hooks.end = end_of_game;
        menu_params = MENU_PARAMS{};
        menu_params.font = static_cast<FONT*>(data[51].dat);
        menu_params.marker = static_cast<BITMAP*>(data[72].dat);
        init_control(&menu_params.control);
        summary_scroller_message[0] = '\0';
        g_typing = typing_script{};
        sched_set_service(typing_service);
    }
    void TearDown() override
    {
        sched_set_service(nullptr);
        play_hooks = play_hooks_t{};
        destroy_replay(demo);
        demo = nullptr;
        destroy_profile(profile);
        profile = nullptr;
        destroy_hisc_tables();
        destroy_custom_data(&custom);
        destroy_characters();
        destroy_bitmap(swap_screen);
        swap_screen = nullptr;
        unload_datafile(data);
        data = nullptr;
        // The last Escape is never released (the menu it closes ends the
        // test); later tests in this program start with every key up.
        input_reset_for_test();
        plat_shutdown();
    }

    void use_profile(const char* name)
    {
        profile = new_profile_record(name, "2025-03-07");
        std::snprintf(replay_directory, sizeof replay_directory, "profiles/%s/replays/", name);
    }

    // One bot game through the end of the game; returns the bot's replay.
    REPLAY* play_one(uint32_t seed)
    {
        bot_params params;
        params.time_seed = seed;
        return bot_record_game(params);
    }

    fs::path user(const std::string& rel) const { return fs::path(user_) / rel; }

    // The program's own check of a file: "skyhopper -check -tiny FILE".
    static std::string program_check(const fs::path& file)
    {
        const std::string cmd = std::string("'") + SKYHOP_BINARY_DIR + "/skyhopper' --user-dir '" +
                                scratch_folder("check_user") + "' -check -tiny '" + file.string() + "' 2>/dev/null";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[512];
            while (std::fgets(buf, sizeof buf, p))
                out += buf;
            pclose(p);
        }
        return out;
    }

    // Check mode on a file, as "-check -tiny" runs it.
    static std::string check(const std::string& path)
    {
        REPLAY* saved = demo;
        demo = load_replay(path.c_str());
        EXPECT_NE(demo, nullptr) << path;
        if (!demo) {
            demo = saved;
            return "";
        }
        play_check_mode = 1;
        cmdline[CMD_TINY] = 1;
        std::string out;
        {
            captured_output cap(1);
            new_game();
            play();
            out = cap.finish();
        }
        play_check_mode = 0;
        cmdline[CMD_TINY] = 0;
        destroy_replay(demo);
        demo = saved;
        return out;
    }

    std::string user_;
};

}  // namespace

TEST_F(EndOfGame, GuestGameLeavesReplaysStatisticsAndInitialsInTheTables)
{
    use_profile("guest");
    g_typing.keys = "a@bc";
    g_typing.capture_path = scratch_path("results_screen.png");
    g_typing.menu_capture_path = scratch_path("after_game_menu.png");
    REPLAY* r = play_one(1);
    ASSERT_NE(r, nullptr);
    const int floor = r->floor, score = r->score;
    ASSERT_GT(floor, 0);

    const std::string dir = user("profiles/guest/replays/").string();
    ASSERT_TRUE(fs::exists(dir + "last_game.qzr"));
    REPLAY* last = load_replay((std::string(replay_directory) + "last_game.qzr").c_str());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(calc_replay_checksum(last), uberChecksum);
    EXPECT_EQ(last->floor, floor);
    EXPECT_EQ(last->score, score);
    destroy_replay(last);
    EXPECT_NE(check(std::string(replay_directory) + "last_game.qzr").find("<result>match</result>"),
              std::string::npos);
    EXPECT_NE(program_check(dir + "last_game.qzr").find("<result>match</result>"), std::string::npos);

    // The profile grew by the game, and names best replays that check.
    EXPECT_EQ(profile->games_played, 1);
    EXPECT_EQ(profile->floors_jumped, floor);
    EXPECT_EQ(profile->total_score, score);
    EXPECT_EQ(profile->best_floor, floor);
    int named = 0;
    for (int i = 0; i < RESULT_COUNT; ++i) {
        if (!profile->best_replay[i][0])
            continue;
        ++named;
        const std::string path = std::string(replay_directory) + profile->best_replay[i];
        EXPECT_NE(check(path).find("<result>match</result>"), std::string::npos) << path;
        EXPECT_NE(program_check(dir + profile->best_replay[i]).find("<result>match</result>"), std::string::npos)
            << path;
    }
    EXPECT_GE(named, 3);
    // The profile on disk says the same.
    PROFILE* saved = load_profile("guest");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->games_played, 1);
    EXPECT_STREQ(saved->best_replay[2], profile->best_replay[2]);
    destroy_profile(saved);

    // The tables on disk hold the typed initials (the at sign typed nothing).
    ASSERT_TRUE(fs::exists(user("hopper.cfg")));
    for (HISC_TABLE* t : hisc_tables)
        reset_hisc_table(t, "none");
    ASSERT_TRUE(load_config());
    EXPECT_STREQ(hisc_tables[0]->entries[0].name, "ABC");
    EXPECT_EQ(hisc_tables[0]->entries[0].score, static_cast<uint32_t>(score));
    EXPECT_STREQ(hisc_tables[2]->entries[0].name, "ABC");
    EXPECT_EQ(hisc_tables[2]->entries[0].score, static_cast<uint32_t>(floor));
    EXPECT_TRUE(g_typing.captured);
    destroy_replay(r);
}

// The results stand on the game's last picture: every glyph of the three
// rows, of the initials prompt and of the score line stands out from what
// surrounds it (its outline) by at least 4.5 : 1 in the frame shown.
TEST_F(EndOfGame, ResultsReadOverTheGamePicture)
{
    text_contrast::use_game_palette(data);
    use_profile("guest");
    g_typing.keys = "a@bc";
    g_typing.capture_path = scratch_path("results_screen.png");
    REPLAY* r = play_one(1);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(g_typing.captured);
    BITMAP* frame = load_png(g_typing.capture_path.c_str(), nullptr);
    ASSERT_NE(frame, nullptr);
    const FONT* big = static_cast<FONT*>(data[52].dat);
    // The guest's first game qualifies: the "new high score" panel, whose
    // top has come to rest at 139.
    const int H = static_cast<BITMAP*>(data[62].dat)->h;
    struct line {
        std::string text;
        int x, y;
        text_contrast::align how;
    };
    std::vector<line> lines;
    const struct {
        int category, value;
    } rows[] = {{0, r->score}, {2, r->floor}, {1, r->combo}};
    for (int i = 0; i < 3; ++i) {
        const int yr = 139 + H + 30 * i + 3;
        lines.push_back({std::string(category_names[rows[i].category]) + ":", 200, yr, text_contrast::LEFT});
        lines.push_back({std::to_string(rows[i].value), 440, yr, text_contrast::RIGHT});
    }
    lines.push_back({"Enter your initials", 320, 359, text_contrast::CENTRE});
    lines.push_back({"score: " + std::to_string(r->score), 8, 440, text_contrast::LEFT});
    for (const line& l : lines) {
        const text_contrast::line_figure fig = text_contrast::measure(frame, big, l.text, l.x, l.y, -1, l.how);
        EXPECT_GE(fig.shown, 0.9) << "\"" << l.text << "\" is not where the screen draws it";
        EXPECT_GE(fig.lowest(), 4.5) << "\"" << l.text << "\"";
        std::printf("contrast %5.1f : 1  %s\n", fig.lowest(), l.text.c_str());
    }
    destroy_bitmap(frame);
    destroy_replay(r);
}

// A new profile's first game past floor 50 earns a rank: its badge and
// "rank up!" rise from behind the game's score line at the foot of the
// screen and never cover it.
TEST_F(EndOfGame, RankUpRisesFromBehindTheScoreLine)
{
    text_contrast::use_game_palette(data);
    use_profile("Tester");
    const FONT* big = static_cast<FONT*>(data[52].dat);
    int covered_frames = 0, frames = 0;
    bool rank_up_shown = false;
    int score = -1, floor = 0;
    g_typing.each = [&](int n) {
        if (n == 0) {
            floor = cur_player()->lvl;
            score = 10 * floor + cur_player()->sc;
        }
        if (n >= 1 && n <= 80) {
            const std::string line = "score: " + std::to_string(score);
            ++frames;
            covered_frames += text_contrast::measure(swap_screen, big, line, 8, 440).shown < 1.0;
        }
        if (n == 80) {
            rank_up_shown = text_contrast::measure(swap_screen, big, "rank up!", 20, 390).shown > 0.9;
            closeButtonClicked = 1;
        }
    };
    // The bot climbs past floor 100 with this seed; the window "closes" once
    // the badge has come to rest, so the game ends there.
    REPLAY* r = play_one(2);
    destroy_replay(r);
    ASSERT_GE(floor, 50) << "the game must reach the first rank";
    EXPECT_EQ(frames, 80);
    EXPECT_TRUE(rank_up_shown);
    EXPECT_EQ(covered_frames, 0) << "frames in which the rank-up covers the score line";
}
