// The high-score tables: qualifying, entering, sorting, and their stored
// form with its check values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/records/hisc.h"

namespace {

struct entry {
    const char* name;
    uint32_t score;
};

// Owns one table for a scope, so a table made inside a loop is freed at the end of each pass, also
// when an expectation in it has failed.
struct table_ptr {
    HISC_TABLE* t;
    explicit table_ptr(const char* title) : t(make_hisc_table(title)) {}
    ~table_ptr() { destroy_hisc_table(t); }
};

// Writes the rows straight into the table in the order given, without sorting, so a test can start
// from any order. Names must fit the field with their terminator, and there may be no more rows
// than the table has. The reset comes first, so rows not listed keep an empty name and score 0.
void fill(HISC_TABLE* t, const std::vector<entry>& entries)
{
    reset_hisc_table(t, "");
    for (size_t k = 0; k < entries.size(); ++k) {
        std::strcpy(t->entries[k].name, entries[k].name);
        t->entries[k].score = entries[k].score;
    }
}

// Flattens a table to "name:score" texts, so one comparison covers names, scores and order. An
// unused row reads ":0".
std::vector<std::string> listing(const HISC_TABLE* t)
{
    std::vector<std::string> out;
    for (const HISC_ENTRY& e : t->entries)
        out.push_back(std::string(e.name) + ":" + std::to_string(e.score));
    return out;
}

}  // namespace

TEST(Hisc, TitlesAndStartUpTables)
{
    ASSERT_TRUE(make_hisc_tables());
    for (int i = 0; i < HISC_TABLE_COUNT; ++i) {
        ASSERT_NE(hisc_tables[i], nullptr);
        EXPECT_STREQ(hisc_tables[i]->name, hisc_names[i]);
        for (const HISC_ENTRY& e : hisc_tables[i]->entries) {
            EXPECT_STREQ(e.name, "Rodney");
            EXPECT_EQ(e.score, 0u);
        }
    }
    EXPECT_STREQ(hisc_names[0], "Best Scores");
    EXPECT_STREQ(hisc_names[4], "Top Floors, No Combos");
    EXPECT_STREQ(hisc_names[14], "Quintuple Jump Sequence");
    destroy_hisc_tables();
    EXPECT_EQ(hisc_tables[0], nullptr);
}

// Every table kind follows the same rules: qualifying place, the entry
// replaced, and the order after sorting.
TEST(Hisc, QualifyingAndEnteringInEveryTable)
{
    // The lowest score is held three times, which shows which of the equals gives way: entering 35
    // drops "c", the first of them, and "d" and "e" stay.
    const std::vector<entry> full = {{"a", 50}, {"b", 40}, {"c", 30}, {"d", 30}, {"e", 30}};
    const struct {
        std::vector<entry> table;
        uint32_t score;
        // Counted from 1, with 0 for a score that does not qualify. Equal scores already in the
        // table rank first: 40 against "b:40" gets place 3, and 30 against the last 30 gets none.
        int place;
        std::vector<std::string> after;
    } cases[] = {
        {full, 0, 0, {"a:50", "b:40", "c:30", "d:30", "e:30"}},
        {full, 30, 0, {"a:50", "b:40", "c:30", "d:30", "e:30"}},
        {full, 31, 3, {"a:50", "b:40", "NEW:31", "d:30", "e:30"}},
        {full, 35, 3, {"a:50", "b:40", "NEW:35", "d:30", "e:30"}},
        {full, 40, 3, {"a:50", "b:40", "NEW:40", "d:30", "e:30"}},
        {full, 41, 2, {"a:50", "NEW:41", "b:40", "d:30", "e:30"}},
        {full, 51, 1, {"NEW:51", "a:50", "b:40", "d:30", "e:30"}},
        {{{"a", 10}, {"b", 9}, {"c", 8}, {"d", 7}, {"e", 6}}, 6, 0, {"a:10", "b:9", "c:8", "d:7", "e:6"}},
        {{{"a", 10}, {"b", 9}, {"c", 8}, {"d", 7}, {"e", 6}}, 7, 5, {"a:10", "b:9", "c:8", "d:7", "NEW:7"}},
        {{}, 1, 1, {"NEW:1", ":0", ":0", ":0", ":0"}},
        {{{"x", 5}}, 5, 2, {"x:5", "NEW:5", ":0", ":0", ":0"}},
        {{{"x", 4294967295u}}, 4294967295u, 2, {"x:4294967295", "NEW:4294967295", ":0", ":0", ":0"}},
        {{{"x", 4294967295u}}, 3000000000u, 2, {"x:4294967295", "NEW:3000000000", ":0", ":0", ":0"}},
        // Scores out of reach of any game are never replaced.
        {{{"a", 90000000}, {"b", 80000000}, {"c", 70000000}, {"d", 60000000}, {"e", 50000000}},
         90000001,
         1,
         {"a:90000000", "b:80000000", "c:70000000", "d:60000000", "e:50000000"}},
        // The lowest entry is replaced: here an empty one, not "b".
        {{{"a", 90000000}, {"b", 5}}, 6, 2, {"a:90000000", "NEW:6", "b:5", ":0", ":0"}},
    };
    for (int kind = 0; kind < HISC_TABLE_COUNT; ++kind) {
        for (const auto& c : cases) {
            table_ptr t(hisc_names[kind]);
            fill(t.t, c.table);
            // Asked before entering, because entering changes the table that the place is worked
            // out from.
            EXPECT_EQ(qualify_hisc_table(t.t, c.score), c.place) << hisc_names[kind] << " " << c.score;
            // The end of a game enters only what qualifies.
            if (c.place)
                enter_hisc_table(t.t, c.score, "NEW");
            EXPECT_EQ(listing(t.t), c.after) << hisc_names[kind] << " " << c.score;
        }
    }
}

TEST(Hisc, SortingIsStableAndUnsigned)
{
    table_ptr t("t");
    // 3000000000 is above 2147483647, so a signed comparison would take it for a negative number
    // and put it last. The two 7s must keep their order, "tie1" before "tie2".
    fill(t.t, {{"low", 1}, {"big", 3000000000u}, {"tie1", 7}, {"mid", 8}, {"tie2", 7}});
    sort_hisc_table(t.t);
    EXPECT_EQ(listing(t.t), (std::vector<std::string>{"big:3000000000", "mid:8", "tie1:7", "tie2:7", "low:1"}));
}

TEST(Hisc, EnteredNamesAreBounded)
{
    table_ptr t("t");
    // 40 characters go in and 31 stay, which leaves room for the terminator in the 32-byte field.
    reset_hisc_table(t.t, "0123456789012345678901234567890123456789");
    EXPECT_EQ(std::strlen(t.t->entries[0].name), 31u);
    const std::string long_name(40, 'z');
    // After the reset no score is above 0, so 9 takes the first row.
    enter_hisc_table(t.t, 9, long_name.c_str());
    EXPECT_EQ(std::string(t.t->entries[0].name), std::string(31, 'z'));
    EXPECT_EQ(t.t->entries[0].score, 9u);
}

TEST(Hisc, StoredFormRoundTripsAndEveryCoveredByteIsChecked)
{
    table_ptr t("t");
    fill(t.t, {{"Ann", 900}, {"Bo", 800}, {"Cy", 700}, {"Di", 600}, {"Ed", 500}});
    uint8_t good[HISC_STORED_TABLE];
    hisc_table_to_bytes(t.t, good);
    // Four bytes are compared, so the terminator after "Ann" counts too.
    EXPECT_EQ(std::memcmp(good, "Ann", 4), 0);
    // The score follows the 32-byte name, low byte first: 900 = 3 * 256 + 132, so the bytes are
    // 132 and 3.
    EXPECT_EQ(good[32], 900 % 256);
    EXPECT_EQ(good[33], 900 / 256);

    table_ptr back("back");
    EXPECT_EQ(hisc_table_from_bytes(back.t, good, sizeof good), 1);
    EXPECT_EQ(listing(back.t), listing(t.t));
    uint8_t again[HISC_STORED_TABLE];
    hisc_table_to_bytes(back.t, again);
    EXPECT_EQ(std::memcmp(again, good, sizeof good), 0);

    // Covered: the name up to its terminator, the score and the check
    // value. Bytes after the terminator are not.
    for (size_t at = 0; at < HISC_STORED_TABLE; ++at) {
        const size_t in_entry = at % HISC_STORED_ENTRY;
        const char* name = reinterpret_cast<const char*>(good + at - in_entry);
        // The terminator itself is covered, hence <= and not <. For "Ann" that makes bytes 0 to 3
        // and everything from 32 on; bytes 4 to 31 may change unnoticed.
        const bool covered = in_entry >= 32 || in_entry <= std::strlen(name);
        uint8_t bad[HISC_STORED_TABLE];
        std::memcpy(bad, good, sizeof bad);
        // A non-zero mask changes whatever byte it meets. It turns the "A" of "Ann" into a
        // terminator and a terminator into "A", so names cut short and names run on are both
        // tried.
        bad[at] ^= 0x41;
        table_ptr r("r");
        EXPECT_EQ(hisc_table_from_bytes(r.t, bad, sizeof bad), covered ? 0 : 1) << "byte " << at;
    }
    // A short table fails, and what is missing reads as empty.
    table_ptr s("s");
    // 100 bytes hold two whole entries of 40 and half of the third: "Bo" survives, the third row
    // reads as empty, and the load still reports failure.
    EXPECT_EQ(hisc_table_from_bytes(s.t, good, 100), 0);
    EXPECT_STREQ(s.t->entries[1].name, "Bo");
    EXPECT_EQ(s.t->entries[2].score, 0u);
}

TEST(Hisc, UnterminatedStoredNamesAreFoldedWithinTheirField)
{
    HISC_ENTRY e{};
    // All 32 bytes are filled, so nothing inside the field stops a reader that looks for a
    // terminator.
    std::memset(e.name, 'q', sizeof e.name);
    e.score = 12;
    uint8_t bytes[HISC_STORED_TABLE] = {};
    // Five entries of 32 'q's with the check value of the whole field.
    for (int k = 0; k < HISC_ENTRIES; ++k) {
        uint8_t* b = bytes + k * HISC_STORED_ENTRY;
        std::memcpy(b, e.name, 32);
        b[32] = 12;
        const uint32_t check = generate_checksum(&e);
        std::memcpy(b + 36, &check, 4);
    }
    table_ptr t("t");
    // The stored check value counts all 32 bytes, so it has to be compared before the last one
    // gives way to the terminator.
    EXPECT_EQ(hisc_table_from_bytes(t.t, bytes, sizeof bytes), 1);
    EXPECT_EQ(std::strlen(t.t->entries[4].name), 31u) << "terminated after loading";
}
