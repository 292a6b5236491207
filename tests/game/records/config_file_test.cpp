// "hopper.cfg": the options and the fifteen tables in one packed file,
// replaced whole or not at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "a4/a4_packfile.h"
#include "game/records/config_file.h"
#include "game/records/hisc.h"
#include "game/records/options.h"
#include "records_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t CONFIG_SIZE = OPTIONS_SIZE + HISC_TABLE_COUNT * HISC_STORED_TABLE;

class ConfigFile : public RecordsFiles {
protected:
    void SetUp() override
    {
        RecordsFiles::SetUp();
        ASSERT_TRUE(make_hisc_tables());
        reset_options(&options);
    }
    void TearDown() override
    {
        destroy_hisc_tables();
        RecordsFiles::TearDown();
    }

    // Some content in the options and in every table.
    static void fill_state()
    {
        options.music_volume = 99;
        options.floor_size = 3;
        std::strcpy(options.profile_name, "bob");
        options.times_started = 5;
        for (int i = 0; i < HISC_TABLE_COUNT; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "P%d", i);
            for (uint32_t k = 0; k < static_cast<uint32_t>(i % 6); ++k)
                enter_hisc_table(hisc_tables[i], 1000 * (i + 1) + k, name);
        }
    }

    // The unpacked content of the file, read as the game reads it.
    std::vector<uint8_t> unpacked()
    {
        PACKFILE* f = pack_fopen("hopper.cfg", "rp");
        EXPECT_NE(f, nullptr);
        std::vector<uint8_t> out;
        if (!f)
            return out;
        uint8_t buf[1024];
        for (int n; (n = pack_fread(buf, sizeof buf, f)) > 0;)
            out.insert(out.end(), buf, buf + n);
        pack_fclose(f);
        return out;
    }

    // Writes the content back unpacked ("slh." and the plain bytes), as an
    // editor of the file would.
    void write_unpacked(const std::vector<uint8_t>& content)
    {
        std::vector<uint8_t> file = {0x73, 0x6C, 0x68, 0x2E};
        file.insert(file.end(), content.begin(), content.end());
        write_all(user("hopper.cfg"), file);
    }

    static std::vector<std::vector<uint8_t>> tables_now()
    {
        std::vector<std::vector<uint8_t>> out;
        for (const HISC_TABLE* t : hisc_tables) {
            std::vector<uint8_t> b(HISC_STORED_TABLE);
            hisc_table_to_bytes(t, b.data());
            out.push_back(b);
        }
        return out;
    }
};

}  // namespace

TEST_F(ConfigFile, SavedFileHoldsTheOptionsThenTheTablesPacked)
{
    fill_state();
    ASSERT_TRUE(save_config());
    const std::vector<uint8_t> raw = read_all(user("hopper.cfg"));
    ASSERT_GE(raw.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.begin() + 4), (std::vector<uint8_t>{0x73, 0x6C, 0x68, 0x21}));

    const std::vector<uint8_t> content = unpacked();
    ASSERT_EQ(content.size(), CONFIG_SIZE);
    EXPECT_EQ(std::memcmp(content.data(), &options, OPTIONS_SIZE), 0);
    const auto tables = tables_now();
    for (int i = 0; i < HISC_TABLE_COUNT; ++i)
        EXPECT_EQ(std::memcmp(content.data() + OPTIONS_SIZE + i * HISC_STORED_TABLE, tables[i].data(),
                              HISC_STORED_TABLE),
                  0)
            << i;

    // Loaded into a fresh start-up state, everything comes back.
    const OPTIONS saved = options;
    reset_options(&options);
    ASSERT_TRUE(make_hisc_tables());
    ASSERT_TRUE(load_config());
    EXPECT_EQ(std::memcmp(&options, &saved, sizeof saved), 0);
    EXPECT_EQ(tables_now(), tables);
}

TEST_F(ConfigFile, MissingFileGivesDefaultOptionsAndKeepsTheTables)
{
    options.music_volume = 3;
    enter_hisc_table(hisc_tables[2], 77, "keep");
    EXPECT_FALSE(load_config());
    OPTIONS d;
    reset_options(&d);
    EXPECT_EQ(std::memcmp(&options, &d, sizeof d), 0);
    EXPECT_STREQ(hisc_tables[2]->entries[0].name, "keep");
    EXPECT_STREQ(hisc_tables[3]->entries[0].name, "Rodney");
}

TEST_F(ConfigFile, FailedChecksResetOnlyWhatFailed)
{
    fill_state();
    ASSERT_TRUE(save_config());
    const std::vector<uint8_t> good = unpacked();
    const auto tables = tables_now();

    // An edited volume: default options (profile "guest", count 0), the
    // tables as stored.
    std::vector<uint8_t> edited = good;
    edited[36] = 98;
    write_unpacked(edited);
    ASSERT_TRUE(load_config());
    EXPECT_EQ(options.music_volume, 150);
    EXPECT_STREQ(options.profile_name, "guest");
    EXPECT_EQ(options.times_started, 0);
    EXPECT_EQ(tables_now(), tables);

    // Edited profile name and start count: loaded as they are.
    edited = good;
    std::memcpy(edited.data() + 596, "ann", 4);
    edited[628] = 9;
    write_unpacked(edited);
    ASSERT_TRUE(load_config());
    EXPECT_STREQ(options.profile_name, "ann");
    EXPECT_EQ(options.times_started, 9);
    EXPECT_EQ(options.music_volume, 99);

    // One character of a stored name in table 7: that table alone becomes
    // five empty "QBT" entries.
    edited = good;
    edited[OPTIONS_SIZE + 7 * HISC_STORED_TABLE + HISC_STORED_ENTRY + 1] ^= 0x20;
    write_unpacked(edited);
    ASSERT_TRUE(load_config());
    for (int i = 0; i < HISC_TABLE_COUNT; ++i) {
        if (i != 7) {
            EXPECT_EQ(tables_now()[i], tables[i]) << i;
            continue;
        }
        for (const HISC_ENTRY& e : hisc_tables[i]->entries) {
            EXPECT_STREQ(e.name, "QBT");
            EXPECT_EQ(e.score, 0u);
        }
    }

    // A file cut short: default options; the tables it no longer holds
    // fail their checks.
    edited.assign(good.begin(), good.begin() + OPTIONS_SIZE + 3 * HISC_STORED_TABLE + 10);
    write_unpacked(edited);
    ASSERT_TRUE(load_config());
    EXPECT_EQ(options.music_volume, 99);
    EXPECT_EQ(tables_now()[2], tables[2]);
    EXPECT_STREQ(hisc_tables[3]->entries[0].name, "QBT");
    EXPECT_STREQ(hisc_tables[14]->entries[0].name, "QBT");
}

TEST_F(ConfigFile, FailedSaveKeepsTheOldFile)
{
    fill_state();
    ASSERT_TRUE(save_config());
    const std::vector<uint8_t> old = read_all(user("hopper.cfg"));
    const auto before = tree(user(""));
    enter_hisc_table(hisc_tables[0], 123456, "new");
    options.music_volume = 1;
    for (const atomic_fault& fault : SAVE_FAULTS) {
        SCOPED_TRACE(testing::Message() << "fault " << fault.point << " after " << fault.after_bytes);
        atomic_file_set_fault_for_test(&fault);
        EXPECT_FALSE(save_config());
        atomic_file_set_fault_for_test(nullptr);
        EXPECT_EQ(read_all(user("hopper.cfg")), old);
        EXPECT_EQ(tree(user("")), before) << "no temporary file is left behind";
    }
    // Without all fifteen tables nothing is written.
    HISC_TABLE* kept = hisc_tables[9];
    hisc_tables[9] = nullptr;
    EXPECT_FALSE(save_config());
    hisc_tables[9] = kept;
    EXPECT_EQ(read_all(user("hopper.cfg")), old);
}
