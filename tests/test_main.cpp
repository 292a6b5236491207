// Shared main of the test programs: every test runs headless (SDL's
// offscreen video and dummy audio drivers) with a scratch folder of its own,
// whether it is started by CTest or by hand. Values already set in the
// environment win, except the scratch folder, which always gets a fresh
// sub-folder named after the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// CTest runs one test per process, selected by an exact filter: the folder
// is named after it, so tests run in parallel never share files. A run by
// hand of several tests gets one folder named after the process.
std::string scratch_name()
{
    std::string filter = GTEST_FLAG_GET(filter);
    if (filter.empty() || filter.find_first_of("*?:-") != std::string::npos)
        return "all-" + std::to_string(getpid());
    for (char& c : filter)
        if (c == '/')
            c = '_';
    return filter;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    setenv("SDL_AUDIO_DRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    ::testing::InitGoogleTest(&argc, argv);

    const char* base = std::getenv("SKYHOP_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(base ? base : SKYHOP_TEST_TMP_DIR) / scratch_name();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    setenv("SKYHOP_TEST_TMP", dir.c_str(), 1);
    return RUN_ALL_TESTS();
}
