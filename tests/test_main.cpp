// Shared main of the test programs: every test runs headless (SDL's
// offscreen video and dummy audio drivers) with a scratch folder of its own,
// whether it is started by CTest or by hand. Values already set in the
// environment win, except the scratch folder, which always gets a fresh
// sub-folder named after the test, and the places below it that stand in
// for the home and temporary folders.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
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

// A folder below the scratch folder, made now, set in the environment.
void set_folder_below(const std::filesystem::path& dir, const char* variable, const char* name)
{
    const std::filesystem::path p = dir / name;
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    setenv(variable, p.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    setenv("SDL_AUDIO_DRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) runs none: no folder for it.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const char* base = std::getenv("SKYHOP_TEST_TMP");
    const std::filesystem::path dir = std::filesystem::path(base ? base : SKYHOP_TEST_TMP_DIR) / scratch_name();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make the scratch folder %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    setenv("SKYHOP_TEST_TMP", dir.c_str(), 1);

    // What the code under test writes where the test did not choose the
    // place stays in the test's folder too: names relative to the current
    // folder (the game's log before the platform has started), the default
    // user folder (below the data home) and temporary files (gtest's
    // captured output among them).
    std::filesystem::current_path(dir, ec);
    set_folder_below(dir, "HOME", "home");
    set_folder_below(dir, "XDG_DATA_HOME", "home/.local/share");
    set_folder_below(dir, "XDG_CONFIG_HOME", "home/.config");
    set_folder_below(dir, "XDG_CACHE_HOME", "home/.cache");
    set_folder_below(dir, "TMPDIR", "tmp");
    set_folder_below(dir, "TEST_TMPDIR", "tmp");
    return RUN_ALL_TESTS();
}
