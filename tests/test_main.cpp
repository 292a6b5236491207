// Shared main of the test programs: every test runs headless (SDL's
// offscreen video and dummy audio drivers) with a scratch folder, whether it
// is started by CTest or by hand. Values already set in the environment win.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    setenv("SDL_AUDIO_DRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SKYHOP_TEST_TMP", SKYHOP_TEST_TMP_DIR, 0);
    std::error_code ec;
    std::filesystem::create_directories(SKYHOP_TEST_TMP_DIR, ec);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
