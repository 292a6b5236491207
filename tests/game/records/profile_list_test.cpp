// The profile list, the settings the profile and the options share, and
// changing the current profile.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/records/config_file.h"
#include "game/records/hisc.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/profile_list.h"
#include "game/records/profile_sync.h"
#include "game/records/replay.h"
#include "records_fixture.h"

namespace fs = std::filesystem;

namespace {

// Exercises the list of profile folders, the copying of settings between profile and options, and
// the switch to another profile. The calls work on globals: `profile`, `options`, `profiles` with
// numProfiles, replay_directory and profile_hooks. The fixture therefore resets the options before
// a test and clears the current profile and the hooks after it. change_profile asks for a choice
// through a hook; select_for_test stands in for it, records its arguments in `selector` and
// returns the scripted profile.
std::vector<std::string> listed()
{
    std::vector<std::string> out;
    for (int i = 0; i < numProfiles; ++i)
        out.push_back(profiles[i]);
    return out;
}

class ProfileList : public RecordsFiles {
protected:
    void SetUp() override
    {
        RecordsFiles::SetUp();
        reset_options(&options);
        ASSERT_TRUE(make_hisc_tables());
    }
    void TearDown() override
    {
        // Also runs with null, as the listing test sets no current profile. The pointer is cleared
        // afterwards because the global outlives the test.
        destroy_profile(profile);
        profile = nullptr;
        profile_hooks = {};
        destroy_hisc_tables();
        RecordsFiles::TearDown();
    }
    static void make(const char* name)
    {
        PROFILE* p = create_profile(name, 0);
        ASSERT_NE(p, nullptr) << name;
        destroy_profile(p);
    }
};

// What the selector hook saw and what it hands back.
struct selector_call {
    int calls = 0;
    std::string current;
    int count = 0;
    // Null plays the part of leaving the selector without a choice.
    const char* choose = nullptr;
} selector;

PROFILE* select_for_test(const PROFILE* current, profile_entry* list, int count)
{
    ++selector.calls;
    selector.current = current ? current->name : "";
    selector.count = count;
    EXPECT_STREQ(list[0], "CREATE NEW PROFILE");
    // The loaded record is handed over to change_profile, which makes it the current profile, so
    // it is not destroyed here.
    return selector.choose ? load_profile(selector.choose) : nullptr;
}

const PROFILE* taken_by_hook = nullptr;
void settings_taken_for_test(const PROFILE* p) { taken_by_hook = p; }

}  // namespace

TEST_F(ProfileList, ListsProfileFoldersOnly)
{
    make("bob");
    make("Alice");
    make("zed");
    const std::string long_name(40, 'l');
    fs::create_directories(user("profiles/junk"));                       // no profile file
    write_all(user("profiles/.hidden/.hidden.qzp"), {1});                 // a dot folder
    write_all(user("profiles/" + long_name + "/" + long_name + ".qzp"), {1});  // too long for an entry
    write_all(user("profiles/stray.qzp"), {1});                           // not a folder
    profile_entry* out = nullptr;
    // Three profiles plus the fixed first entry make 4; the other folders and the stray file add
    // nothing.
    EXPECT_EQ(rebuild_profile_list(&out), 4);
    EXPECT_EQ(out, profiles);
    // Created as bob, Alice, zed, but listed alphabetically after the fixed entry.
    EXPECT_EQ(listed(), (std::vector<std::string>{"CREATE NEW PROFILE", "Alice", "bob", "zed"}));

    delete_profile("zed");
    EXPECT_EQ(rebuild_profile_list(nullptr), 3);
    EXPECT_EQ(listed(), (std::vector<std::string>{"CREATE NEW PROFILE", "Alice", "bob"}));
    // Even without a profiles folder the list keeps its fixed entry, so the count is 1, not 0.
    fs::remove_all(user("profiles"));
    EXPECT_EQ(rebuild_profile_list(nullptr), 1);
}

TEST_F(ProfileList, SettingsGoBothWays)
{
    profile = create_profile("bob", 0);
    ASSERT_NE(profile, nullptr);
    profile_hooks.settings_taken = settings_taken_for_test;
    // Cleared first, so that a match below proves the hook ran during this sync.
    taken_by_hook = nullptr;
    profile->music_volume = 10;
    profile->sound_volume = 20;
    profile->eyecandy = 2;
    profile->rejump = 0;
    // Besides copying the four settings, the call points replay_directory at the profile's replays
    // and passes the current profile to the hook.
    syncOptionsFromProfile();
    EXPECT_EQ(options.music_volume, 10);
    EXPECT_EQ(options.sound_volume, 20);
    EXPECT_EQ(options.eyecandy, 2);
    EXPECT_EQ(options.rejump, 0);
    EXPECT_STREQ(replay_directory, "profiles/bob/replays/");
    EXPECT_EQ(taken_by_hook, profile);

    options.music_volume = 30;
    options.sound_volume = 40;
    options.eyecandy = 1;
    options.rejump = -1;
    options.floor_size = 4;  // not a profile setting
    syncProfileFromOptions();
    EXPECT_EQ(profile->music_volume, 30);
    EXPECT_EQ(profile->sound_volume, 40);
    EXPECT_EQ(profile->eyecandy, 1);
    EXPECT_EQ(profile->rejump, -1);
}

TEST_F(ProfileList, ChangingTheProfile)
{
    make("alice");
    profile = create_profile("bob", 0);
    ASSERT_NE(profile, nullptr);
    rebuild_profile_list(nullptr);
    profile_hooks.select = select_for_test;
    // A new profile starts with 150, so finding 33 in bob's file later shows that the options were
    // copied into the profile before it was saved.
    options.music_volume = 33;

    // Leaving the selector: the current profile was saved with the
    // options' settings, and stays current.
    selector = {};
    PROFILE* before = profile;
    change_profile();
    EXPECT_EQ(selector.calls, 1);
    EXPECT_EQ(selector.current, "bob");
    EXPECT_EQ(selector.count, 3);
    EXPECT_EQ(profile, before);
    PROFILE* stored = load_profile("bob");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->music_volume, 33);
    destroy_profile(stored);
    EXPECT_FALSE(fs::exists(user("hopper.cfg")));

    // Choosing "alice": she becomes current, the options follow her, and
    // the configuration is saved with her name.
    selector = {};
    selector.choose = "alice";
    change_profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_STREQ(profile->name, "alice");
    EXPECT_STREQ(options.profile_name, "alice");
    // The 150 comes from alice's own file and replaces the 33: bob received the options' settings,
    // whereas a newly chosen profile imposes its own.
    EXPECT_EQ(options.music_volume, 150);
    EXPECT_STREQ(replay_directory, "profiles/alice/replays/");
    // Wipes the name in memory, so that load_config has to bring it back from disk.
    reset_options(&options);
    ASSERT_TRUE(load_config());
    EXPECT_STREQ(options.profile_name, "alice");
}
