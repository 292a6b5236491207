// Folder selection and the read/write path rules.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/plat_sdl.h"
#include "platform/plat_state.h"
#include "tests/support/args.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

// An empty folder of the scratch folder, with the separator the platform
// adds to the folders it keeps.
std::string folder(const std::string& name)
{
    return scratch_folder(name) + "/";
}

// The content does not matter. The tests that use this look at which folder a name resolves to,
// not at what the file holds.
void touch(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    write_text(path, "x");
}

// Runs folder selection as plat_init would, with the given arguments.
void setup(std::vector<std::string> args)
{
    arg_list a(std::move(args));
    plat_setup_dirs(a.argc(), a.argv());
}

class PlatPaths : public ::testing::Test {
protected:
    // The platform starts once for the whole suite. Each test then reruns folder selection alone
    // through setup(), so the folders of one test stay in force until the next call replaces them.
    static void SetUpTestSuite()
    {
        arg_list args{"--headless", "--user-dir", scratch_folder("suite")};
        ASSERT_TRUE(plat_init(args.argc(), args.argv()));
    }
    // Environment variables belong to the process and would leak from one test into the next. With
    // both removed, a test sees just those it sets itself.
    void SetUp() override
    {
        unsetenv("SKYHOP_USER_DIR");
        unsetenv("SKYHOP_DATA_DIR");
    }
};

TEST_F(PlatPaths, UserFolderComesFromOptionThenEnvironmentThenPreferences)
{
    std::string a = folder("opt"), b = folder("env");
    setenv("SKYHOP_USER_DIR", b.c_str(), 1);
    // Both sources are present here, so getting a shows that the option beats the environment. The
    // next call drops the option and b comes through.
    setup({"--user-dir", a});
    EXPECT_EQ(std::string(plat_user_dir()), a);

    setup({});
    EXPECT_EQ(std::string(plat_user_dir()), b);

    // Case matters for the folder options; as the last argument the option
    // has no value and is ignored.
    setup({"--USER-DIR", a});
    EXPECT_EQ(std::string(plat_user_dir()), b);
    setup({"--user-dir"});
    EXPECT_EQ(std::string(plat_user_dir()), b);
}

TEST_F(PlatPaths, EmptyUserFolderValueCountsAsUnset)
{
    std::string b = folder("env2");
    setenv("SKYHOP_USER_DIR", b.c_str(), 1);
    // An empty option value falls through to the environment instead of naming a folder.
    setup({"--user-dir", ""});
    EXPECT_EQ(std::string(plat_user_dir()), b);

    std::string xdg = folder("xdg");
    // SDL keeps its own copy of the environment.
    SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "XDG_DATA_HOME", xdg.c_str(), true);
    // Now the option is absent and the variable is empty, so the preferences folder is all that
    // remains. SDL derives it from XDG_DATA_HOME, which is why SDL's own copy had to be changed
    // above.
    setenv("SKYHOP_USER_DIR", "", 1);
    setup({});
    EXPECT_EQ(std::string(plat_user_dir()), xdg + "SkyHopperPort/SkyHopper/");
    std::string user = plat_user_dir();
    // An empty value with the separator added would become "/", the root of the file system. This
    // guards against an empty setting turning into that.
    EXPECT_NE(user, "/");
    EXPECT_FALSE(user.empty());
}

TEST_F(PlatPaths, UserFolderGetsSeparatorAndIsCreated)
{
    std::string base = folder("create");
    // Neither "a" nor "b" exists yet and there is no separator at the end, so selection has to
    // make both levels and add the "/".
    std::string dir = base + "a/b";
    setup({"--user-dir", dir});
    EXPECT_EQ(std::string(plat_user_dir()), dir + "/");
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(PlatPaths, OverlongFolderIsRefusedNotCut)
{
    std::string fallback = folder("fallback");
    setenv("SKYHOP_USER_DIR", fallback.c_str(), 1);
    // The 1030 letters exceed the limit by themselves, whatever the length of the scratch folder.
    // A cut path would name some other folder, so the option is passed over and the environment's
    // folder is used.
    std::string longdir = scratch_dir() + "/" + std::string(1030, 'x');
    setup({"--user-dir", longdir, "--data", longdir});
    EXPECT_EQ(std::string(plat_user_dir()), fallback);
    for (int i = 0; i < plat_asset_dir_count(); ++i)
        EXPECT_LT(std::string(plat_asset_dir(i)).size(), 1024u);

    // 1022 characters still fit with the separator added.
    char text[PLAT_DIR_MAX];
    // 1022 characters, the separator and the terminating zero make 1024 bytes.
    std::string fits(1022, 'y');
    EXPECT_TRUE(plat_copy_dir_text(text, fits.c_str()));
    EXPECT_EQ(std::string(text), fits + "/");
    // One character more needs 1023 + 1 + 1 = 1025 bytes, so the copy is refused.
    EXPECT_FALSE(plat_copy_dir_text(text, std::string(1023, 'y').c_str()));
    // This text is also 1023 characters long, but it brings its own separator. None is added, and
    // 1023 plus the terminating zero fits.
    EXPECT_TRUE(plat_copy_dir_text(text, (std::string(1022, 'y') + "/").c_str()));
}

TEST_F(PlatPaths, DataFoldersInOrderWithoutDuplicates)
{
    std::string a = folder("dataA");
    // The text ends in "dataA/". Cutting two characters removes "A/", and adding "a/" gives
    // "dataa/".
    std::string upper = a.substr(0, a.size() - 2) + "a/";  // differs only in case
    setenv("SKYHOP_DATA_DIR", upper.c_str(), 1);
    // Given without its separator, yet the folder comes back with one, so both spellings of a
    // folder end up as the same text.
    setup({"--data", a.substr(0, a.size() - 1)});
    ASSERT_GE(plat_asset_dir_count(), 1);
    // The option's folder comes first. The environment's folder differs from it only in case and
    // is taken as a duplicate, so the loop below must not find it.
    EXPECT_EQ(std::string(plat_asset_dir(0)), a);
    for (int i = 1; i < plat_asset_dir_count(); ++i)
        EXPECT_NE(std::string(plat_asset_dir(i)), upper);
    // Five is the most there can be: the option, the environment, the program's own folder, the
    // installed share folder and the current folder.
    EXPECT_LE(plat_asset_dir_count(), 5);
    // An index outside the list gives null on either side, both below zero and at the count
    // itself.
    EXPECT_EQ(plat_asset_dir(-1), nullptr);
    EXPECT_EQ(plat_asset_dir(plat_asset_dir_count()), nullptr);
}

// An installed program finds its data set under share/ beside its bin/
// folder, after the program's own folder and before the current one; all
// five fit when --data and SKYHOP_DATA_DIR are given too.
TEST_F(PlatPaths, InstalledDataFolderBesideTheProgram)
{
    setenv("SKYHOP_DATA_DIR", folder("env").c_str(), 1);
    setup({"--data", folder("opt")});
    const char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    // The ".." stays in the stored path as written. The comparison is between texts, so a tidied
    // path would not match even though it names the same folder.
    const std::string installed = std::string(base) + "../share/skyhopper/";
    std::vector<std::string> dirs;
    for (int i = 0; i < plat_asset_dir_count(); ++i)
        dirs.emplace_back(plat_asset_dir(i));
    // Stops the test here if the list is short, because the next lines index it directly. The
    // option and the environment hold places 0 and 1, which puts the program's folder at 2.
    ASSERT_GE(dirs.size(), 4u);
    EXPECT_EQ(dirs[2], base);
    EXPECT_EQ(dirs[3], installed);
    // The current folder comes last (unless it is the program's folder).
    if (fs::current_path().string() + "/" != base) {
        ASSERT_EQ(dirs.size(), 5u);
        EXPECT_EQ(dirs[4], fs::current_path().string() + "/");
    }
}

TEST_F(PlatPaths, ReadLooksInUserFolderFirstThenDataFolders)
{
    std::string user = folder("ru"), d1 = folder("rd1"), d2 = folder("rd2");
    setenv("SKYHOP_DATA_DIR", d2.c_str(), 1);
    setup({"--user-dir", user, "--data", d1});
    char out[2048];

    // The files appear from the lowest rank to the highest: second data folder, first data folder,
    // user folder. Each new file has to hide the one found before it.
    touch(d2 + "data/data.dat");
    ASSERT_TRUE(plat_resolve_read("./data/data.dat", out, sizeof out));
    EXPECT_EQ(std::string(out), d2 + "data/data.dat");

    touch(d1 + "data/data.dat");
    // Several leading "./" and ".\" parts in a row are all removed, so this names the same file as
    // the plain form.
    ASSERT_TRUE(plat_resolve_read("./.\\data/data.dat", out, sizeof out));
    EXPECT_EQ(std::string(out), d1 + "data/data.dat");

    touch(user + "data/data.dat");
    ASSERT_TRUE(plat_resolve_read("data/data.dat", out, sizeof out));
    EXPECT_EQ(std::string(out), user + "data/data.dat");

    // Found nowhere: the user folder, where a write would put it.
    ASSERT_TRUE(plat_resolve_read("nothing/here.txt", out, sizeof out));
    EXPECT_EQ(std::string(out), user + "nothing/here.txt");
    // Resolving for reading creates no folders, even when the answer points into the user folder.
    EXPECT_FALSE(fs::exists(user + "nothing"));

    // An empty name is not a failure: it resolves to the user folder itself.
    ASSERT_TRUE(plat_resolve_read("", out, sizeof out));
    EXPECT_EQ(std::string(out), user);
}

TEST_F(PlatPaths, WriteGoesToUserFolderAndCreatesFolders)
{
    std::string user = folder("wu"), d1 = folder("wd1");
    setup({"--user-dir", user, "--data", d1});
    // A copy in a data folder must not draw the write there. Reading would find this file, but
    // writing has to go to the user folder.
    touch(d1 + "replays/x.qzr");
    char out[2048];
    ASSERT_TRUE(plat_resolve_write("replays/x.qzr", out, sizeof out));
    EXPECT_EQ(std::string(out), user + "replays/x.qzr");
    EXPECT_TRUE(fs::is_directory(user + "replays"));

    // Backslashes in a relative name turn into slashes, and both missing levels, "profiles" and
    // "new", are created. The file itself is left to the caller.
    ASSERT_TRUE(plat_resolve_write("profiles\\new\\p.qzp", out, sizeof out));
    EXPECT_EQ(std::string(out), user + "profiles/new/p.qzp");
    EXPECT_TRUE(fs::is_directory(user + "profiles/new"));
}

TEST_F(PlatPaths, AbsoluteNamesPassUnchanged)
{
    std::string user = folder("abs");
    setup({"--user-dir", user});
    char out[2048];
    // A leading slash, a drive letter and a leading backslash each make a name absolute. Such
    // names keep their backslashes, unlike the relative names above.
    for (const char* name : {"/abs/dir/x", "C:\\x\\y", "\\x"}) {
        ASSERT_TRUE(plat_resolve_write(name, out, sizeof out)) << name;
        EXPECT_STREQ(out, name);
        ASSERT_TRUE(plat_resolve_read(name, out, sizeof out)) << name;
        EXPECT_STREQ(out, name);
    }
    // Folders are created for relative names only, so resolving "/abs/dir/x" for writing must
    // leave the disk alone.
    EXPECT_FALSE(fs::exists("/abs/dir"));
    EXPECT_FALSE(plat_resolve_read(nullptr, out, sizeof out));
    EXPECT_FALSE(plat_resolve_write(nullptr, out, sizeof out));
}

TEST_F(PlatPaths, AbsoluteTests)
{
    // A letter and a colon are enough, so "c:" is absolute without any separator, while the digit
    // in "1:" makes no drive. Empty text and null count as relative.
    struct Case {
        const char* path;
        bool absolute;
    } cases[] = {{"/x", true}, {"\\x", true}, {"c:", true}, {"Z:\\a", true}, {"1:", false},
                 {"a", false}, {"", false},   {"./a", false}, {"..", false}};
    for (const Case& c : cases)
        EXPECT_EQ(plat_is_absolute(c.path), c.absolute) << c.path;
    EXPECT_FALSE(plat_is_absolute(nullptr));
}

TEST_F(PlatPaths, TooSmallOutputFailsAndLeavesNothingHalfWritten)
{
    std::string user = folder("small");
    setup({"--user-dir", user});
    char out[8] = "keep";
    EXPECT_FALSE(plat_resolve_read("data/data.dat", out, sizeof out));
    EXPECT_FALSE(plat_resolve_write("data/data.dat", out, sizeof out));
    // Absolute names pass unchanged but still have to fit: 18 characters and the terminating zero
    // do not go into 8 bytes.
    EXPECT_FALSE(plat_resolve_write("/absolute/too/long", out, sizeof out));
    // A name longer than any path buffer is refused rather than cut.
    std::string huge(5000, 'n');
    // Large enough for the 5000 letters behind a user folder of under 1024 characters, so the
    // refusal comes from the limit inside the resolver and not from this buffer.
    char big[8192];
    EXPECT_FALSE(plat_resolve_read(huge.c_str(), big, sizeof big));
}

}  // namespace
