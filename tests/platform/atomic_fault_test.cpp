// Saves that fail at each point of the replacement: the caller is told, the
// old file stays byte for byte and no temporary is left. The failures are
// injected through the file layer's seam, so they hold when run as root.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <SDL3/SDL_iostream.h>

#include "platform/atomic_file.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

struct FaultCase {
    const char* name;
    atomic_fault fault;
};

// Test lists name the case rather than dump its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class AtomicFault : public ::testing::TestWithParam<FaultCase> {
protected:
    void TearDown() override { atomic_file_set_fault_for_test(nullptr); }
};

TEST_P(AtomicFault, FailedSaveKeepsTheOldFile)
{
    const fs::path dir = scratch_folder("fault");
    const fs::path path = dir / "save.dat";
    const std::string old(300, 'o');
    ASSERT_TRUE(atomic_file_save(path.c_str(), old.data(), old.size()));

    atomic_file_set_fault_for_test(&GetParam().fault);
    const std::string fresh(1000, 'n');
    EXPECT_FALSE(atomic_file_save(path.c_str(), fresh.data(), fresh.size()));
    EXPECT_EQ(read_text(path), old);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "save.dat") << "left behind: " << e.path();

    // The streaming form reports the same failure at its close.
    if (SDL_IOStream* io = atomic_file_open_io(path.c_str())) {
        SDL_WriteIO(io, fresh.data(), fresh.size());
        EXPECT_FALSE(SDL_CloseIO(io));
    }
    EXPECT_EQ(read_text(path), old);

    atomic_file_set_fault_for_test(nullptr);
    EXPECT_TRUE(atomic_file_save(path.c_str(), fresh.data(), fresh.size())) << "the fault is gone";
    EXPECT_EQ(read_text(path), fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Points, AtomicFault,
    ::testing::Values(FaultCase{"begin", {ATOMIC_FAULT_BEGIN, 0}},
                      FaultCase{"first_write", {ATOMIC_FAULT_WRITE, 0}},
                      FaultCase{"midway", {ATOMIC_FAULT_WRITE, 512}},
                      FaultCase{"last_byte", {ATOMIC_FAULT_WRITE, 999}},
                      FaultCase{"sync", {ATOMIC_FAULT_SYNC, 0}},
                      FaultCase{"close", {ATOMIC_FAULT_CLOSE, 0}},
                      FaultCase{"rename", {ATOMIC_FAULT_RENAME, 0}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(AtomicFile, NewFilesGetTheUsualModeAndOldOnesKeepTheirs)
{
    const fs::path dir = scratch_folder("mode");
    const fs::path fresh = dir / "fresh.dat";
    ASSERT_TRUE(atomic_file_save(fresh.c_str(), "a", 1));
    struct stat st {};
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << "not the temporary's owner-only mode";

    const fs::path kept = dir / "kept.dat";
    ASSERT_TRUE(atomic_file_save(kept.c_str(), "a", 1));
    ASSERT_EQ(chmod(kept.c_str(), 0600), 0);
    ASSERT_TRUE(atomic_file_save(kept.c_str(), "b", 1));
    ASSERT_EQ(stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

}  // namespace
