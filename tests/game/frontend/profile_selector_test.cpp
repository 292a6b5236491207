// The profile selector: creating, choosing, broken profiles, deleting, and
// the list's scrolling.
#include "a4/a4_blit.h"
#include "game/frontend/dialog_hooks.h"
#include "game/frontend/profile_screens.h"
#include "game/frontend/selector_rows.h"
#include "profile_fixture.h"

using namespace frontend_test;
namespace fs = std::filesystem;

namespace {

struct selected {
    PROFILE* chosen;
    uint64_t ticks;
};

selected run_selector(const std::vector<press>& presses)
{
    rebuild_profile_list(nullptr);
    input_set_script(script_of(presses).c_str());
    const uint64_t start = sched_ticks();
    PROFILE* p = select_profile(profile, profiles, numProfiles, &ctrl);
    return {p, sched_ticks() - start};
}

// Keeps a copy of the screen at one tick.
struct screen_at {
    uint64_t tick;
    BITMAP* copy = nullptr;
    explicit screen_at(uint64_t t) : tick(sched_ticks() + t)
    {
        on_tick() = [this](uint64_t now) {
            if (now == tick && !copy) {
                copy = create_bitmap(640, 480);
                blit(screen, copy, 0, 0, 0, 0, 640, 480);
            }
        };
    }
    ~screen_at()
    {
        on_tick() = nullptr;
        destroy_bitmap(copy);
    }
};

}  // namespace

using ProfileSelector = ProfileScreenTest;

// A name typed as two words is created with an underscore between them.
TEST_F(ProfileSelector, CreatesAProfile)
{
    std::vector<press> keys{{200, KEY_ENTER}};
    int ms = 400;
    for (int code : {KEY_A, KEY_N, KEY_N, KEY_SPACE, KEY_L, KEY_E, KEY_E})
        keys.push_back({ms += 60, code});
    keys.push_back({900, KEY_ENTER});   // the name
    keys.push_back({1100, KEY_ENTER});  // "Profile created!"
    keys.push_back({1300, KEY_ENTER});  // "Profile Changed!"
    screen_at field(40);                // 800 ms: the name being typed
    const selected r = run_selector(keys);
    ASSERT_NE(r.chosen, nullptr);
    EXPECT_STREQ(r.chosen->name, "ann_lee");
    EXPECT_TRUE(fs::is_regular_file(profile_file("ann_lee")));
    EXPECT_STREQ(profile->name, "guest");  // the caller makes it current
    destroy_profile(r.chosen);
    ASSERT_NE(field.copy, nullptr);
    save("create_field.png", field.copy);
}

TEST_F(ProfileSelector, EmptyOrCancelledNameCreatesNothing)
{
    const std::vector<press> keys{{200, KEY_ENTER}, {400, KEY_ENTER}, {700, KEY_ENTER}, {800, KEY_A},
                                  {1000, KEY_ESC},  {1300, KEY_ESC}};
    const selected r = run_selector(keys);
    EXPECT_EQ(r.chosen, nullptr);
    EXPECT_EQ(listed(), std::vector<std::string>{"guest"});
}

// Through "Change Profile": the chosen profile becomes current with its
// volumes, its keys and its name in the options.
TEST_F(ProfileSelector, SelectingSwitchesOptionsAndControls)
{
    make("bob", KEY_A, 77);
    install_dialog_hooks();
    const int row = row_of("bob");
    std::vector<press> keys;
    const int ms = repeat_press(keys, 200, KEY_DOWN, row);
    keys.push_back({ms + 100, KEY_ENTER});
    keys.push_back({ms + 500, KEY_ENTER});  // "Profile Changed!"
    input_set_script(script_of(keys).c_str());
    EXPECT_EQ(ctrl.key_left, KEY_LEFT);
    change_profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_STREQ(profile->name, "bob");
    EXPECT_STREQ(options.profile_name, "bob");
    EXPECT_EQ(options.music_volume, 77);
    EXPECT_EQ(ctrl.key_left, KEY_A);
}

// A profile that fails to load is reported and leaves the current keys and
// the list as they were.
TEST_F(ProfileSelector, BrokenProfileIsReported)
{
    make("bob");
    fs::create_directories(profile_dir("zed"));
    std::ofstream(profile_file("zed"), std::ios::binary) << std::string(1396, 'U');
    ctrl.key_left = KEY_Q;
    const int row = row_of("zed");
    std::vector<press> keys;
    const int ms = repeat_press(keys, 200, KEY_DOWN, row);
    keys.push_back({ms + 100, KEY_ENTER});
    keys.push_back({ms + 900, KEY_ESC});   // closes the alert
    keys.push_back({ms + 1300, KEY_ESC});  // leaves the selector
    screen_at alert((ms + 600) / 20);
    const selected r = run_selector(keys);
    EXPECT_EQ(r.chosen, nullptr);
    EXPECT_EQ(ctrl.key_left, KEY_Q);
    EXPECT_TRUE(fs::is_regular_file(profile_file("zed")));
    EXPECT_EQ(listed(), (std::vector<std::string>{"bob", "guest", "zed"}));
    ASSERT_NE(alert.copy, nullptr);
    save("broken_profile_alert.png", alert.copy);
}

TEST_F(ProfileSelector, DeleteAfterTheQuestionRemovesOnlyThatFolder)
{
    make("bob");
    make("carl");
    fs::create_directories(profile_dir("carl") / "replays");
    std::ofstream(fs::path(user_dir) / "profiles" / "keep.txt") << "not a profile";
    const int row = row_of("carl");
    std::vector<press> keys;
    int ms = repeat_press(keys, 200, KEY_DOWN, row);
    keys.push_back({ms += 100, KEY_DEL});
    keys.push_back({ms += 400, KEY_LEFT});   // "yes"
    keys.push_back({ms += 200, KEY_ENTER});
    keys.push_back({ms += 600, KEY_ESC});
    const selected r = run_selector(keys);
    EXPECT_EQ(r.chosen, nullptr);
    EXPECT_FALSE(fs::exists(profile_dir("carl")));
    EXPECT_TRUE(fs::is_regular_file(profile_file("bob")));
    EXPECT_TRUE(fs::is_regular_file(profile_file("guest")));
    EXPECT_TRUE(fs::is_regular_file(fs::path(user_dir) / "profiles" / "keep.txt"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"bob", "guest"}));

    // "no" keeps it.
    keys.clear();
    ms = repeat_press(keys, 200, KEY_DOWN, row_of("bob"));
    keys.push_back({ms += 100, KEY_DEL});
    keys.push_back({ms += 400, KEY_ENTER});
    keys.push_back({ms += 600, KEY_ESC});
    EXPECT_EQ(run_selector(keys).chosen, nullptr);
    EXPECT_TRUE(fs::is_regular_file(profile_file("bob")));
}

// Delete on the guest or on the current profile asks nothing: the first
// Escape leaves the selector (a question would have taken it).
TEST_F(ProfileSelector, GuestAndCurrentCannotBeDeleted)
{
    make("bob");
    for (const char* name : {"guest", "bob"}) {
        SCOPED_TRACE(name);
        destroy_profile(profile);
        profile = load_profile(std::strcmp(name, "bob") == 0 ? "bob" : "guest");
        ASSERT_NE(profile, nullptr);
        std::vector<press> keys;
        const int ms = repeat_press(keys, 200, KEY_DOWN, row_of(name));
        keys.push_back({ms + 100, KEY_DEL});
        keys.push_back({ms + 500, KEY_ESC});
        keys.push_back({ms + 3000, KEY_ESC});
        const selected r = run_selector(keys);
        EXPECT_EQ(r.chosen, nullptr);
        EXPECT_LT(r.ticks, static_cast<uint64_t>(ms + 3000) / 20);
        EXPECT_TRUE(fs::is_regular_file(profile_file(name)));
    }
}

TEST(SelectorRows, MovesAndScrolls)
{
    const struct {
        const char* what;
        int count, s, t;
        int downs, ups;
        int want_s, want_t;
    } cases[] = {
        {"15 downs of 20 stay on the first page", 20, 0, 0, 15, 0, 15, 0},
        {"16 downs of 20 scroll one row", 20, 0, 0, 16, 0, 16, 1},
        {"past the bottom of 20", 20, 0, 0, 25, 0, 19, 4},
        {"16 rows never scroll", 16, 0, 0, 20, 0, 15, 0},
        {"up above the first shown row", 20, 5, 5, 0, 1, 4, 4},
        {"up at the top", 20, 0, 0, 0, 3, 0, 0},
        {"one row", 1, 0, 0, 2, 2, 0, 0},
    };
    for (const auto& c : cases) {
        int s = c.s, t = c.t;
        for (int i = 0; i < c.downs; ++i)
            selector_move(&s, &t, c.count, 1);
        for (int i = 0; i < c.ups; ++i)
            selector_move(&s, &t, c.count, -1);
        EXPECT_EQ(s, c.want_s) << c.what;
        EXPECT_EQ(t, c.want_t) << c.what;
    }
    int s = 19, t = 4;
    selector_clamp(&s, &t, 18);  // two rows deleted
    EXPECT_EQ(s, 17);
    EXPECT_EQ(t, 2);
}

// The panel with exactly 16 and with 20 profiles: the thumb fills the
// track when everything fits and sits at the bottom on the last page.
TEST_F(ProfileSelector, PanelWithSixteenAndTwentyProfiles)
{
    std::vector<profile_entry> list(1000);
    std::strcpy(list[0], PROFILE_LIST_CREATE);
    for (int i = 1; i < 1000; ++i)
        std::snprintf(list[i], sizeof list[i], "player%02d", i);
    const int y = 50;
    // The track's middle column, and the rows where two drawings differ.
    auto column = [&](int count, int top) {
        draw_profile_selector(swap_screen, profile, list.data(), count, 0, top, y);
        std::vector<int> c;
        for (int r = y + 31; r < y + 329; ++r)
            c.push_back(getpixel(swap_screen, 400, r));
        return c;
    };
    auto differing = [&](const std::vector<int>& a, const std::vector<int>& b) {
        std::vector<int> rows;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                rows.push_back(y + 31 + static_cast<int>(i));
        return rows;
    };
    auto range = [](int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i)
            r.push_back(i);
        return r;
    };
    // 20 rows: a thumb of 80% of the track (262 rows), on the last page
    // (t = 4) pushed down by the free 20% of 328 (65 rows).
    const std::vector<int> first_page = column(20, 0), last_page = column(20, 4);
    std::vector<int> want = range(y + 32, y + 32 + 64);
    for (int r : range(y + 262 + 1, y + 262 + 65))
        want.push_back(r);
    EXPECT_EQ(differing(first_page, last_page), want);
    // Exactly 16 rows: the thumb fills the track, down to y + 328.
    EXPECT_EQ(differing(first_page, column(16, 0)), range(y + 262 + 1, y + 328));

    // Sixteen Down presses from the top of 20 profile folders.
    for (int i = 1; i < 20; ++i)
        make(list[i]);
    std::vector<press> keys;
    const int ms = repeat_press(keys, 200, KEY_DOWN, 16);
    keys.push_back({ms + 600, KEY_ESC});
    screen_at scrolled((ms + 300) / 20);
    run_selector(keys);
    ASSERT_NE(scrolled.copy, nullptr);
    save("selector_20_scrolled.png", scrolled.copy);
    // The same frame as the panel drawn with row 16 selected and row 1 on
    // top, where the panel comes to rest (y 54) over the black screen.
    rebuild_profile_list(nullptr);
    clear_to_color(swap_screen, makecol(0, 0, 0));
    draw_profile_selector(swap_screen, profile, profiles, numProfiles, 16, 1, 54);
    int different = 0;
    for (int py = 0; py < 480; ++py)
        for (int px = 0; px < 640; ++px)
            different += getpixel(swap_screen, px, py) != getpixel(scrolled.copy, px, py);
    EXPECT_EQ(different, 0);
}
