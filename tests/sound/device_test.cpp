// The sound system on a real audio stream (SDL's dummy driver): the mixer
// runs on the audio thread while the main thread changes voices under the
// stream's lock.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <string>

#include "platform/plat_sdl.h"
#include "sound/a4_sound.h"
#include "sound/a4_sound_state.h"
#include "tests/support/args.h"
#include "tests/support/scratch.h"

namespace {

TEST(SoundDeviceTest, VoicesPlayOnTheAudioThread)
{
    SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    arg_list args{"--user-dir", scratch_dir()};
    ASSERT_TRUE(plat_init(args.argc(), args.argv())) << SDL_GetError();

    remove_sound();
    a4_sound_configure(22050, 1.0f);
    install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
    ASSERT_TRUE(a4_snd.device_open);
    EXPECT_EQ(plat_audio_freq(), 22050);

    SAMPLE* s = create_sample(16, 0, 22050, 22050 * 30);
    ASSERT_NE(s, nullptr);
    const int v = play_sample(s, 255, 128, 1000, 1);
    ASSERT_GE(v, 0);
    int pos = 0;
    for (int i = 0; i < 300 && pos <= 0; ++i) {
        SDL_Delay(10);
        // Every call below takes the stream's lock against the mixer.
        adjust_sample(s, 200, 100, 1000, 1);
        set_volume(200, 0);
        pos = voice_get_position(v);
    }
    EXPECT_GT(pos, 0);
    EXPECT_EQ(a4_snd.mix_rate, 22050);

    // Freed while the audio thread may be mixing it: the voice is stopped
    // under the lock before the data goes.
    destroy_sample(s);
    SDL_Delay(30);
    remove_sound();
    EXPECT_FALSE(a4_snd.device_open);
    plat_shutdown();
    a4_sound_configure(44100, 1.0f);
}

TEST(SoundDeviceTest, HeadlessRunsStaySilentButWork)
{
    arg_list args{"--HEADLESS", "--user-dir", scratch_dir()};
    ASSERT_TRUE(plat_init(args.argc(), args.argv()));
    ASSERT_TRUE(plat_headless());
    remove_sound();
    install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
    EXPECT_FALSE(a4_snd.device_open);
    SAMPLE* s = create_sample(8, 0, 22050, 100);
    const int v = play_sample(s, 255, 128, 1000, 0);
    EXPECT_GE(v, 0);
    EXPECT_EQ(voice_get_position(v), 0);
    destroy_sample(s);
    remove_sound();
    plat_shutdown();
}

}  // namespace
