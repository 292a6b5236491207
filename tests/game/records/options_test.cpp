// The options record: defaults, the check and what it covers, and the
// profile name that start-up loads.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "a4/a4_packfile.h"
#include "game/records/options.h"
#include "game/records/replay_list.h"
#include "records_fixture.h"

namespace {

// A valid record whose settings differ from the defaults, so a load that fell back to the defaults
// cannot pass for one that kept the record. The reset comes first and zero-fills the texts, which
// makes byte comparisons meaningful.
OPTIONS custom_options()
{
    OPTIONS o;
    reset_options(&o);
    o.eyecandy = 2;
    o.rejump = -1;
    o.fullscreen = -1;
    o.floor_shrink = 0;
    o.floor_size = 4;
    o.start_speed = 0;
    o.speed_increase = 0;
    o.gravity = 2;
    o.music_volume = 250;
    o.sound_volume = 7;
    o.sort_method = 4;
    std::strcpy(o.ad_link, "some text");
    std::strcpy(o.profile_name, "bob");
    o.times_started = 42;
    // Comes last, because the check value is worked out from the fields set above.
    o.checksum = static_cast<int32_t>(generate_options_checksum(&o));
    return o;
}

std::vector<uint8_t> bytes_of(const OPTIONS& o)
{
    std::vector<uint8_t> b(OPTIONS_SIZE);
    std::memcpy(b.data(), &o, OPTIONS_SIZE);
    return b;
}

// Builds the defaults afresh for each call. They include the size of the default image file, so
// the answer holds only while that file is as it was when the record was reset.
bool is_default(const OPTIONS& o)
{
    OPTIONS d;
    reset_options(&d);
    return std::memcmp(&o, &d, sizeof o) == 0;
}

using Options = RecordsFiles;

}  // namespace

TEST_F(Options, Defaults)
{
    OPTIONS o;
    // Filled with junk first, so a field that the reset left alone would show up.
    std::memset(&o, 0x5A, sizeof o);
    reset_options(&o);
    EXPECT_EQ(o.eyecandy, 0);
    EXPECT_EQ(o.rejump, 1);
    EXPECT_EQ(o.fullscreen, 0);
    EXPECT_EQ(o.floor_shrink, 1);
    EXPECT_EQ(o.floor_size, 1);
    EXPECT_EQ(o.start_speed, 5);
    EXPECT_EQ(o.speed_increase, 1);
    EXPECT_EQ(o.gravity, 1);
    EXPECT_EQ(o.music_volume, 150);
    EXPECT_EQ(o.sound_volume, 150);
    EXPECT_EQ(o.sort_method, 1);
    EXPECT_STREQ(o.ad_date1, "2001-12-22");
    EXPECT_STREQ(o.ad_date2, "1111-22-33");
    EXPECT_STREQ(o.ad_image, "default.dat");
    EXPECT_EQ(o.ad_image_size, 0) << "no data/com/default.dat";
    EXPECT_STREQ(o.profile_name, "guest");
    EXPECT_EQ(o.times_started, 0);
    // Zero-filled behind every text, so equal options are equal bytes.
    EXPECT_EQ(o.ad_date1[15], 0);
    EXPECT_EQ(o.profile_name[31], 0);

    // The size is taken from the file at each reset: 0 while it is absent, 1234 once it is there.
    write_all(data("data/com/default.dat"), std::vector<uint8_t>(1234, 7));
    reset_options(&o);
    EXPECT_EQ(o.ad_image_size, 1234);
}

TEST_F(Options, RecordRoundTripsByteForByte)
{
    const OPTIONS o = custom_options();
    OPTIONS back;
    ASSERT_TRUE(options_from_bytes(&back, bytes_of(o).data(), OPTIONS_SIZE));
    EXPECT_EQ(bytes_of(back), bytes_of(o));
}

TEST_F(Options, EveryCoveredByteIsCheckedAndTheOthersAreNot)
{
    const OPTIONS good = custom_options();
    const std::vector<uint8_t> bytes = bytes_of(good);
    // Two ranges lie outside the check: the four bytes of the sort method, and everything from the
    // profile name to the end of the record.
    auto uncovered = [](size_t at) {
        return (at >= offsetof(OPTIONS, sort_method) && at < offsetof(OPTIONS, sort_method) + 4) ||
               at >= offsetof(OPTIONS, profile_name);
    };
    for (size_t at = 0; at < OPTIONS_SIZE; ++at) {
        std::vector<uint8_t> edited = bytes;
        edited[at] ^= 0x41;
        OPTIONS o;
        const bool kept = options_from_bytes(&o, edited.data(), edited.size());
        if (uncovered(at)) {
            EXPECT_TRUE(kept) << "byte " << at;
            // The last byte of the name is left out because loading puts a terminator there. The
            // other edits of "bob", such as "#ob", "b.b" or "bobA", are still usable names, so
            // none of them turns into "guest".
            if (at != offsetof(OPTIONS, profile_name) + 31) {
                EXPECT_EQ(bytes_of(o)[at], edited[at]) << "byte " << at << " loads as edited";
            }
        } else {
            EXPECT_FALSE(kept) << "byte " << at;
            EXPECT_TRUE(is_default(o)) << "byte " << at << ": every field takes its default";
        }
    }
    OPTIONS o;
    // One byte short is refused outright, although the bytes that are there are good.
    EXPECT_FALSE(options_from_bytes(&o, bytes.data(), OPTIONS_SIZE - 1));
    EXPECT_TRUE(is_default(o));
}

TEST_F(Options, SettingsOutsideTheirTablesGiveTheDefaults)
{
    // Each value is just outside its range or far below it. The custom record holds the highest
    // accepted eyecandy, floor size and gravity (2, 4 and 2), so 3, 5 and 3 are the first ones
    // refused.
    const struct {
        size_t at;
        int32_t value;
    } cases[] = {
        {offsetof(OPTIONS, eyecandy), 3},    {offsetof(OPTIONS, eyecandy), -1},  {offsetof(OPTIONS, floor_size), 5},
        {offsetof(OPTIONS, floor_size), -1}, {offsetof(OPTIONS, start_speed), 6}, {offsetof(OPTIONS, gravity), 3},
        {offsetof(OPTIONS, gravity), -2147483647 - 1},
    };
    for (const auto& c : cases) {
        OPTIONS o = custom_options();
        std::memcpy(reinterpret_cast<char*>(&o) + c.at, &c.value, 4);
        // The check value is renewed after the edit, so only the range of the setting can be the
        // reason for refusal.
        o.checksum = static_cast<int32_t>(generate_options_checksum(&o));
        OPTIONS back;
        EXPECT_FALSE(options_from_bytes(&back, bytes_of(o).data(), OPTIONS_SIZE)) << c.at << " = " << c.value;
        EXPECT_TRUE(is_default(back));
    }
}

TEST_F(Options, ProfileNamesThatCannotNameAProfileBecomeGuest)
{
    const struct {
        std::string stored;
        std::string loaded;
    } cases[] = {
        {"bob", "bob"},
        {"../x", "guest"},
        {"a/b", "guest"},
        {"..", "guest"},
        {"", "guest"},
        {"bad\x01", "guest"},
        {std::string(32, 'a'), std::string(31, 'a')},
    };
    for (const auto& c : cases) {
        OPTIONS o = custom_options();
        std::memset(o.profile_name, 0, sizeof o.profile_name);
        // Copied without a terminator. The zeros written before end the shorter names, while 32
        // "a"s fill the field and must be cut to 31 on loading. The check value needs no renewing,
        // as the name is not covered.
        std::memcpy(o.profile_name, c.stored.data(), c.stored.size());
        OPTIONS back;
        EXPECT_TRUE(options_from_bytes(&back, bytes_of(o).data(), OPTIONS_SIZE));
        EXPECT_EQ(std::string(back.profile_name), c.loaded);
        EXPECT_EQ(back.music_volume, 250) << "the rest of the record is kept";
    }
}

TEST_F(Options, SaveAndLoadCarryTheReplayListOrder)
{
    OPTIONS o = custom_options();
    // The list's order and the record's field are set apart on purpose: the file must hold 4, the
    // order in use, and not the 1 in the record.
    set_sort_method(4);
    o.sort_method = 1;
    PACKFILE* f = pack_fopen("opts.bin", "w");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(save_options(&o, f));
    ASSERT_EQ(pack_fclose(f), 0);
    const std::vector<uint8_t> file = read_all(user("opts.bin"));
    ASSERT_EQ(file.size(), OPTIONS_SIZE);
    int32_t stored;
    // Byte 44 is where the sort method lies in the record.
    std::memcpy(&stored, file.data() + 44, 4);
    EXPECT_EQ(stored, 4);

    // Moved away from 4 again, so only the load can bring it back.
    set_sort_method(1);
    OPTIONS back;
    f = pack_fopen("opts.bin", "r");
    ASSERT_NE(f, nullptr);
    load_options(&back, f);
    pack_fclose(f);
    EXPECT_EQ(get_sort_method(), 4);
    EXPECT_EQ(bytes_of(back), file);
    // The order is shared by the whole program, so it is put back for the tests that follow.
    set_sort_method(1);
}
