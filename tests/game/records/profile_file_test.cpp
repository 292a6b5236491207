// Profile files on disk: creating, saving, loading and deleting, and what
// a broken, forged or half-saved file may not do.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "game/records/profile.h"
#include "game/records/record_name.h"
#include "profile_samples.h"
#include "records_fixture.h"

namespace fs = std::filesystem;

namespace {

// Creates, saves, loads and deletes profiles in the fixture's directory tree and checks the
// outcome as raw file bytes, directory listings and return values. The controls travel beside the
// profile record: SetUp registers `live` with default_keys as its reset, after which creating a
// profile resets `live`, saving stores it and a successful load overwrites it. Tests therefore set
// `live` before a save and change it before a load, so that the keys found afterwards can be
// traced to the file.
void default_keys(control_t* c)
{
    *c = control_t{};
    c->key_left = 82;
    c->key_right = 83;
    c->key_up = 84;
    c->key_down = 85;
    c->key_jump = 75;
    c->key_enter = 67;
    c->key_pause = 16;
}

class Profiles : public RecordsFiles {
protected:
    void SetUp() override
    {
        RecordsFiles::SetUp();
        live = control_t{};
        profile_use_controls(&live, default_keys);
    }
    void TearDown() override
    {
        // `live` is a member of the fixture, so the pointer registered in SetUp has to be
        // withdrawn before the fixture object is destroyed.
        profile_use_controls(nullptr, nullptr);
        RecordsFiles::TearDown();
    }
    fs::path qzp(const std::string& name) { return user("profiles/" + name + "/" + name + ".qzp"); }
    fs::path stats(const std::string& name) { return user("profiles/" + name + "/" + name + "_stats.txt"); }

    control_t live{};
};

}  // namespace

TEST_F(Profiles, NewProfileFile)
{
    PROFILE* p = create_profile("bob", 0);
    ASSERT_NE(p, nullptr);
    const std::vector<uint8_t> file = read_all(qzp("bob"));
    // 1360 bytes of profile record followed by 36 bytes of controls make 1396.
    ASSERT_EQ(file.size(), 1396u);
    EXPECT_EQ(std::memcmp(file.data(), "QZP140", 6), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 6), "bob");
    auto i32 = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, file.data() + at, 4);
        return v;
    };
    EXPECT_EQ(i32(1244), 0);
    EXPECT_EQ(i32(1248), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 1252), "rodney_the_homeboy");
    EXPECT_EQ(i32(1316), 0);
    EXPECT_EQ(i32(1320), 150);
    EXPECT_EQ(i32(1324), 150);
    const std::string created(reinterpret_cast<const char*>(file.data() + 1328));
    EXPECT_TRUE(std::regex_match(created, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}"))) << created;
    EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + 1344), created.c_str());
    for (size_t at = 44; at < 1244; ++at)
        ASSERT_EQ(file[at], 0) << "statistics and replay slots of a new profile are zero, byte " << at;
    control_t defaults;
    default_keys(&defaults);
    EXPECT_EQ(std::memcmp(file.data() + 1360, &defaults, 36), 0);
    EXPECT_TRUE(same(live, defaults)) << "a new profile resets the game's controls";
    EXPECT_TRUE(fs::is_regular_file(stats("bob")));
    EXPECT_TRUE(fs::is_directory(user("profiles/bob/replays")));

    // The second argument decides about an existing profile: 0 refuses, 1 replaces it. `p` and
    // `again` are separate records, so both are destroyed.
    EXPECT_EQ(create_profile("bob", 0), nullptr) << "no overwrite unless asked";
    PROFILE* again = create_profile("bob", 1);
    EXPECT_NE(again, nullptr);
    destroy_profile(again);
    destroy_profile(p);
}

TEST_F(Profiles, SaveAndLoadKeepEveryField)
{
    PROFILE* p = full_record("carol");
    live = odd_keys();
    ASSERT_EQ(save_profile(p), 0);
    // Cleared so that the odd keys can come back through the file alone.
    live = control_t{};
    PROFILE* back = load_profile("carol");
    ASSERT_NE(back, nullptr);
    // The comparison spans the whole struct, so it holds because save_profile updates the date and
    // checksum in `p` itself, not just in the bytes it writes.
    EXPECT_EQ(std::memcmp(back, p, sizeof(PROFILE)), 0) << "save sets the date and checksum it stores";
    EXPECT_TRUE(same(live, odd_keys())) << "all seven keys and the pad switch come back";
    EXPECT_EQ(read_all(qzp("carol")), profile_to_bytes(p, &live));
    destroy_profile(back);
    destroy_profile(p);
}

TEST_F(Profiles, BrokenProfilesLeaveTheControlsAlone)
{
    PROFILE* p = full_record("dave");
    live = odd_keys();
    ASSERT_EQ(save_profile(p), 0);
    destroy_profile(p);
    std::vector<uint8_t> file = read_all(qzp("dave"));
    // Byte 100 lies inside the 1360-byte record, so one flipped bit there makes the load fail. The
    // stored controls stay intact and differ from `mine`, so taking them over would show below.
    file[100] ^= 1;
    write_all(qzp("dave"), file);
    control_t mine;
    default_keys(&mine);
    live = mine;
    EXPECT_EQ(load_profile("dave"), nullptr);
    EXPECT_TRUE(same(live, mine));
    EXPECT_EQ(load_profile("nobody"), nullptr);
    EXPECT_TRUE(same(live, mine));
}

TEST_F(Profiles, ForgedNamesNeverBecomePaths)
{
    // A valid profile file whose record names "../x", where the game
    // would look for "bob"; and a profile file where "../x" would lead.
    PROFILE* forged = full_record("bob");
    // image_of computes the checksum after this change, which leaves the name as the reason to
    // refuse the record.
    std::strcpy(forged->name, "../x");
    write_all(qzp("bob"), image_of(forged, odd_keys()));
    PROFILE* outside = full_record("x");
    write_all(user("x/x.qzp"), image_of(outside, odd_keys()));
    // delete_profile gives no result to check, so this listing and the two file copies are what
    // would reveal an unwanted deletion or write.
    const auto before = tree(root());
    const auto forged_file = read_all(qzp("bob"));
    const auto outside_file = read_all(user("x/x.qzp"));

    live = control_t{};
    EXPECT_EQ(load_profile("bob"), nullptr) << "a record named \"../x\" counts as broken";
    EXPECT_EQ(load_profile("../x"), nullptr);
    EXPECT_TRUE(same(live, control_t{}));
    EXPECT_EQ(create_profile("../x", 1), nullptr);
    EXPECT_EQ(save_profile(forged), -1);
    delete_profile("../x");
    for (const char* name : {"..", ".", "a/b", "/abs", "c:x"}) {
        EXPECT_EQ(create_profile(name, 1), nullptr) << name;
        delete_profile(name);
    }
    EXPECT_EQ(tree(root()), before) << "nothing created or deleted";
    EXPECT_EQ(read_all(qzp("bob")), forged_file);
    EXPECT_EQ(read_all(user("x/x.qzp")), outside_file);
    destroy_profile(forged);
    destroy_profile(outside);
}

TEST_F(Profiles, FailedSavesKeepTheOldFiles)
{
    for (const atomic_fault& fault : SAVE_FAULTS) {
        SCOPED_TRACE(testing::Message() << "fault " << fault.point << " after " << fault.after_bytes);
        // From the second round on, erin already exists, so overwriting has to be allowed.
        PROFILE* p = create_profile("erin", 1);
        ASSERT_NE(p, nullptr);
        const auto old_qzp = read_all(qzp("erin"));
        const auto old_stats = read_all(stats("erin"));
        const auto before = tree(user(""));
        // Makes the new image differ from the stored one, so a replaced file could not pass for
        // the old one.
        p->games_played = 77;
        atomic_file_set_fault_for_test(&fault);
        EXPECT_EQ(save_profile(p), -1);
        // A new profile fails the same way and keeps the controls.
        live = odd_keys();
        EXPECT_EQ(create_profile("frank", 0), nullptr);
        EXPECT_TRUE(same(live, odd_keys()));
        // The fault covers both the save and the creation above, and must be gone before the next
        // round creates erin again.
        atomic_file_set_fault_for_test(nullptr);
        EXPECT_EQ(read_all(qzp("erin")), old_qzp);
        EXPECT_EQ(read_all(stats("erin")), old_stats);
        // A failed creation may leave frank's folder behind. Removing it allows an exact
        // comparison of the listings, and remove_all accepts a path that does not exist.
        fs::remove_all(user("profiles/frank"));
        EXPECT_EQ(tree(user("")), before) << "no temporary file is left behind";
        destroy_profile(p);
    }
}

TEST_F(Profiles, DeletingKeepsFoldersThatHoldReplays)
{
    for (const char* name : {"gina", "hank"}) {
        PROFILE* p = create_profile(name, 0);
        ASSERT_NE(p, nullptr);
        destroy_profile(p);
    }
    // One replay is enough to keep gina's folder, though her profile and statistics files go. The
    // replays folder of hank is empty, so his whole folder goes.
    write_all(user("profiles/gina/replays/game.qzr"), {1, 2, 3});
    delete_profile("gina");
    delete_profile("hank");
    EXPECT_FALSE(fs::exists(qzp("gina")));
    EXPECT_FALSE(fs::exists(stats("gina")));
    EXPECT_TRUE(fs::exists(user("profiles/gina/replays/game.qzr")));
    EXPECT_FALSE(fs::exists(user("profiles/hank")));
    EXPECT_TRUE(fs::is_directory(user("profiles")));
}
