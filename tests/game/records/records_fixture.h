// The records tests' own folders: the platform is started once per test
// program (headless), and every test gets a fresh user folder and data
// folder below its scratch folder, so files never leak between tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/plat_sdl.h"
#include "platform/plat_state.h"
#include "tests/support/scratch.h"

class RecordsFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (plat_started())
            return;
        std::string prog = "skyhopper", headless = "--headless";
        char* argv[] = {prog.data(), headless.data()};
        ASSERT_TRUE(plat_init(2, argv));
    }

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(scratch_dir()) / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "user");
        std::filesystem::create_directories(root_ / "data");
        std::string prog = "skyhopper", uo = "--user-dir", u = (root_ / "user").string(), dop = "--data",
                    d = (root_ / "data").string();
        char* argv[] = {prog.data(), uo.data(), u.data(), dop.data(), d.data()};
        plat_setup_dirs(5, argv);
    }

    void TearDown() override { atomic_file_set_fault_for_test(nullptr); }

    // A path below the test's user folder, the data folder or its scratch root.
    std::filesystem::path user(const std::string& rel) const { return root_ / "user" / rel; }
    std::filesystem::path data(const std::string& rel) const { return root_ / "data" / rel; }
    const std::filesystem::path& root() const { return root_; }

    static std::vector<uint8_t> read_all(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write_all(const std::filesystem::path& p, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }

    // Every file and folder below a folder, relative to it, for "nothing
    // else was created" checks. The game's log, which failures write to,
    // does not count.
    static std::vector<std::string> tree(const std::filesystem::path& dir)
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.path().filename() != "log.txt")
                out.push_back(std::filesystem::relative(e.path(), dir).string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path root_;
};

// The fault points of a failed save, each as a full disk, a failing device
// or a crash would make it fail.
inline const atomic_fault SAVE_FAULTS[] = {
    {ATOMIC_FAULT_BEGIN, 0}, {ATOMIC_FAULT_WRITE, 0},  {ATOMIC_FAULT_WRITE, 100}, {ATOMIC_FAULT_SYNC, 0},
    {ATOMIC_FAULT_CLOSE, 0}, {ATOMIC_FAULT_RENAME, 0},
};
