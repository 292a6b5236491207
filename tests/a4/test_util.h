// Helpers shared by the file tests: a scratch folder and whole-file access.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using bytes_t = std::vector<uint8_t>;

inline std::string scratch_path(const std::string& name)
{
    const char* dir = std::getenv("SKYHOP_TEST_TMP");
    std::string base = dir && *dir ? dir : "/tmp";
    return base + "/" + name;
}

inline bytes_t read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return bytes_t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_all(const std::string& path, const bytes_t& b)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

#include <filesystem>

#include "platform/plat_sdl.h"

// Starts the platform once for the test program, headless, with a user
// folder and one data folder under the scratch folder. Returns the two.
struct test_dirs {
    std::string user, data;
};

inline const test_dirs& ensure_platform()
{
    static test_dirs dirs = [] {
        test_dirs d{scratch_path("plat_user/"), scratch_path("plat_data/")};
        std::filesystem::create_directories(d.user);
        std::filesystem::create_directories(d.data);
        std::string u = d.user, a = d.data;
        char arg0[] = "test", h[] = "--headless", uo[] = "--user-dir", dop[] = "--data";
        char* argv[] = {arg0, h, uo, u.data(), dop, a.data(), nullptr};
        plat_init(6, argv);
        return d;
    }();
    return dirs;
}
