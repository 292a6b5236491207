// The first-start welcome: a typed name becomes the current profile, Escape
// goes on as the guest (made anew when its file is damaged), and a taken
// name is refused.
#include "game/frontend/profile_screens.h"
#include "profile_fixture.h"

using namespace frontend_test;
namespace fs = std::filesystem;

namespace {

std::vector<press> typed(int ms, const std::vector<int>& codes)
{
    std::vector<press> out;
    for (int code : codes)
        out.push_back({ms += 60, code});
    return out;
}

}  // namespace

using Welcome = ProfileScreenTest;

TEST_F(Welcome, TypedNameBecomesTheCurrentProfile)
{
    std::vector<press> keys = typed(200, {KEY_M, KEY_A, KEY_X, KEY_2});
    keys.push_back({600, KEY_ENTER});
    keys.push_back({900, KEY_ENTER});  // "Welcome max2!"
    input_set_script(script_of(keys).c_str());
    const int count = force_create_profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_STREQ(profile->name, "max2");
    EXPECT_STREQ(options.profile_name, "max2");
    EXPECT_TRUE(fs::is_regular_file(profile_file("max2")));
    EXPECT_EQ(count, 3);  // "CREATE NEW PROFILE", guest, max2
    EXPECT_EQ(count, numProfiles);
}

TEST_F(Welcome, EscapeGoesOnAsGuest)
{
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged guest file" : "guest file");
        if (damaged)
            std::ofstream(profile_file("guest"), std::ios::binary | std::ios::trunc) << "junk";
        options.music_volume = 13;  // the guest's settings replace it
        input_set_script(script_of({{200, KEY_ESC}, {600, KEY_ENTER}}).c_str());
        force_create_profile();
        ASSERT_NE(profile, nullptr);
        EXPECT_STREQ(profile->name, "guest");
        EXPECT_STREQ(options.profile_name, "guest");
        EXPECT_EQ(options.music_volume, profile->music_volume);
        EXPECT_EQ(fs::file_size(profile_file("guest")), PROFILE_FILE_SIZE);
    }
}

// A taken name is refused and asked again; the existing profile stays.
TEST_F(Welcome, TakenNameIsAskedAgain)
{
    make("bob", KEY_A, 77);
    std::vector<press> keys = typed(200, {KEY_B, KEY_O, KEY_B});
    keys.push_back({500, KEY_ENTER});
    keys.push_back({800, KEY_ENTER});  // "Ooops!"
    // The field again, with the name kept: one more letter.
    keys.push_back({1100, KEY_BACKSPACE});
    keys.push_back({1200, KEY_Y});
    keys.push_back({1400, KEY_ENTER});
    keys.push_back({1700, KEY_ENTER});  // "Welcome boy!"
    input_set_script(script_of(keys).c_str());
    force_create_profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_STREQ(profile->name, "boy");
    PROFILE* bob = load_profile("bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->music_volume, 77);
    destroy_profile(bob);
}

TEST_F(Welcome, CloseRequestGoesOnAsGuest)
{
    closeButtonClicked = 1;
    force_create_profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_STREQ(profile->name, "guest");
}
