// A scratch user folder and data folder for fuzz targets that go through
// the real file layer: the platform is started headless over them once,
// and both are removed when the process ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/plat_sdl.h"

namespace fuzz_scratch_detail {
inline std::filesystem::path root;
inline void cleanup()
{
    plat_shutdown();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
}  // namespace fuzz_scratch_detail

// The scratch folder (holding "user" and "data"); starts the platform on
// the first call.
inline const std::filesystem::path& fuzz_scratch(const char* name)
{
    namespace d = fuzz_scratch_detail;
    if (!d::root.empty())
        return d::root;
    std::string pattern = std::string("/tmp/") + name + ".XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    d::root = pattern;
    std::filesystem::create_directories(d::root / "user");
    std::filesystem::create_directories(d::root / "data");
    std::string prog = "fuzz", h = "--headless", u = "--user-dir", ud = (d::root / "user").string(), dd = "--data",
                ddv = (d::root / "data").string();
    char* argv[] = {prog.data(), h.data(), u.data(), ud.data(), dd.data(), ddv.data(), nullptr};
    if (!plat_init(6, argv))
        std::abort();
    std::atexit(d::cleanup);
    return d::root;
}

inline void fuzz_write_file(const std::filesystem::path& p, const void* data, size_t size)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}
