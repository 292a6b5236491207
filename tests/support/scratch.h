// The test's own scratch folder. The shared test main makes a fresh one for
// every test process, named after the test, and names it in SKYHOP_TEST_TMP;
// a test that writes only below it never meets another one, at any
// `ctest -j`. Every scratch path of the tests comes from here.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

inline std::string scratch_dir()
{
    const char* dir = std::getenv("SKYHOP_TEST_TMP");
    if (!dir || !*dir) {
        // Any guess (/tmp, the current folder) would be shared with other
        // test runs: stop instead.
        std::fprintf(stderr, "SKYHOP_TEST_TMP is not set: tests need the shared test main\n");
        std::abort();
    }
    return dir;
}

// `name` below the scratch folder; the folders it names on the way are made.
inline std::string scratch_path(std::string_view name)
{
    const std::filesystem::path p = std::filesystem::path(scratch_dir()) / name;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    return p.string();
}

// An empty folder below the scratch folder (emptied if it was there), named
// without a separator at the end.
inline std::string scratch_folder(std::string_view name)
{
    const std::filesystem::path p = std::filesystem::path(scratch_dir()) / name;
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p, ec);
    return p.string();
}
