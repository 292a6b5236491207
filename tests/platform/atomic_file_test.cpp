/*
 * Saves through the atomic file layer in its three forms, whole buffer, begin/write/commit and SDL
 * stream, and reads the target back between the steps to see when new bytes show. The old content
 * must stay readable until the commit or the stream's close, and an abort must leave it as it was.
 * The scratch folder is then searched for temporaries.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Files in the folder whose names start with prefix (left-over temporaries).
int count_prefixed(const std::string& dir, const std::string& prefix)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace

TEST(AtomicFile, ReplacesOnlyOnCommit)
{
    std::string dir = scratch_folder("atomic");
    std::string path = dir + "/save.dat";
    ASSERT_TRUE(atomic_file_save(path.c_str(), "first", 5));
    EXPECT_EQ(read_text(path), "first");

    atomic_file* f = atomic_file_begin(path.c_str());
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(atomic_file_write(f, "sec", 3));
    EXPECT_EQ(read_text(path), "first");  // the old file stays until the commit
    ASSERT_TRUE(atomic_file_write(f, "ond", 3));
    ASSERT_TRUE(atomic_file_commit(f));
    EXPECT_EQ(read_text(path), "second");

    f = atomic_file_begin(path.c_str());
    ASSERT_NE(f, nullptr);
    // The result is not checked, because the abort throws these bytes away whether or not they
    // were written.
    atomic_file_write(f, "junk", 4);
    atomic_file_abort(f);
    EXPECT_EQ(read_text(path), "second");
    // Temporaries are expected to carry the target's full name plus ".tmp", so this prefix does
    // not match save.dat itself.
    EXPECT_EQ(count_prefixed(dir, "save.dat.tmp"), 0);
}

TEST(AtomicFile, FailuresReachTheCallerAndKeepTheOldFile)
{
    EXPECT_EQ(atomic_file_begin("/nonexistent-folder/x"), nullptr);
    EXPECT_FALSE(atomic_file_save("/nonexistent-folder/x", "a", 1));

    // A device cannot be replaced; it is written in place and its write
    // failure is reported.
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(atomic_file_save("/dev/full", "abc", 3));
    }

    std::string dir = scratch_folder("atomic_io");
    std::string path = dir + "/io.dat";
    ASSERT_TRUE(atomic_file_save(path.c_str(), "old", 3));
    SDL_IOStream* io = atomic_file_open_io(path.c_str());
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(SDL_WriteIO(io, "newer", 5), 5u);
    EXPECT_EQ(read_text(path), "old");
    EXPECT_TRUE(SDL_CloseIO(io));
    EXPECT_EQ(read_text(path), "newer");
    EXPECT_EQ(count_prefixed(dir, "io.dat.tmp"), 0);
}
