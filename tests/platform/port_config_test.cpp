// The port settings file: default text, parsing, overrides, saving.

#include <string>
#include <utility>
#include <vector>

#include "plat_window_fixture.h"
#include "platform/atomic_file.h"
#include "platform/touch.h"
#include "tests/support/args.h"
#include "tests/support/files.h"

namespace {

// Goes through the whole loading path: it picks the file from the arguments, reads or creates it,
// and applies the other options on top, as SavingAddsMissingLines shows with --fullscreen.
void load(std::vector<std::string> args)
{
    arg_list a(std::move(args));
    port_config_load(a.argc(), a.argv());
}

// Applies options alone, without any settings file. Calls build on each other, so a test can see
// which earlier values a later call leaves standing.
void overrides(std::vector<std::string> args)
{
    arg_list a(std::move(args));
    port_config_apply_overrides(a.argc(), a.argv());
}

}  // namespace

using PortConfig = PlatWindowTest;

TEST_F(PortConfig, MissingFileIsCreatedWithTheDefaultText)
{
    load({});
    std::string path = user_dir + "/skyhopper-port.ini";
    EXPECT_STREQ(port_config_path(), path.c_str());
    std::string written = read_text(path);
    // The default text is pinned three ways: by a stored copy, by its size and by the function
    // that returns it. A change to the text needs the stored file and the size here updated with
    // it.
    EXPECT_EQ(written, read_text(SKYHOP_SOURCE_DIR "/tests/platform/data/default-settings.ini"));
    EXPECT_EQ(written.size(), 2256u);
    EXPECT_EQ(written, std::string(port_config_default_text()));
    // Reading the defaults changes nothing.
    EXPECT_EQ(render_get_config().width, 1280);
    EXPECT_TRUE(render_get_config().modern);
    EXPECT_EQ(port_audio_cfg().rate, 44100);
    EXPECT_EQ(port_audio_cfg().master_volume, 100);
}

TEST_F(PortConfig, HeadlessRunCreatesNoFile)
{
    // SetUp has already started a windowed platform. This starts again without a window and takes
    // a fresh user folder.
    start(true);
    load({});
    EXPECT_FALSE(std::filesystem::exists(user_dir + "/skyhopper-port.ini"));
    EXPECT_EQ(render_get_config().mode, 0);
}

TEST_F(PortConfig, LastConfigOptionWins)
{
    std::string a = user_dir + "/my.ini", b = user_dir + "/other.ini";
    // The last --config has no value after it and is ignored, so b stays chosen. Only the chosen
    // file is created; the earlier candidate is never touched.
    load({"--config", a, "--config", b, "--config"});
    EXPECT_STREQ(port_config_path(), b.c_str());
    EXPECT_TRUE(std::filesystem::exists(b));
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_FALSE(std::filesystem::exists(user_dir + "/skyhopper-port.ini"));
}

TEST_F(PortConfig, OverLongPathIsRefusedAndNothingIsWritten)
{
    std::string longpath = user_dir + "/" + std::string(2100, 'x');
    load({"--config", longpath});
    EXPECT_FALSE(port_config_save());
    port_config_set_fullscreen(true);  // must not write a cut path
    // A default-made directory_iterator is the end marker, so equality means the user folder holds
    // no entry at all.
    EXPECT_EQ(std::filesystem::directory_iterator(user_dir), std::filesystem::directory_iterator());
}

TEST_F(PortConfig, ValuesFollowTheirRules)
{
    // Section names, keys and words are matched without regard to case. Numbers out of range are
    // pulled to the nearest limit, while unknown words follow a rule of their own for each key,
    // checked one by one below.
    port_config_read_text(
        "width = 999\n"  // above any section: ignored
        "[Display]\n"
        "MODE = Borderless\n"
        "width = 100\n"
        "height=100000000000\n"
        "max_fps = -5\n"
        "vsync = maybe\n"
        "high_dpi = OFF\n"
        "  resizable\t=  no  \r\n"
        "[render]\n"
        "renderer = classic\n"
        "texture_filter = PixelArt\n"
        "ui_scale = 1.5\n"
        "integer_scaling = 1\n"
        "interpolation = False\n"
        "[audio]\n"
        "frequency = 1000000\n"
        "master_volume = -3\n"
        "[input]\n"
        "touch_scheme = Slide\n"
        "touch_left_handed = maybe\n"
        "touch_opacity = 7\n"
        "[unknown]\n"
        "width = 700\n");
    // A reference to the live settings, not a copy, so the checks after the second text see the
    // new values through the same name.
    const render_config& c = render_get_config();
    EXPECT_EQ(c.mode, 2);
    EXPECT_FALSE(c.fullscreen_exclusive);
    EXPECT_EQ(c.width, 320);
    // 100000000000 does not fit into 32 bits and stops at the largest value instead of wrapping
    // round.
    EXPECT_EQ(c.height, INT32_MAX);
    EXPECT_EQ(c.max_fps, 0);
    // "maybe" is neither on nor off, so vsync keeps the value it had.
    EXPECT_TRUE(c.vsync);
    EXPECT_FALSE(c.high_dpi);
    // The blanks, the tab and the carriage return around key and value are trimmed; otherwise "no"
    // would not be recognised.
    EXPECT_FALSE(c.resizable);
    // An unknown renderer word selects the modern one.
    EXPECT_TRUE(c.modern);
    EXPECT_EQ(c.texture_filter, RENDER_FILTER_PIXELART);
    EXPECT_FLOAT_EQ(c.ui_scale, 1.5f);
    EXPECT_TRUE(c.integer_scaling);
    EXPECT_FALSE(c.interpolation);
    // The rate is held between 8000 and 192000: this text asks for 1000000 and gets the upper
    // limit.
    EXPECT_EQ(port_audio_cfg().rate, 192000);
    EXPECT_EQ(port_audio_cfg().master_volume, 0);
    EXPECT_EQ(touch_scheme(), 1);
    EXPECT_FALSE(touch_left_handed());
    EXPECT_FLOAT_EQ(touch_opacity(), 1.0f);

    port_config_read_text(
        "[render]\nui_scale = AUTO\nrenderer = FAITHFUL\ntexture_filter = blurry\n"
        "[display]\nmode = fullscreen\n[display]\nmode = nonsense\n"
        "[input]\ntouch_scheme = wobble\ntouch_left_handed = yes\ntouch_opacity = nan\n"
        "[audio]\nfrequency = abc\n");
    // "auto" is stored as a scale of 0.
    EXPECT_EQ(c.ui_scale, 0.0f);
    EXPECT_FALSE(c.modern);
    // An unknown filter goes back to nearest. It does not keep the pixel-art filter set by the
    // first text, unlike vsync, which ignores unknown words.
    EXPECT_EQ(c.texture_filter, RENDER_FILTER_NEAREST);
    // The later "nonsense" overrides the earlier "fullscreen" and means windowed, so a section may
    // appear twice and its last line counts.
    EXPECT_EQ(c.mode, 0);
    EXPECT_TRUE(c.fullscreen_exclusive);  // kept from "fullscreen"
    EXPECT_EQ(touch_scheme(), 1);         // unknown word: unchanged
    EXPECT_TRUE(touch_left_handed());
    // "nan" does parse as a number, but it would pass through ordinary range comparisons, so it
    // ends as 0.35 instead.
    EXPECT_FLOAT_EQ(touch_opacity(), 0.35f);
    // Text without digits gives the lower limit, not the 192000 that was already set.
    EXPECT_EQ(port_audio_cfg().rate, 8000);
}

TEST_F(PortConfig, OverLongLineLosesItsTail)
{
    // The line runs to more than 530 characters. Its cut-off end reads "width = 900" and must be
    // thrown away, not taken for a line of its own, while the height after it still counts.
    std::string comment = "# " + std::string(520, 'c') + " width = 900\n";
    port_config_read_text("[display]\n" + comment + "height = 600\n");
    EXPECT_EQ(render_get_config().width, 1280);
    EXPECT_EQ(render_get_config().height, 600);
}

TEST_F(PortConfig, CommandLineOverrides)
{
    overrides({"--window", "800x600", "--vsync", "off", "--filter", "linear", "--max-fps", "75", "--borderless"});
    const render_config& c = render_get_config();
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.height, 600);
    EXPECT_FALSE(c.vsync);
    EXPECT_EQ(c.texture_filter, RENDER_FILTER_LINEAR);
    EXPECT_EQ(c.max_fps, 75);
    EXPECT_EQ(c.mode, 2);

    // Each side is raised to its own minimum: 200x100 becomes 320x240.
    overrides({"--window", "200x100", "--fullscreen"});
    EXPECT_EQ(c.width, 320);
    EXPECT_EQ(c.height, 240);
    EXPECT_EQ(c.mode, 1);
    EXPECT_TRUE(c.fullscreen_exclusive);
    // A size without an "x" is ignored as a whole, so the width stays at 320 from the call before.
    overrides({"--window", "800", "--windowed"});
    EXPECT_EQ(c.width, 320);
    EXPECT_EQ(c.mode, 0);

    // A value option in last position gets an empty value and ends the scan.
    overrides({"--renderer", "faithful", "--ui-scale", "2", "--max-fps", "30"});
    overrides({"--renderer"});
    // An empty renderer name is treated like an unknown one and selects the modern renderer, even
    // though "faithful" was set just before.
    EXPECT_TRUE(c.modern);
    overrides({"--ui-scale"});
    EXPECT_EQ(c.ui_scale, 0.0f);
    overrides({"--max-fps"});
    EXPECT_EQ(c.max_fps, 0);
    // The second --vsync has an empty value, which is no known word, so the "on" before it stands.
    overrides({"--vsync", "on", "--vsync"});
    EXPECT_TRUE(c.vsync);
    // Values are consumed: "--fullscreen" as a value is not an option here.
    overrides({"--renderer", "--fullscreen"});
    EXPECT_EQ(c.mode, 0);
}

TEST_F(PortConfig, SavingRewritesTheModeLineAndKeepsTheRest)
{
    // Switching fullscreen on keeps the kind that the file names: borderless stays borderless and
    // exclusive stays exclusive. Switching it off saves windowed.
    const struct {
        const char* file_mode;
        bool on;
        const char* saved;
    } cases[] = {
        {"borderless", true, "mode = borderless"},
        {"fullscreen", true, "mode = fullscreen"},
        {"fullscreen", false, "mode = windowed"},
    };
    for (const auto& c : cases) {
        port_config_reset_for_test();
        std::string path = user_dir + "/s.ini";
        std::string text(port_config_default_text());
        // 15 is the length of "mode = windowed", so exactly that text is swapped and the end of
        // the line stays.
        text.replace(text.find("mode = windowed"), 15, std::string("mode = ") + c.file_mode);
        write_text(path, text);
        load({"--config", path});
        // The window has to be fullscreen first, so that the switch to windowed is a real change
        // that gets saved.
        if (!c.on)
            port_config_set_fullscreen(true);
        port_config_set_fullscreen(c.on);
        std::string saved = read_text(path);
        std::string want(port_config_default_text());
        want.replace(want.find("mode = windowed"), 15, c.saved);
        // The expected text is the default with one line swapped, so a lost comment, a moved line
        // or a changed blank would fail here.
        EXPECT_EQ(saved, want) << c.file_mode << " " << c.on;
    }
}

TEST_F(PortConfig, RepeatedSavesGiveTheSameBytes)
{
    std::string path = user_dir + "/s.ini";
    // Mixes line endings, has an indented second mode line and lacks a newline at the end, the
    // places where rewriting could disturb a file.
    std::string text = "[display]\r\nmode = windowed\r\n  mode = indented\n# keep\n\n[input]\ntouch_scheme = off";
    write_text(path, text);
    load({"--config", path});
    ASSERT_TRUE(port_config_save());
    std::string once = read_text(path);
    // The rewritten mode line ends in a plain newline while the untouched one keeps its carriage
    // return. The indented line is left alone, and the last line gains its newline.
    EXPECT_EQ(once, "[display]\r\nmode = windowed\n  mode = indented\n# keep\n\n[input]\ntouch_scheme = off\n");
    // Saving its own output must change nothing, or the file would drift with every save.
    ASSERT_TRUE(port_config_save());
    EXPECT_EQ(read_text(path), once);
    // Scheme 2 is written as "tilt". The setter saves by itself, so the file already has the new
    // word.
    port_config_set_touch_scheme(2);
    EXPECT_NE(read_text(path).find("touch_scheme = tilt\n"), std::string::npos);
}

TEST_F(PortConfig, SavingAddsMissingLines)
{
    std::string path = user_dir + "/s.ini";
    write_text(path, "[display]\nwidth = 800\n");
    load({"--config", path, "--fullscreen"});
    ASSERT_TRUE(port_config_save());
    // The file has a [display] section but no mode line. The missing line goes to the end under a
    // second [display] heading, and the existing section is not edited.
    EXPECT_EQ(read_text(path),
              "[display]\nwidth = 800\n\n[display]\nmode = fullscreen\n\n[input]\ntouch_scheme = zones\n");
    // Loading the saved file gives the same settings back.
    port_config_reset_for_test();
    // --fullscreen is not passed this time, so mode 1 can only come from the file. The width comes
    // from the first [display] section and the mode from the second.
    load({"--config", path});
    EXPECT_EQ(render_get_config().mode, 1);
    EXPECT_EQ(render_get_config().width, 800);
}

TEST_F(PortConfig, FailedSavesReportFailureAndKeepTheFile)
{
    std::string path = user_dir + "/s.ini";
    write_text(path, "[display]\nmode = windowed\n");
    load({"--config", path});
    // Saving edits the text that is on disk. With the file gone there is nothing to rewrite, so
    // the save fails and does not make a new file.
    std::filesystem::remove(path);
    EXPECT_FALSE(port_config_save());
    EXPECT_FALSE(std::filesystem::exists(path));

    // Failures injected through the file layer, which stop root as well:
    // at each point of the replacement the caller is told and the file
    // keeps its old text.
    write_text(path, "[display]\nmode = windowed\n");
    // Makes the settings differ from the file, so a save that slipped through would replace
    // "windowed" with "borderless" and be noticed.
    render_config_mut().mode = 2;
    const struct {
        const char* what;
        atomic_fault fault;
    } faults[] = {
        {"no temporary", {ATOMIC_FAULT_BEGIN, 0}},
        {"first write", {ATOMIC_FAULT_WRITE, 0}},
        {"write midway", {ATOMIC_FAULT_WRITE, 20}},
        {"flush to disk", {ATOMIC_FAULT_SYNC, 0}},
        {"close", {ATOMIC_FAULT_CLOSE, 0}},
        {"rename", {ATOMIC_FAULT_RENAME, 0}},
    };
    for (const auto& f : faults) {
        atomic_file_set_fault_for_test(&f.fault);
        const bool saved = port_config_save();
        // The fault is lifted before the checks, so it is in force for the save alone.
        atomic_file_set_fault_for_test(nullptr);
        EXPECT_FALSE(saved) << f.what;
        EXPECT_EQ(read_text(path), "[display]\nmode = windowed\n") << f.what;
    }
    // The same save now succeeds, so the failed attempts left nothing behind that blocks a later
    // one.
    ASSERT_TRUE(port_config_save()) << "the fault is gone";
    EXPECT_NE(read_text(path).find("mode = borderless"), std::string::npos) << read_text(path);
}

TEST_F(PortConfig, AudioSettingsAreRead)
{
    std::string path = user_dir + "/s.ini";
    write_text(path, "[audio]\nfrequency = 22050\nmaster_volume = 40\n");
    load({"--config", path});
    EXPECT_EQ(port_audio_cfg().rate, 22050);
    EXPECT_EQ(port_audio_cfg().master_volume, 40);
}

TEST_F(PortConfig, PauseOnFocusLossIsOnUnlessTheDisplaySectionSaysOff)
{
    // Holds before any text has been read, so the default does not depend on a settings file.
    EXPECT_TRUE(port_config_pause_on_focus_loss());
    port_config_read_text("[display]\npause_on_focus_loss = no\n");
    EXPECT_FALSE(port_config_pause_on_focus_loss());
    port_config_read_text("[DISPLAY]\nPause_On_Focus_Loss = Yes\n");
    EXPECT_TRUE(port_config_pause_on_focus_loss());
    port_config_read_text("[display]\npause_on_focus_loss = sometimes\n");  // unknown word: unchanged
    EXPECT_TRUE(port_config_pause_on_focus_loss());
    port_config_read_text("[input]\npause_on_focus_loss = off\n");  // another section's key
    EXPECT_TRUE(port_config_pause_on_focus_loss());
}
