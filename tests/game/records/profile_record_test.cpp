// The profile record and its file image: the checks that guard it, the
// names it may carry, best-replay names and dates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/records/profile.h"
#include "game/records/record_name.h"
#include "profile_samples.h"

// Checks the conversion between a profile record and its byte image, entirely in memory, along
// with the helpers for names and dates. Most image tests build a record with full_record, turn it
// into bytes with image_of, alter one of the two and pass the bytes to profile_from_bytes. Because
// image_of recomputes the checksum, edits made to the record before it arrive with a valid
// checksum, while edits made to the bytes after it do not. Records returned by either route belong
// to the test and are destroyed there.
TEST(ProfileRecord, ImageRoundTripsByteForByte)
{
    PROFILE* p = full_record("roundtrip");
    const control_t keys = odd_keys();
    const std::vector<uint8_t> bytes = image_of(p, keys);
    ASSERT_EQ(bytes.size(), 1396u);
    EXPECT_EQ(std::memcmp(bytes.data(), "QZP140", 6), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 1360, &keys, 36), 0);

    control_t got{};
    bool have = false;
    PROFILE* back = profile_from_bytes(bytes, &got, &have);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(have);
    EXPECT_TRUE(same(got, keys));
    EXPECT_EQ(std::memcmp(back, p, sizeof(PROFILE)), 0);
    EXPECT_EQ(profile_to_bytes(back, &got), bytes);
    destroy_profile(back);
    destroy_profile(p);
}

TEST(ProfileRecord, AnyChangeOfTheRecordIsRefusedAndTheControlsAreNotCovered)
{
    PROFILE* p = full_record("tamper");
    const std::vector<uint8_t> good = image_of(p, odd_keys());
    destroy_profile(p);
    for (size_t i = 0; i < PROFILE_RECORD_SIZE; ++i) {
        // The three masks flip the lowest bit, the highest bit and all bits. None is zero, so the
        // byte changes whatever its value was.
        for (uint8_t delta : {0x01, 0x80, 0xFF}) {
            std::vector<uint8_t> bad = good;
            bad[i] ^= delta;
            control_t c = control_t{};
            // Starts as true, so the refusal has to set it to false actively.
            bool have = true;
            PROFILE* r = profile_from_bytes(bad, &c, &have);
            EXPECT_EQ(r, nullptr) << "byte " << i << " ^ " << int(delta);
            EXPECT_FALSE(have);
            EXPECT_TRUE(same(c, control_t{})) << "controls of a refused profile are never taken";
            destroy_profile(r);
        }
    }
    for (size_t i = PROFILE_RECORD_SIZE; i < PROFILE_FILE_SIZE; ++i) {
        std::vector<uint8_t> edited = good;
        edited[i] ^= 0x5A;
        control_t c{};
        bool have = false;
        PROFILE* r = profile_from_bytes(edited, &c, &have);
        ASSERT_NE(r, nullptr) << "byte " << i;
        EXPECT_TRUE(have);
        // The controls have no checksum and are copied byte for byte: an edit at file offset 1364
        // turns up at offset 4 of the struct.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&c)[i - PROFILE_RECORD_SIZE], edited[i]);
        destroy_profile(r);
    }
}

TEST(ProfileRecord, ShortImagesAndIncompleteControls)
{
    PROFILE* p = full_record("short");
    const std::vector<uint8_t> good = image_of(p, odd_keys());
    destroy_profile(p);
    // An empty image, the six-byte tag alone, and a record that lacks its last byte. The null
    // arguments show that a caller may ignore the controls.
    for (size_t size : {size_t{0}, size_t{6}, PROFILE_RECORD_SIZE - 1}) {
        EXPECT_EQ(profile_from_bytes(std::span(good.data(), size), nullptr, nullptr), nullptr) << size;
    }
    // The record alone, or with part of the control record, still loads,
    // but the controls are left as they are.
    for (size_t size : {PROFILE_RECORD_SIZE, PROFILE_RECORD_SIZE + 20, PROFILE_FILE_SIZE - 1}) {
        control_t c = odd_keys();
        // The image holds 5 for this key, so even a partial copy of the controls would be noticed.
        c.key_jump = 99;
        const control_t before = c;
        bool have = true;
        PROFILE* r = profile_from_bytes(std::span(good.data(), size), &c, &have);
        ASSERT_NE(r, nullptr) << size;
        EXPECT_FALSE(have);
        EXPECT_TRUE(same(c, before));
        destroy_profile(r);
    }
}

TEST(ProfileRecord, TextsAreTerminatedAndUnsafeReplayNamesEmptied)
{
    PROFILE* p = full_record("texts");
    // Fills the field to its last byte and leaves no terminator; loading has to put one in the
    // last position, which costs one character.
    std::memset(p->character, 'c', sizeof p->character);
    std::memset(p->created, '1', sizeof p->created);
    std::memset(p->last_updated, '2', sizeof p->last_updated);
    std::memset(p->best_replay[3], 'r', sizeof p->best_replay[3]);
    std::strcpy(p->best_replay[0], "../../outside.qzr");
    std::strcpy(p->best_replay[1], "sub/dir.qzr");
    std::strcpy(p->best_replay[2], "..");
    std::strcpy(p->best_replay[4], "texts_best_floor_12.qzr");
    // "texts" ends with its terminator at index 5, so the filling starts at index 6. The name must
    // still read as "texts" and the record must load.
    std::memset(p->name + 6, 'n', sizeof p->name - 6);  // the name's tail after its terminator
    const std::vector<uint8_t> bytes = image_of(p, odd_keys());
    PROFILE* r = profile_from_bytes(bytes, nullptr, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::strlen(r->character), sizeof r->character - 1);
    EXPECT_EQ(std::strlen(r->created), sizeof r->created - 1);
    EXPECT_EQ(std::strlen(r->last_updated), sizeof r->last_updated - 1);
    EXPECT_EQ(std::strlen(r->best_replay[3]), 31u) << "a full slot is cut, not refused";
    EXPECT_STREQ(r->best_replay[0], "");
    EXPECT_STREQ(r->best_replay[1], "");
    EXPECT_STREQ(r->best_replay[2], "");
    EXPECT_STREQ(r->best_replay[4], "texts_best_floor_12.qzr");
    EXPECT_STREQ(r->name, "texts");
    destroy_profile(r);
    destroy_profile(p);
}

TEST(ProfileRecord, NamesThatMayNameAFolder)
{
    // The limit is 31 characters plus a terminator: the name of 31 digits passes and the one of 32
    // fails. Separators, colons, control characters and the two dot names are refused, while
    // spaces inside a name are allowed.
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"guest", true},  {"Bob_2", true},   {"two words", true}, {"1234567890123456789012345678901", true},
        {"", false},      {".", false},      {"..", false},       {"../x", false},
        {"a/b", false},   {"a\\b", false},   {"c:", false},       {"tab\there", false},
        {"del\x7f", false}, {"12345678901234567890123456789012", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profile_name_valid(c.name), c.ok) << c.name;
    EXPECT_FALSE(profile_name_valid(nullptr));
    // A field without a terminator inside it is never valid, whatever follows.
    char field[40];
    std::memset(field, 'a', sizeof field);
    // The terminator sits at index 39, beyond a 32-byte field but inside a 40-byte one, so the
    // same text fails first and passes next.
    field[39] = '\0';
    EXPECT_FALSE(record_name_valid(field, 32));
    EXPECT_TRUE(record_name_valid(field, 40));
}

TEST(ProfileRecord, BestReplayNamesFitTheirSlot)
{
    const struct {
        const char* name;
        std::string made;
        std::string expect;
    } cases[] = {
        {"abcdefghijklmnopqrstuvwxy",
         [] {
             char s[32];
             // The suffix "_best_score_1234.qzr" takes 20 of the 31 usable characters, so the name
             // is cut to its first 11 and the suffix stays whole.
             port_best_replay_name(s, "abcdefghijklmnopqrstuvwxy", "_best_score_%d.qzr", 1234);
             return std::string(s);
         }(),
         "abcdefghijk_best_score_1234.qzr"},
        {"bob",
         [] {
             char s[32];
             port_best_replay_name(s, "bob", "_best_cc%d_%d.qzr", 3, 120);
             return std::string(s);
         }(),
         "bob_best_cc3_120.qzr"},
        {"anyone",
         [] {
             char s[32];
             // Here the suffix alone is longer than 31 characters, so nothing of the name remains
             // and the suffix itself is cut, losing its extension.
             port_best_replay_name(s, "anyone", "_best_jj%d_%d_%d_%d.qzr", 5, -2147483647, -2147483647, 1);
             return std::string(s);
         }(),
         "_best_jj5_-2147483647_-21474836"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.made, c.expect) << c.name;
        EXPECT_LE(c.made.size(), 31u);
    }
}

TEST(ProfileRecord, DatesAreZeroPadded)
{
    char d[16];
    profile_date_text(d, 2025, 3, 7);
    EXPECT_STREQ(d, "2025-03-07");
    profile_date_text(d, 2025, 12, 31);
    EXPECT_STREQ(d, "2025-12-31");
}

