// What the main menu's values change: the options, the current profile's
// start floor and character, and the records that follow a new profile.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "a4/a4_bitmap.h"
#include "game/frontend/main_menu.h"
#include "game/records/custom.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/sim/play.h"

namespace {

// These tests check both directions of the traffic between the menu's global values and the stored
// settings. apply_menu_values carries edited menu values out to the options, the profile and the
// current character, while set_menu_values and menu_settings_taken load the menu from them. The
// fixture gives each test three characters, a new profile and reset options. Since all of this
// lives in globals, a test has to set its inputs before the call, and TearDown puts the shared
// state back for the next one.
struct menu_values : ::testing::Test {
    BITMAP* previews[3] = {};
    CHARACTER_INFO list[3] = {};
    // Copied while the fixture is constructed, before SetUp resets the options, so TearDown can
    // restore what was there earlier.
    OPTIONS saved_options = options;

    void SetUp() override
    {
        set_color_depth(32);
        init_menu_records();
        profile = new_profile_record("tester", "2025-01-01");
        // A failed assertion leaves SetUp at once, which keeps the next line from writing through
        // a null profile.
        ASSERT_NE(profile, nullptr);
        std::snprintf(profile->character, sizeof profile->character, "first");
        const char* names[3] = {"first", "no_preview", "second"};
        for (int i = 0; i < 3; ++i) {
            std::snprintf(list[i].name, sizeof list[i].name, "%s", names[i]);
            // The red value marks the owner of a palette: entry 2 gets 12, which a later test
            // looks for.
            list[i].palette[1] = RGB{static_cast<unsigned char>(10 + i), 0, 0, 0};
        }
        // previews[1] stays null, giving the middle character no picture. The array also keeps the
        // pointers for TearDown to destroy.
        previews[0] = list[0].preview = create_bitmap(20, 30);
        previews[2] = list[2].preview = create_bitmap(20, 30);
        characters = list;
        num_chars = 3;
        curr_char = 0;
        reset_options(&options);
    }
    void TearDown() override
    {
        // The global points into this fixture's own array, so it must not outlive the test.
        characters = nullptr;
        num_chars = 0;
        curr_char = 0;
        destroy_profile(profile);
        profile = nullptr;
        for (BITMAP* b : previews)
            destroy_bitmap(b);
        options = saved_options;
        init_menu_records();
    }
};

TEST(StartFloor, TheBestFloorsHundredsUpToNine)
{
    const struct {
        // Whole hundreds count, so 250 gives 2. From 1000 up the result stays at 9, and negative
        // bests give 0.
        int best, want;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {250, 2}, {999, 9}, {1000, 9}, {1500, 9}, {-100, 0}, {-2147483647, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(highest_start_floor(c.best), c.want) << c.best;
}

TEST_F(menu_values, TheStartFloorIsBoundByTheBestFloor)
{
    const struct {
        // A best of 250 allows 2, so a chosen 5 drops to 2 while 1 is kept; a chosen -4 rises to
        // 0.
        int best, chosen, want;
    } cases[] = {{250, 5, 2}, {250, 1, 1}, {999, 9, 9}, {1500, 9, 9}, {1500, 12, 9}, {0, 3, 0}, {-50, -4, 0}};
    for (const auto& c : cases) {
        profile->best_floor = c.best;
        floors.value = c.chosen;
        apply_menu_values();
        EXPECT_EQ(profile->start_floor, c.want) << c.best << " " << c.chosen;
        // The bounded value is written back to the menu as well, so the menu and the profile
        // agree.
        EXPECT_EQ(floors.value, c.want);
        EXPECT_EQ(floors.max, highest_start_floor(c.best));
        // The index follows the bounded floor, not the chosen one: best 250 with 5 chosen gives 3
        // * 2 + 17 = 23.
        EXPECT_EQ(menu_params.number_index, 3 * c.want + 17);
    }
}

TEST_F(menu_values, VolumesAndSelectionsReachTheOptions)
{
    snd_volume_slider.value = 125;
    msc_volume_slider.value = 200;
    eyecandy_selection.value = 2;
    gravity_selection.value = 0;
    floor_size_selection.value = 4;
    scroll_speed_selection.value = 3;
    apply_menu_values();
    EXPECT_EQ(options.sound_volume, 125);
    EXPECT_EQ(options.music_volume, 200);
    EXPECT_EQ(options.eyecandy, 2);
    EXPECT_EQ(play_eyecandy, 2);
    EXPECT_EQ(options.gravity, 0);
    EXPECT_EQ(options.floor_size, 4);
    EXPECT_EQ(options.start_speed, 3);
}

TEST_F(menu_values, OnlyACharacterWithAPreviewBecomesTheCurrentOne)
{
    play_char.value = 1;  // no preview
    apply_menu_values();
    EXPECT_EQ(curr_char, 0);
    EXPECT_STREQ(profile->character, "first");

    play_char.value = 2;
    apply_menu_values();
    EXPECT_EQ(curr_char, 2);
    EXPECT_STREQ(profile->character, "second");
    EXPECT_EQ(play_char.preview, previews[2]);
    EXPECT_EQ(play_char.palette[1].r, 12);

    // A folder name the profile's field cannot hold is played but not
    // stored cut (a cut name would name no folder at the next start).
    const std::string long_name(70, 'x');
    std::snprintf(list[0].name, sizeof list[0].name, "%s", long_name.c_str());
    play_char.value = 0;
    apply_menu_values();
    EXPECT_EQ(curr_char, 0);
    EXPECT_STREQ(profile->character, "second");

    // An index outside the list changes nothing.
    for (int bad : {-1, 3, 1000}) {
        // 3 equals num_chars, the first index past the end.
        play_char.value = bad;
        apply_menu_values();
        EXPECT_EQ(curr_char, 0) << bad;
    }
}

TEST_F(menu_values, StartUpValuesComeFromTheOptionsAndBadOnesKeepTheDefaults)
{
    options.sound_volume = 75;
    options.music_volume = 300;  // clamped into the slider
    options.eyecandy = 1;
    options.gravity = 2;
    options.floor_size = 17;     // not a label: the default stays
    options.start_speed = -3;    // likewise
    // 420 gives a highest start floor of 4, so the stored 3 fits unchanged.
    profile->best_floor = 420;
    profile->start_floor = 3;
    curr_char = 2;
    set_menu_values();
    EXPECT_EQ(snd_volume_slider.value, 75);
    EXPECT_EQ(msc_volume_slider.value, 250);
    EXPECT_EQ(eyecandy_selection.value, 1);
    EXPECT_EQ(gravity_selection.value, 2);
    EXPECT_EQ(floor_size_selection.value, 2);
    EXPECT_EQ(scroll_speed_selection.value, 0);
    EXPECT_EQ(floors.value, 3);
    EXPECT_EQ(floors.max, 4);
    // The maximum is the last index, one less than the three characters.
    EXPECT_EQ(play_char.max, 2);
    EXPECT_EQ(play_char.value, 2);
    EXPECT_EQ(play_char.preview, previews[2]);
}

TEST_F(menu_values, ANewlyTakenProfileBringsItsSettingsIntoTheMenus)
{
    set_menu_values();
    PROFILE* other = new_profile_record("other", "2025-01-01");
    // The list holds "second" in lower case, so the match has to ignore case.
    std::snprintf(other->character, sizeof other->character, "SECOND");
    other->best_floor = 1200;
    other->start_floor = 7;
    options.sound_volume = 50;
    options.music_volume = 100;
    options.eyecandy = 2;
    menu_settings_taken(other);
    EXPECT_EQ(snd_volume_slider.value, 50);
    EXPECT_EQ(msc_volume_slider.value, 100);
    EXPECT_EQ(eyecandy_selection.value, 2);
    EXPECT_EQ(curr_char, 2);
    EXPECT_EQ(play_char.value, 2);
    EXPECT_EQ(floors.value, 7);
    EXPECT_EQ(floors.max, 9);

    // A character that is not in the list leaves the current one.
    std::snprintf(other->character, sizeof other->character, "gone");
    menu_settings_taken(other);
    EXPECT_EQ(curr_char, 2);
    // TearDown frees only the record in the profile global, so this second one is freed here.
    destroy_profile(other);
}

}  // namespace
