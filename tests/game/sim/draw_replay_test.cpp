// Watching a replay: the blinking "REPLAY", the box with its lamps, the
// name ticker and the progress line, and the settings of a custom game.
#include <algorithm>
#include <cstring>

#include "a4/a4_font.h"
#include "a4/a4_text.h"
#include "draw_support.h"
#include "game/sim/control.h"
#include "game/sim/map.h"
#include "tools/replaybot/bot.h"

using namespace draw_test;

namespace {

bool green(BITMAP* b, int x, int y) { return (getpixel(b, x, y) & 0xFFFFFF) == 0x32C832; }

int white_in(BITMAP* b, int x0, int x1, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += (getpixel(b, x, y) & 0xFFFFFF) == 0xFFFFFF;
    return n;
}

}  // namespace

using DrawReplay = DrawWithData;

TEST_F(DrawReplay, WatchedReplayShowsItsOverlay)
{
    play_hooks.frame = nullptr;
    demo = bot_record_game(bot_params{.time_seed = 3, .give_up_ticks = 900});
    ASSERT_NE(demo, nullptr);
    play_hooks.frame = frame_hook;
    std::strcpy(demo->name, "Bot");
    std::strcpy(demo->comment, "a long comment that runs past the box");
    BITMAP* box = object(127);
    ASSERT_NE(box, nullptr);
    const int B = 635 - box->w, T = 475 - box->h;
    const FONT* small = static_cast<FONT*>(data[53].dat);
    const int replay_w = text_length(small, "REPLAY");

    int frames = 0, blink_faults = 0, progress_faults = 0, lamp_faults = 0, spill_faults = 0;
    int longest = 0, last_scroll = 0, scroll_start = -1, restarts = 0, lamps_seen = 0;
    on_frame() = [&] {
        ++frames;
        BITMAP* bmp = swap_screen;
        // "REPLAY" shows in 8 of every 16 frames, its white copy ending at 630.
        const bool shown = white_in(bmp, 630 - replay_w, 631, 4, 4 + text_height(small)) > 0;
        blink_faults += shown != ((frame_count & 8) != 0);
        // The progress line starts at the box's left inner edge from the first
        // frame on and never passes 116 pixels.
        // Its length is the share of the replay's entries played.
        const int p = std::min(rec_pos * 117 / demo->num_entries, 116);
        longest = std::max(longest, p);
        progress_faults += !green(bmp, B + 10, T + 29) || !green(bmp, B + 10, T + 30) ||
                           !green(bmp, B + 10 + p, T + 29) || green(bmp, B + 11 + p, T + 29);
        // The lamps show the replay's control bits.
        if (!cur_player()->dead && (ctrl.flags & CONTROL_LEFT)) {
            ++lamps_seen;
            BITMAP* lamp = blank_stamp();
            draw_sprite(lamp, object(128), B + 97, T + 5);
            const stamp_result r = compare_stamp(bmp, lamp);
            destroy_bitmap(lamp);
            lamp_faults += r.matching < r.pixels * 7 / 10;
        }
        // The ticker stays inside its window: the box's right margin shows
        // only the box.
        for (int y = T + 10; y < T + 28; ++y)
            for (int x = 624; x < 635; ++x) {
                const int c = getpixel(box, x - B, y - T);
                if (c != MASK_COLOR_32 && (getpixel(bmp, x, y) & 0xFFFFFF) != (c & 0xFFFFFF))
                    ++spill_faults;
            }
        // Still for 100 frames, then moving; from -250 once scrolled out.
        if (scroll_count != 0 && scroll_start < 0)
            scroll_start = frames;
        if (scroll_count < last_scroll) {
            ++restarts;
            EXPECT_EQ(scroll_count, -250);
        }
        last_scroll = scroll_count;
        if (frames == 150)
            save("replay.png");
    };
    recording = 0;
    ASSERT_EQ(new_game(), 1);
    play();
    EXPECT_GT(frames, 600);
    EXPECT_EQ(blink_faults, 0);
    EXPECT_EQ(progress_faults, 0);
    EXPECT_GT(lamps_seen, 0);
    EXPECT_EQ(lamp_faults, 0);
    EXPECT_EQ(spill_faults, 0);
    EXPECT_EQ(scroll_start, 101);
    EXPECT_GE(restarts, 1);
    // By the end the line has grown to nearly the box's width.
    EXPECT_GT(longest, 100);
}

TEST_F(DrawReplay, NameWithoutCommentStandsStill)
{
    demo = create_replay(16);
    ASSERT_NE(demo, nullptr);
    std::strcpy(demo->name, "Someone");
    demo->comment[0] = '\0';
    demo->num_entries = 10;
    recording = 0;
    draw_new_game();
    for (int i = 0; i < 300; ++i)
        draw_frame(swap_screen);
    EXPECT_EQ(scroll_count, 0);
    EXPECT_EQ(scroll_delay, 100);
}

TEST_F(DrawReplay, CustomSettingsAndOddReplaysDrawSafely)
{
    demo = create_replay(16);
    ASSERT_NE(demo, nullptr);
    // Name and comment filled to the last byte, without terminators.
    std::memset(demo->name, 'N', sizeof demo->name);
    std::memset(demo->comment, 'c', sizeof demo->comment);
    recording = 0;
    is_playing_custom_game = 1;
    BITMAP* box = object(127);
    const int B = 635 - box->w, T = 475 - box->h;
    struct {
        int floor_size, start_speed, gravity;
        int num_entries, rec_pos;
        bool lines;  // all three setting lines show
        int progress; // expected length of the progress line
    } cases[] = {
        {3, 0, 2, 100, 50, true, 58},
        {99, -1, 7, 0, 0, false, 0},        // no entries, nothing played
        {0, 5, 0, 0, 400, true, 116},       // no entries: never past the box
        {1, 1, 1, 1000, 2000000000, true, 116},  // a position far past the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor_size);
        demo->floor_size = c.floor_size;
        demo->start_speed = c.start_speed;
        demo->gravity = c.gravity;
        demo->num_entries = c.num_entries;
        rec_pos = c.rec_pos;
        clear_to_color(swap_screen, 0);
        draw_frame(swap_screen);
        // The white copies end at x = 630; their black shadows lie one right.
        const int ink = white_in(swap_screen, 560, 631, 15, 45);
        EXPECT_EQ(white_in(swap_screen, 631, 640, 15, 45), 0);
        if (c.lines)
            EXPECT_GT(ink, 0);
        else
            EXPECT_EQ(ink, 0);
        EXPECT_TRUE(green(swap_screen, B + 10 + c.progress, T + 29));
        EXPECT_FALSE(green(swap_screen, B + 11 + c.progress, T + 29));
        if (c.floor_size == 3)
            save("custom_replay.png");
    }
    rec_pos = 0;
}
