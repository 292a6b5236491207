// The shell's services on their own: screenshot numbering and format,
// saving the persistent state, the datafile checks made before objects are
// used by index, the sample slots of a short or undecodable sound datafile,
// and the high-resolution counter's reported frequency.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "game/glue/port_game.h"
#include "game/records/hisc.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/shell/datafile_check.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/port_save.h"
#include "game/frontend/screenshot.h"
#include "platform/plat_sdl.h"
#include "platform/plat_state.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Runs shell services against real files and hand-built datafiles. The fixture starts the platform
// once, headless, and points the user folder at an emptied directory of its own before each test,
// so a file found there was written by that test. The screenshot and saving tests use it; the
// datafile, sound and counter tests need no folder. The datafile and sound tests share
// fake_datafile, which builds a layout that passes the checks when long enough, and the layout
// test then spoils one object at a time.
class ShellFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Platform state belongs to the whole process, so another suite may have started it
        // already.
        if (plat_started())
            return;
        std::string prog = "skyhopper", headless = "--headless";
        char* argv[] = {prog.data(), headless.data()};
        ASSERT_TRUE(plat_init(2, argv));
    }
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(scratch_dir()) / (std::string(info->test_suite_name()) + "." + info->name());
        // Files left by an earlier run would shift the screenshot numbers and make the "not
        // written" check fail.
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
        std::string prog = "skyhopper", uo = "--user-dir", u = (root_ / "user").string();
        char* argv[] = {prog.data(), uo.data(), u.data()};
        plat_setup_dirs(3, argv);
    }
    fs::path user(const std::string& rel) const { return root_ / "user" / rel; }
    fs::path root_;
};

// The colour type byte of a PNG's header chunk.
int png_colour_type(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::vector<char> b(26);
    // In a PNG the signature takes 8 bytes, the chunk length and type 8, width and height 8 and
    // the bit depth 1, so the colour type is byte 25 and 26 bytes are enough. A missing or shorter
    // file fails the read and gives -1.
    in.read(b.data(), 26);
    return in ? static_cast<unsigned char>(b[25]) : -1;
}

TEST_F(ShellFiles, ScreenshotsSkipTakenNumbersAndSaveWithoutAlpha)
{
    fs::create_directories(user("screenshots"));
    for (int n = 0; n < 5; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "screenshots/skyhopper_%04d.png", n);
        // The stream is a temporary, so the file is closed and on disk before the screenshots look
        // for free numbers.
        std::ofstream(user(name)) << "taken";
    }
    BITMAP* b = create_bitmap_ex(32, 640, 480);
    ASSERT_NE(b, nullptr);
    // Pixels with alpha, as sprites from a PNG with alpha leave them.
    clear_to_color(b, static_cast<int>(0xFF336699u));
    // Numbers 0 to 4 are taken, so the first call must use 5, and the second must notice that new
    // file and use 6.
    take_screenshot(b);
    take_screenshot(b);
    destroy_bitmap(b);
    EXPECT_TRUE(fs::exists(user("screenshots/skyhopper_0005.png")));
    EXPECT_TRUE(fs::exists(user("screenshots/skyhopper_0006.png")));
    EXPECT_EQ(png_colour_type(user("screenshots/skyhopper_0005.png")), 2);  // RGB, no alpha
    // The placeholder text must survive, which shows that a taken number was skipped and not
    // overwritten.
    std::ifstream kept(user("screenshots/skyhopper_0000.png"));
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "taken");
}

TEST_F(ShellFiles, SaveStateWritesNothingWithoutProfileAndBothFilesWithOne)
{
    ASSERT_TRUE(make_hisc_tables());
    reset_options(&options);
    destroy_profile(profile);
    profile = nullptr;
    port_save_state();
    EXPECT_FALSE(fs::exists(user("hopper.cfg")));

    profile = create_profile("tester", 1);
    ASSERT_NE(profile, nullptr);
    // Set after the profile was created, so 77 can reach the loaded copy only if saving carries
    // the options into the profile.
    options.music_volume = 77;
    port_save_state();
    EXPECT_TRUE(fs::exists(user("hopper.cfg")));
    PROFILE* again = load_profile("tester");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->music_volume, 77);
    destroy_profile(again);
    destroy_profile(profile);
    // The global is cleared after the destroy so that no later test finds a dangling profile.
    profile = nullptr;
    destroy_hisc_tables();
}

// A datafile of `count` objects: the main layout's kinds, with `change`
// applied to one object.
struct fake_datafile {
    // The entries point into this object's own payload, so they are valid only while it lives, and
    // a copy would still point at the original's bytes. The temporaries in the tests last until
    // the end of their full expression, which covers the call.
    std::vector<DATAFILE> objects;
    char payload[1024] = {};
    explicit fake_datafile(int count)
    {
        for (int i = 0; i < count; ++i) {
            int type = i == 0 ? DAT_PALETTE : (i >= 50 && i <= 54) ? DAT_FONT : DAT_BITMAP;
            objects.push_back({payload, type, i == 0 ? 1024 : 16, nullptr});
        }
        // The end marker is not part of `count`; with a count of 0 it is the only entry.
        objects.push_back({nullptr, -1, 0, nullptr});
    }
};

TEST(DatafileCheck, MainAndLoaderLayouts)
{
    // Indexes 0 to 130 are needed, so 131 objects are the fewest accepted; extra ones do no harm,
    // and 130 are refused.
    EXPECT_TRUE(main_datafile_usable(fake_datafile(131).objects.data()));
    EXPECT_TRUE(main_datafile_usable(fake_datafile(140).objects.data()));
    EXPECT_FALSE(main_datafile_usable(fake_datafile(130).objects.data()));
    EXPECT_FALSE(main_datafile_usable(fake_datafile(0).objects.data()));
    EXPECT_FALSE(main_datafile_usable(nullptr));
    struct {
        // One wrong kind for each part of the layout: the palette, a font in the middle of 50 to
        // 54, the first bitmap after the fonts and the last object needed.
        int index, type;
    } wrong[] = {{0, DAT_BITMAP}, {52, DAT_BITMAP}, {55, DAT_FONT}, {130, DAT_DATA}};
    for (auto w : wrong) {
        fake_datafile d(131);
        d.objects[static_cast<size_t>(w.index)].type = w.type;
        EXPECT_FALSE(main_datafile_usable(d.objects.data())) << "object " << w.index;
    }
    fake_datafile missing(131);
    missing.objects[90].dat = nullptr;
    EXPECT_FALSE(main_datafile_usable(missing.objects.data()));
    fake_datafile small_palette(131);
    // The type is still right here; the size alone must get the palette refused.
    small_palette.objects[0].size = 768;
    EXPECT_FALSE(main_datafile_usable(small_palette.objects.data()));

    EXPECT_TRUE(loader_datafile_usable(fake_datafile(2).objects.data()));
    EXPECT_FALSE(loader_datafile_usable(fake_datafile(1).objects.data()));
}

TEST(GameSounds, ShortOrUndecodableSoundDatafileLeavesSlotsEmpty)
{
    // Three objects of bytes that are no sound: indexes past them are never
    // read, and nothing decodes.
    fake_datafile d(3);
    fill_sample_slots(d.objects.data());
    for (SAMPLE* s : combo_sound)
        EXPECT_EQ(s, nullptr);
    EXPECT_EQ(bg_beat, nullptr);
    EXPECT_EQ(bg_menu, nullptr);
    // A null datafile must be accepted too, and freeing must cope with slots that were never
    // filled.
    fill_sample_slots(nullptr);
    free_sample_slots();
    EXPECT_EQ(sounds[2], nullptr);
}

TEST(PortGame, CounterReportedAtTenMegahertz)
{
    EXPECT_EQ(port_qpf_low(), 10000000);
}

}  // namespace
