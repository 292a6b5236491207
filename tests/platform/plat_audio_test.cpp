// The audio callback's chunking, and a real stream on SDL's dummy driver.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/plat_audio_fill.h"
#include "platform/plat_sdl.h"
#include "tests/support/args.h"
#include "tests/support/scratch.h"

namespace {

// Records what the sink receives: one byte count for each delivery, and the samples of all
// deliveries in one run.
struct Collected {
    std::vector<int> chunk_bytes;
    std::vector<float> samples;
};

void collect(const float* frames, int bytes, void* user)
{
    auto* c = static_cast<Collected*>(user);
    c->chunk_bytes.push_back(bytes);
    // A float has 4 bytes, so bytes / 4 is the number of samples, not of frames.
    c->samples.insert(c->samples.end(), frames, frames + bytes / 4);
}

// The mixer callback has no context argument, so its record is global and must be cleared before
// each case.
std::vector<int> g_mix_frames;
int g_mix_rate = 0;
void counting_mix(float* buf, int frames, int rate)
{
    g_mix_frames.push_back(frames);
    g_mix_rate = rate;
    // A frame is two samples. Because the mixer adds, a chunk that was not silenced first would
    // give something other than 0.25, such as 0.5 after an earlier chunk.
    for (int i = 0; i < frames * 2; ++i)
        buf[i] += 0.25f;  // mixing adds into silence
}

TEST(PlatAudioFill, RequestsBecomeWholeFrameChunksOfAtMost1024)
{
    // A frame takes 8 bytes, so 20000 bytes are 2500 frames: 1024 + 1024 + 452.
    struct Case {
        int additional;
        std::vector<int> frames;
    } cases[] = {
        {12, {1}},                  // 8 bytes mixed, 4 left unfilled
        {7, {}},                    // less than one frame
        {20000, {1024, 1024, 452}},
        {8192, {1024}},
    };
    for (const Case& c : cases) {
        g_mix_frames.clear();
        Collected got;
        plat_audio_fill(c.additional, counting_mix, 48000, collect, &got);
        EXPECT_EQ(g_mix_frames, c.frames) << c.additional;
        std::vector<int> bytes;
        for (int f : c.frames)
            bytes.push_back(f * 8);
        EXPECT_EQ(got.chunk_bytes, bytes) << c.additional;
        for (float s : got.samples)
            ASSERT_EQ(s, 0.25f);
    }
    EXPECT_EQ(g_mix_rate, 48000);
}

TEST(PlatAudioFill, NoMixerGivesSilence)
{
    Collected got;
    plat_audio_fill(16, nullptr, 44100, collect, &got);
    // 16 bytes are two frames, so four samples are delivered even without a mixer.
    ASSERT_EQ(got.samples.size(), 4u);
    for (float s : got.samples)
        EXPECT_EQ(s, 0.0f);
}

// Atomic because SDL calls the mixer on its audio thread while the test polls.
std::atomic<int> g_stream_mixes{0};
void stream_mix(float*, int, int) { g_stream_mixes++; }

TEST(PlatAudioStream, OpensOnDummyDriverAndCallsTheMixer)
{
    // The drivers are chosen during initialisation, so the hints must come before plat_init.
    SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    arg_list args{"--user-dir", scratch_dir()};
    ASSERT_TRUE(plat_init(args.argc(), args.argv())) << SDL_GetError();
    ASSERT_FALSE(plat_headless());
    ASSERT_TRUE(plat_audio_open(22050, stream_mix)) << SDL_GetError();
    // The second call succeeds, but the first rate and mixer stay in use.
    EXPECT_TRUE(plat_audio_open(44100, nullptr));  // already open: kept
    EXPECT_EQ(plat_audio_freq(), 22050);
    // Waits at most 200 * 10 ms, two seconds, and stops at the first mix.
    for (int i = 0; i < 200 && g_stream_mixes.load() == 0; ++i)
        SDL_Delay(10);
    EXPECT_GT(g_stream_mixes.load(), 0);
    plat_audio_lock();
    plat_audio_unlock();
    plat_audio_close();
    plat_audio_close();
    plat_shutdown();
    EXPECT_FALSE(plat_started());
}

}  // namespace
