// Shared set-up of the drawing tests: the generated data set's artwork and
// one of its characters, a back buffer, and the play loop's hooks that a
// game's drawing needs.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_datafile.h"
#include "a4/a4_packfile.h"
#include "a4/a4_sprite.h"
#include "config/skyhop_passwords.h"
#include "game/records/custom.h"
#include "game/records/loadpng.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "game/records/savepng.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "game/sim/player.h"
#include "platform/plat_sdl.h"
#include "tests/support/headless_game_data.h"
#include "tests/support/scratch.h"

namespace draw_test {

inline std::function<void()>& on_frame()
{
    static std::function<void()> f;
    return f;
}

// The play loop's frame: draw, then let the test look.
inline void frame_hook(int, int)
{
    draw_frame(swap_screen);
    if (on_frame())
        on_frame()();
}

inline int prepare_hook()
{
    draw_new_game();
    return 1;
}

inline BITMAP* object(int index)
{
    int n = 0;
    while (data && data[n].type != -1)
        ++n;
    if (!data || index >= n || data[index].type != DAT_BITMAP)
        return nullptr;
    return static_cast<BITMAP*>(data[index].dat);
}

// Pixels where `stamp` (drawn alone on a mask-coloured canvas the size of
// `frame`) is not the mask colour, and how many of them `frame` shows
// unchanged.
struct stamp_result {
    int pixels = 0;
    int matching = 0;
};
inline stamp_result compare_stamp(BITMAP* frame, BITMAP* stamp)
{
    stamp_result r;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            const int c = getpixel(stamp, x, y);
            if (c == MASK_COLOR_32)
                continue;
            ++r.pixels;
            r.matching += (getpixel(frame, x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
        }
    return r;
}

inline BITMAP* blank_stamp()
{
    BITMAP* b = create_bitmap(640, 480);
    clear_to_color(b, MASK_COLOR_32);
    return b;
}

class DrawWithData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open_headless_game_data(scratch_folder("user"), &data));
        swap_screen = create_bitmap(640, 480);
        ASSERT_EQ(check_characters("rodney_the_homeboy"), 1);
        init_custom(&custom, characters[curr_char].name, characters[curr_char].uses_datafile);
        ASSERT_EQ(load_frames(&custom), 1);
        std::memset(&profile_, 0, sizeof profile_);
        std::strcpy(profile_.name, "Tester");
        profile = &profile_;
        if (!cur_player()) {
            ASSERT_TRUE(init_player_slot());
        }
        play_hooks = play_hooks_t{};
        play_hooks.prepare_game = prepare_hook;
        play_hooks.reward = draw_start_reward;
        play_hooks.frame = frame_hook;
        play_eyecandy = 0;
        frame_count = 0;
    }
    void TearDown() override
    {
        on_frame() = nullptr;
        play_hooks = play_hooks_t{};
        play_eyecandy = 0;
        destroy_replay(demo);
        demo = nullptr;
        recording = 1;
        is_playing_custom_game = 0;
        profile = nullptr;
        destroy_custom_data(&custom);
        destroy_characters();
        destroy_bitmap(swap_screen);
        swap_screen = nullptr;
        reward_bmp = nullptr;
        unload_datafile(data);
        data = nullptr;
        plat_shutdown();
    }

    // Saves the back buffer as a picture in the test's scratch folder.
    static void save(const char* name)
    {
        const std::string path = scratch_path(name);
        EXPECT_EQ(save_png(path.c_str(), swap_screen, nullptr), 0) << path;
        std::printf("frame: %s\n", path.c_str());
    }

    PROFILE profile_;
};

}  // namespace draw_test
