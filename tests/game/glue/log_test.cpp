// The game's log: nothing is written before the user folder is known, and
// then everything goes into log.txt there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/glue/log2file.h"
#include "platform/plat_sdl.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

// The current folder is moved to an empty scratch folder first, so a log.txt written too early
// would show up there. The log is created twice: before the platform starts it has no folder to
// write to, afterwards it uses the one given by --user-dir.
TEST(Log, WaitsForTheUserFolderThenWritesThere)
{
    const fs::path scratch = scratch_dir();
    const fs::path cwd = scratch / "cwd";
    const fs::path user = scratch / "user";
    fs::create_directories(cwd);
    const fs::path old = fs::current_path();
    fs::current_path(cwd);

    log_create();
    log2file("before %d", 1);
    EXPECT_STREQ(last_log, "before 1") << "the last line is kept all the same";
    EXPECT_FALSE(fs::exists(cwd / "log.txt")) << "nothing lands in the current folder";

    // Named strings, because argv takes writable pointers into them and they have to stay alive
    // during plat_init.
    std::string prog = "skyhopper", opt = "--user-dir", dir = user.string(), headless = "--headless";
    char* argv[] = {prog.data(), opt.data(), dir.data(), headless.data()};
    ASSERT_TRUE(plat_init(4, argv));
    log_create();
    log2file("after %s", "start");
    plat_shutdown();
    fs::current_path(old);

    EXPECT_FALSE(fs::exists(cwd / "log.txt"));
    // The whole text is compared, so "before 1" must not turn up later in the file.
    EXPECT_EQ(read_text((user / "log.txt").string()),
              "Sky Hopper v1.5.1 - log file\n----------------------------\nafter start\n");
}

}  // namespace
