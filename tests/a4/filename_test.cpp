/*
 * Checks how file names are taken apart, matched, listed, looked up and deleted, and how
 * configuration text is read. Relative names resolve against two folders, a user folder and a data
 * folder, which ensure_platform() sets up once in scratch space. The FileListing fixture refills
 * both before each of its tests, so those tests may delete or add files freely. The name tests use
 * caller-supplied buffers, and the configuration tests read a file written on the spot.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "a4/a4_config.h"
#include "a4/a4_errno.h"
#include "a4/a4_filelist.h"
#include "a4/a4_filename.h"
#include "a4/a4_packfile.h"
#include "a4/a4_wildcard.h"
#include "platform/plat_sdl.h"
#include "tests/support/args.h"
#include "tests/support/exact_buffer.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

// The platform, started once for the test program, headless, with a user
// folder and one data folder in the scratch folder. Each folder name ends
// with a separator.
struct test_dirs {
    std::string user, data;
};

// The function-local static runs plat_init() on the first call only; later calls return the same
// two folders, so tests can call this in any order.
const test_dirs& ensure_platform()
{
    static test_dirs dirs = [] {
        test_dirs d{scratch_folder("user") + "/", scratch_folder("data") + "/"};
        arg_list args{"--headless", "--user-dir", d.user, "--data", d.data};
        plat_init(args.argc(), args.argv());
        return d;
    }();
    return dirs;
}

}  // namespace

TEST(FileNames, TakingApartAndReplacing)
{
    // A slash, a backslash and a drive colon all end the folder part.
    EXPECT_STREQ(get_filename("data/chars/x.png"), "x.png");
    EXPECT_STREQ(get_filename("c:x.png"), "x.png");
    EXPECT_STREQ(get_filename("a\\b"), "b");
    // Only the last dot counts, and a dot in a folder name does not start an extension. That is
    // why "x.d/a" below gains ".txt" at its end instead of losing "d/a".
    EXPECT_STREQ(get_extension("archive.tar.gz"), "gz");
    EXPECT_STREQ(get_extension("dir.d/noext"), "");

    char buf[64];
    EXPECT_STREQ(replace_extension(buf, "replays/a.qzr", "txt", sizeof buf), "replays/a.txt");
    EXPECT_STREQ(replace_extension(buf, "a", "txt", sizeof buf), "a.txt");
    EXPECT_STREQ(replace_extension(buf, "x.d/a", "txt", sizeof buf), "x.d/a.txt");
    EXPECT_STREQ(replace_filename(buf, "profiles/bob/bob.qzp", "s.txt", sizeof buf), "profiles/bob/s.txt");
    // Too long: nothing rather than a shortened name.
    EXPECT_STREQ(replace_filename(buf, "profiles/bob/bob.qzp", "a_rather_long_file_name_that_does_not_fit.txt", 20), "");

    char exe[1024];
    get_executable_name(exe, sizeof exe);
    EXPECT_TRUE(fs::exists(exe)) << exe;
}

// Every helper that writes a name into the caller's buffer keeps its
// terminator inside the size it is given: a result exactly as long as the
// buffer allows is whole, one byte more is refused (names that would be
// cut could name another file) or cut where the helper cuts.
TEST(FileNames, ResultsFitBuffersOfExactlyTheirSize)
{
    ensure_platform();
    const struct {
        const char* what;
        // Wrapping each helper as a call on a buffer and a size lets one loop try them all at the
        // same critical sizes.
        std::function<void(char*, int)> call;
        bool refused_when_long;  // else cut to the buffer
    } cases[] = {
        {"replace_filename", [](char* d, int n) { replace_filename(d, "profiles/bob/bob.qzp", "s.txt", n); }, true},
        {"replace_extension", [](char* d, int n) { replace_extension(d, "replays/a.qzr", "txt", n); }, true},
        {"replace_extension, none before", [](char* d, int n) { replace_extension(d, "x.d/a", "txt", n); }, true},
        {"canonicalize_filename", [](char* d, int n) { canonicalize_filename(d, "replays/a.qzr", n); }, false},
        {"get_executable_name", [](char* d, int n) { get_executable_name(d, n); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The result in a roomy buffer is the reference. "profiles/bob/s.txt" has 18 characters,
        // so 19 bytes hold it whole and 18 must give an empty string. A helper that cuts keeps one
        // character less, since the terminator takes the last byte. A size of 1 has room for the
        // terminator alone.
        const std::string full = fill_exact(4096, c.call);
        ASSERT_GT(full.size(), 1u);
        const int len = static_cast<int>(full.size());
        EXPECT_EQ(fill_exact(len + 1, c.call), full);
        EXPECT_EQ(fill_exact(len, c.call), c.refused_when_long ? "" : full.substr(0, full.size() - 1));
        EXPECT_EQ(fill_exact(1, c.call), "");
    }

    // The longest name a result may have is 1023 bytes, whatever the buffer.
    const std::string name(1023 - 4, 'n');
    // "dir/" and 1019 letters make exactly 1023 characters, the last length accepted.
    auto longest = [&](char* d, int n) { replace_filename(d, "dir/old", name.c_str(), n); };
    EXPECT_EQ(fill_exact(1024, longest), "dir/" + name);
    auto too_long = [&](char* d, int n) { replace_filename(d, "dir/old", (name + "n").c_str(), n); };
    // Here 1024 characters would fit the 1025 bytes given, so the refusal comes from the length
    // limit and not from the buffer.
    EXPECT_EQ(fill_exact(1025, too_long), "");
    // The limit applies to the finished name: 1023 characters go in, and ".x" would make 1025.
    auto too_long_ext = [&](char* d, int n) { replace_extension(d, ("dir/" + name).c_str(), "x", n); };
    EXPECT_EQ(fill_exact(2048, too_long_ext), "");
}

TEST(FileNames, Wildcards)
{
    // Letter case is ignored, and ".*" also matches a name without a dot, though "x.*" does not
    // match "xy". A "?" takes one whole UTF-8 character, here two bytes, or a lone broken byte.
    // "*ab" on "aab" needs the star to try again after its first "a" fails. The literal is split
    // before "b" because the hex escape would otherwise swallow that letter.
    struct {
        const char *pattern, *name;
        bool match;
    } cases[] = {
        {"*.qzr", "A.QZR", true},  {"*.*", "noext", true},   {"x.*", "x", true},
        {"x.*", "x.y", true},      {"x.*", "xy", false},     {"?b", "\xC3\xA4" "b", true},
        {"a*b*c", "aXbYc", true},  {"a*c", "ab", false},     {"*", ".", true},
        {"a?", "a", false},        {"*ab", "aab", true},     {"?", "\xC3", true},
        {"*.QZR", "replay.qzr", true}, {"a*", "ba", false},
    };
    for (const auto& c : cases) EXPECT_EQ(a4_wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

class FileListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        dirs = ensure_platform();
        // Both folders are emptied first so that nothing left by an earlier test appears in a
        // listing.
        fs::remove_all(dirs.user + "lst");
        fs::remove_all(dirs.data + "lst");
        fs::create_directories(dirs.user + "lst/sub");
        fs::create_directories(dirs.data + "lst");
        // User files hold one byte and data files two, so a size tells where a file was found.
        // "x.qzr" and "X.QZR" differ only in case and form the pair in which one hides the other.
        for (const char* n : {"x.qzr", "b.qzr", "_y.qzr"}) write_bytes(dirs.user + "lst/" + n, {1});
        for (const char* n : {"X.QZR", "A.qzr", "other.txt"}) write_bytes(dirs.data + "lst/" + n, {2, 2});
    }
    test_dirs dirs;
};

TEST_F(FileListing, UserFilesHideDataFilesAndSortFolded)
{
    std::vector<std::string> names;
    for (const auto& e : a4_list_files("lst/*.qzr")) names.push_back(e.name);
    // X.QZR is missing because the user's x.qzr hides it. The underscore sorts last only if
    // letters are compared as capitals: its code 95 lies above "X" (88) but below "x" (120).
    EXPECT_EQ(names, (std::vector<std::string>{"A.qzr", "b.qzr", "x.qzr", "_y.qzr"}));

    names.clear();
    for (const auto& e : a4_list_files("lst/*")) names.push_back(e.name);
    // The size is asserted first because the next lines index the list.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], ".");
    EXPECT_EQ(names[1], "..");
}

TEST_F(FileListing, ExistsAndAttributes)
{
    int attr = -1;
    // A folder counts only when the caller allows FA_DIREC; plain exists() does not.
    EXPECT_FALSE(exists("lst/sub"));
    EXPECT_TRUE(file_exists("lst/sub", FA_DIREC, &attr));
    EXPECT_EQ(attr, FA_DIREC);
    EXPECT_TRUE(exists("lst/other.txt"));  // found in the data folder
    EXPECT_TRUE(file_exists("lst/*.txt", FA_ARCH | FA_RDONLY, &attr));
    EXPECT_FALSE(file_exists("lst/*.none", 0xFF, nullptr));
    // A name that ends with a separator names no file, even with all attributes allowed.
    EXPECT_FALSE(file_exists("lst/", 0xFF, nullptr));
    EXPECT_EQ(file_size_ex("lst/other.txt"), 2);
    *allegro_errno = 0;
    // Size 0 could also mean an empty file, so the error number is what tells a missing one.
    EXPECT_EQ(file_size_ex("lst/missing"), 0);
    EXPECT_EQ(*allegro_errno, ENOENT);
}

TEST_F(FileListing, ForEachStopsAndCounts)
{
    struct walk {
        std::vector<std::string> seen;
    } w;
    // The lambda captures nothing, so its state travels through the void pointer.
    auto cb = [](const char* name, int, void* p) {
        auto* wk = static_cast<walk*>(p);
        wk->seen.push_back(name);
        return wk->seen.size() == 3 ? 1 : 0;
    };
    // The third call returns non-zero and ends the walk; it is not counted, hence 2. Names arrive
    // with their folder in front.
    EXPECT_EQ(for_each_file_ex("lst/*.qzr", 0, FA_DIREC, cb, &w), 2);
    EXPECT_EQ(w.seen.front(), "lst/A.qzr");
    w.seen.clear();
    // With FA_DIREC required, only ".", ".." and "sub" are left.
    EXPECT_EQ(for_each_file_ex("lst/*", FA_DIREC, 0, [](const char*, int, void*) { return 0; }, &w), 3);
    EXPECT_EQ(for_each_file_ex(nullptr, 0, 0, cb, &w), 0);
}

TEST_F(FileListing, DeleteOnlyInsideTheUserFolder)
{
    *allegro_errno = 0;
    // Reading falls back to the data folder, but deleting does not: the file is reported as
    // missing and stays.
    EXPECT_EQ(delete_file("lst/other.txt"), -1);  // only in the data folder
    EXPECT_EQ(*allegro_errno, ENOENT);
    EXPECT_TRUE(fs::exists(dirs.data + "lst/other.txt"));

    EXPECT_EQ(delete_file("lst/sub"), -1);
    EXPECT_EQ(*allegro_errno, EACCES);

    // The file is created for real, so the failure below can't come from its absence. The path
    // climbs out of "lst" and then out of the user folder.
    write_bytes(dirs.user + "../outside.txt", {1});
    EXPECT_EQ(delete_file("lst/../../outside.txt"), -1);
    EXPECT_EQ(*allegro_errno, EACCES);
    EXPECT_TRUE(fs::exists(dirs.user + "../outside.txt"));

    EXPECT_EQ(delete_file("./lst/x.qzr"), 0);
    EXPECT_FALSE(fs::exists(dirs.user + "lst/x.qzr"));
}

TEST_F(FileListing, GameDataNamesFallBackToAnyLetterCase)
{
    fs::create_directories(dirs.data + "characters/Rodney");
    write_bytes(dirs.data + "characters/Rodney/Frames.BMP", {7});
    // Both the folder and the file differ in case from what is on disk; the byte 7 read below
    // proves that the right file was opened.
    EXPECT_TRUE(exists("characters/rodney/frames.bmp"));
    PACKFILE* f = pack_fopen("characters/RODNEY/frames.bmp", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pack_getc(f), 7);
    pack_fclose(f);
    // Other names keep exact matching.
    write_bytes(dirs.user + "lst/Case.txt", {1});
    EXPECT_FALSE(exists("lst/case.txt"));
}

TEST(Config, ParsesLinesAndLooksUpBySection)
{
    std::string path = scratch_path("cfg_test.txt");
    std::string text =
        "top = 1\r\n"
        "# comment\n"
        "[pad]\n\r"
        "key = value   \n"
        "spaced value here\n"
        "hex=0x10\n"
        "oct = 010\n"
        "word = abc\n"
        "big = 99999999999\n"
        "empty =\n"
        "hash = a#b\n"
        "[other]\n"
        "only = there\n";
    write_text(path, text);
    set_config_file(path.c_str());

    // A null section means the lines before the first header. Those are not a fallback for other
    // sections, as the lookup of "top" in "pad" shows.
    EXPECT_STREQ(get_config_string(nullptr, "top", "d"), "1");
    EXPECT_STREQ(get_config_string("pad", "key", "d"), "value");
    // Brackets around the section are optional, and case is ignored in section and key.
    EXPECT_STREQ(get_config_string("[PAD]", "KEY", "d"), "value");
    // Without an equals sign, the first space ends the name.
    EXPECT_STREQ(get_config_string("pad", "spaced", "d"), "value here");
    EXPECT_STREQ(get_config_string("pad", "hash", "d"), "a#b");
    EXPECT_STREQ(get_config_string("pad", "empty", "d"), "d");
    EXPECT_STREQ(get_config_string("pad", "only", "d"), "d");
    EXPECT_STREQ(get_config_string("pad", "top", "d"), "d");
    EXPECT_STREQ(get_config_string("other", "only", "d"), "there");
    EXPECT_STREQ(get_config_string("pad", "#", "d"), "d");
    // The prefix chooses the base: 0x10 is 16 and 010 is octal 8. Text that is no number gives 0,
    // and a value too large stops at the largest int. The default serves only for missing or empty
    // entries.
    EXPECT_EQ(get_config_int("pad", "hex", 5), 16);
    EXPECT_EQ(get_config_int("pad", "oct", 5), 8);
    EXPECT_EQ(get_config_int("pad", "word", 5), 0);
    EXPECT_EQ(get_config_int("pad", "big", 5), 2147483647);
    EXPECT_EQ(get_config_int("pad", "empty", 5), 5);
    EXPECT_EQ(get_config_int("pad", "missing", 5), 5);

    // The parser keeps comments and headers as entries, so the indexes follow the lines of the
    // text: top, comment, [pad], key.
    auto entries = a4_config_parse(text.data(), text.size());
    ASSERT_GT(entries.size(), 3u);
    EXPECT_FALSE(entries[1].named);
    EXPECT_EQ(entries[1].data, "# comment");
    EXPECT_EQ(entries[2].name, "[pad]");
    EXPECT_EQ(entries[3].name, "key");  // LF CR ended one line, not two

    // Choosing a file that does not exist drops the old settings instead of keeping them.
    set_config_file(scratch_path("no_such.cfg").c_str());
    EXPECT_STREQ(get_config_string("pad", "key", "d"), "d");
}
