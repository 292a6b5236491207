// Frame capture: option lists, due moments, file names, exit limits.
#include <SDL3/SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "canvas_fixture.h"
#include "tests/support/args.h"
#include "tests/support/files.h"
#include "tests/support/png_surface.h"

namespace {

// Each call replaces the earlier settings, limits included; tests use this to start over. The
// argument list is gone on return, so nothing may point into it afterwards.
void configure(std::vector<std::string> args)
{
    arg_list a(std::move(args));
    capture_configure(a.argc(), a.argv());
}

// A missing folder gives an empty list through ec instead of an exception. The names are sorted
// because directory order is unspecified.
std::vector<std::string> files_in(const std::string& dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// Captures without a window read the screen bitmap itself (headless runs).
using Capture = CanvasWindowTest;

TEST_F(Capture, ListParsing)
{
    uint64_t v[CAPTURE_LIST_MAX];
    EXPECT_EQ(capture_parse_list("500,1000", v, CAPTURE_LIST_MAX), 2);
    EXPECT_EQ(v[1], 1000u);
    // Only a comma continues the list, so the semicolon ends it after 100.
    EXPECT_EQ(capture_parse_list("100;200", v, CAPTURE_LIST_MAX), 1);
    EXPECT_EQ(v[0], 100u);
    EXPECT_EQ(capture_parse_list(" 7, 8", v, CAPTURE_LIST_MAX), 2);
    EXPECT_EQ(v[1], 8u);
    EXPECT_EQ(capture_parse_list("x", v, CAPTURE_LIST_MAX), 1);
    EXPECT_EQ(v[0], 0u);  // no digits read as 0
    EXPECT_EQ(capture_parse_list("", v, CAPTURE_LIST_MAX), 0);
    std::string many;
    for (int i = 0; i < 65; ++i)
        many += std::to_string(i) + ",";
    // 65 numbers are offered and the array holds 64: the extra one is dropped, and the last one
    // kept is 63.
    EXPECT_EQ(capture_parse_list(many.c_str(), v, CAPTURE_LIST_MAX), 64);
    EXPECT_EQ(v[63], 63u);
    // A number too large for 64 bits stops at the maximum instead of wrapping round to a small,
    // early time.
    EXPECT_EQ(capture_parse_number("99999999999999999999999", nullptr), UINT64_MAX);
}

TEST_F(Capture, TimesAndTicksAreTakenOnePerFrameTimeFirst)
{
    // Neither folder level exists yet, so writing the first frame has to create both.
    std::string dir = user_dir + "/out/nested";
    configure({"--capture", dir, "--capture-ms", "1000,500", "--capture-ticks", "0"});
    BITMAP* b = canvas(32, 640, 480, 0x336699);
    ASSERT_TRUE(capture_pending());  // tick 0 is due at once
    capture_bitmap(b);
    fake_clock::now += 999000000;
    // 500 ms has passed, but the times are served in the order given: 1000 comes first and holds
    // 500 back until it has been taken.
    EXPECT_FALSE(capture_pending());
    fake_clock::now += 1000000;
    EXPECT_TRUE(capture_pending());
    capture_bitmap(b);  // 1000 ms
    EXPECT_TRUE(capture_pending());  // 500 has passed too: the next frame
    capture_bitmap(b);
    EXPECT_FALSE(capture_pending());
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"frame_00_tick0.png", "frame_01_1000ms.png",
                                                        "frame_02_500ms.png"}));
    // The file is the bitmap.
    surface_ptr s = load_png_surface(dir + "/frame_01_1000ms.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    Uint8 r, g, bl, a;
    // The last pixel of the last row, so a file cut short or with wrong row lengths would show
    // here.
    ASSERT_TRUE(SDL_ReadSurfacePixel(s.get(), 639, 479, &r, &g, &bl, &a));
    EXPECT_EQ(r, 0x33);
    EXPECT_EQ(g, 0x66);
    EXPECT_EQ(bl, 0x99);
    EXPECT_EQ(a, 255);
}

// A single call serves one time and one tick and writes a file for each. The time gets the lower
// number although the ticks option is given first.
TEST_F(Capture, SameFrameGivesTimeThenTick)
{
    std::string dir = user_dir + "/out";
    configure({"--capture", dir, "--capture-ticks", "0", "--capture-ms", "0"});
    capture_bitmap(canvas(32, 640, 480, 0));
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{"frame_00_0ms.png", "frame_01_tick0.png"}));
}

TEST_F(Capture, TicksComeFromTheScheduler)
{
    std::string dir = user_dir + "/out";
    configure({"--capture", dir, "--capture-ticks", "3", "--exit-after-ticks", "5"});
    BITMAP* b = canvas(32, 640, 480, 0);
    // With virtual time sched_wait_tick moves the tick count on, so the loop steps through each
    // tick and ends when the exit limit of 5 makes the platform ask to quit.
    sched_set_virtual(true);
    std::vector<uint64_t> captured_at;
    while (!plat_quit_requested()) {
        if (capture_pending()) {
            captured_at.push_back(sched_ticks());
            capture_bitmap(b);
        }
        sched_wait_tick();
    }
    sched_set_virtual(false);
    EXPECT_EQ(sched_ticks(), 5u);
    // A single entry shows that the request was used up at tick 3 and not due again at tick 4.
    EXPECT_EQ(captured_at, std::vector<uint64_t>{3});
    EXPECT_EQ(files_in(dir), std::vector<std::string>{"frame_00_tick3.png"});
}

TEST_F(Capture, SequenceNumbersGrowPastTwoDigits)
{
    std::string dir = user_dir + "/out";
    std::string ticks;
    for (int i = 0; i < 64; ++i)
        ticks += "0,";
    configure({"--capture", dir, "--capture-ticks", ticks, "--capture-ms", ticks});
    BITMAP* b = create_bitmap_ex(32, 4, 4);  // small: 101 files quickly
    owned.push_back(b);
    // Each call writes two files, so 51 calls use the numbers 0 to 101. Times get the even numbers
    // and ticks the odd ones, hence frame_100_0ms and frame_09_tick0.
    for (int i = 0; i < 51; ++i)
        capture_bitmap(b);
    EXPECT_EQ(capture_sequence(), 102);
    EXPECT_TRUE(std::filesystem::exists(dir + "/frame_100_0ms.png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/frame_09_tick0.png"));
}

TEST_F(Capture, NoFolderNoFilesButExitLimitsStillWork)
{
    configure({"--capture-ms", "0", "--exit-after-ms", "800"});
    EXPECT_FALSE(capture_pending());
    EXPECT_FALSE(capture_exit_requested());
    // One nanosecond short of 800 ms; the next step reaches the limit exactly.
    fake_clock::now += 799999999;
    EXPECT_FALSE(plat_quit_requested());
    fake_clock::now += 1;
    EXPECT_TRUE(plat_quit_requested());

    configure({"--exit-after-ms", "0", "--exit-after-ticks", "0"});
    fake_clock::now += 1000000000000ull;
    EXPECT_FALSE(capture_exit_requested());  // 0 sets no limit
}

TEST_F(Capture, OptionWithoutValueIsIgnored)
{
    // The option stands last with nothing after it, so no folder is set and the time before it has
    // nowhere to go.
    configure({"--capture-ms", "5", "--capture"});
    EXPECT_STREQ(capture_folder(), "");
    configure({"--exit-after-ticks"});
    EXPECT_FALSE(capture_exit_requested());
    std::string too_long(1100, 'd');
    configure({"--capture", too_long, "--capture-ms", "0"});
    EXPECT_STREQ(capture_folder(), "");  // refused, not cut to another folder
    EXPECT_FALSE(capture_pending());
}

TEST_F(Capture, FailedWriteIsNotLoggedAsCaptured)
{
    std::string blocker = user_dir + "/file";
    write_text(blocker, "x");
    // The path names an existing file, so no frame can be created below it.
    configure({"--capture", blocker, "--capture-ms", "0"});  // a file, not a folder
    std::string log;
    SDL_SetLogOutputFunction(
        [](void* userdata, int, SDL_LogPriority, const char* message) {
            *static_cast<std::string*>(userdata) += std::string(message) + "\n";
        },
        &log);
    capture_bitmap(canvas(32, 640, 480, 0));
    // The callback holds a pointer to the local log string, so it has to be removed before the
    // string goes out of scope.
    SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
    EXPECT_EQ(log.find("captured"), std::string::npos) << log;
    EXPECT_NE(log.find("capture failed: " + blocker + "/frame_00_0ms.png"), std::string::npos) << log;
}
