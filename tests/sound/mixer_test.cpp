// The mixer's exact output: gains, steps, interpolation, the end of a sample,
// loops, clipping and the master gain.
#include <cmath>

#include "tests/sound/sound_test_util.h"

namespace {

using MixerTest = SoundTest;

// Plays small built samples through the mixer and compares its output with exact values. A test
// builds a sample, play_sample starts it and returns a voice number, and mix advances the voices
// and returns left and right values in turn. The checks then read that output, the gains and step
// of the channel, or the voice position, which is -1 once the voice has ended. Samples are
// unsigned, with 0x8000 as 16-bit silence. Exact comparison works because the expected levels are
// whole multiples of 1/32768, which a float holds without error.
struct gain_case {
    int vol, pan, left, right;
};

TEST_F(MixerTest, GainsFollowVolumeAndPan)
{
    // Pan 128 gives the left side about 127/255 and the right 128/255 of the full gain, so the
    // right is slightly louder; the two add up to 65533, the gain of a side at full pan.
    const gain_case cases[] = {
        {255, 128, 32638, 32895},
        {255, 0, 65533, 0},
        {255, 255, 0, 65533},
        {128, 128, 16383, 16512},
        {0, 128, 0, 0},
    };
    SAMPLE* s = constant16(22050, 16, 0x8000);
    for (const gain_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vol " << c.vol << " pan " << c.pan);
        const int v = play_sample(s, c.vol, c.pan, 1000, 0);
        ASSERT_GE(v, 0);
        EXPECT_EQ(channel_of(v).lvol, c.left);
        EXPECT_EQ(channel_of(v).rvol, c.right);
        // Ends the voice so that the cases do not pile up on the channels.
        stop_sample(s);
    }
}

// The step is the advance for each output frame in 256ths of a sample frame, so 256 plays one
// sample frame per output frame.
struct step_case {
    int sample_rate, freq, mix_rate;
    int64_t step;
};

TEST_F(MixerTest, StepIsFrequencyTimes256OverTheMixingRate)
{
    // The second case gives 44100 * 256 / 48000 = 235.2, rounded down to 235. At 100 Hz the result
    // is 0.58, which is raised to 1.
    const step_case cases[] = {
        {22050, 1000, 44100, 128},
        {44100, 1000, 48000, 235},
        {11025, 1000, 44100, 64},
        {22050, 500, 44100, 64},     // half rate
        {22050, 2000, 44100, 256},   // double rate
        {22050, 1000, 22050, 256},   // the mixer adopts the device's rate
        {100, 1000, 44100, 1},       // would be 0 and never end
        {1000000, 1000, 44100, (int64_t(A4_MAX_FREQ) * 256) / 44100},  // clamped, not overflowed
        {44100, 1000000, 44100, (int64_t(A4_MAX_FREQ) * 256) / 44100},
    };
    for (const step_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sample_rate << " Hz x " << c.freq << " @ " << c.mix_rate);
        SAMPLE* s = constant16(c.sample_rate, 4, 0x8000);
        // Looping keeps the voice alive on its four frames until the step is read.
        const int v = play_sample(s, 255, 128, c.freq, 1);
        ASSERT_GE(v, 0);
        // The step depends on the mixing rate, so one frame is mixed at the rate of the case
        // first.
        mix(1, c.mix_rate);
        EXPECT_EQ(channel_of(v).step, c.step);
        stop_sample(s);
    }
}

// The value is the raw unsigned sample; bits chooses the sample format.
struct level_case {
    int bits;
    unsigned value;
    float left, right;
};

TEST_F(MixerTest, ConstantSampleGivesExactLevels)
{
    // 0xC000 is 16384 above silence: 16384 * 32638 / 65536 = 8159.5, rounded down to 8159, and
    // 8159 / 32768 is the left level. Negative values round down too: -16447.5 becomes -16448 on
    // the right.
    const level_case cases[] = {
        {16, 0xC000, 0.248992919921875f, 0.250946044921875f},
        {16, 0xFFFF, 0.49798583984375f, 0.50189208984375f},
        {16, 0x0000, -0.498016357421875f, -0.501953125f},
        {16, 0x8000, 0.0f, 0.0f},
        {8, 255, 0.494110107421875f, 0.498016357421875f},
        {8, 128, 0.0f, 0.0f},
    };
    for (const level_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << "-bit value " << c.value);
        SAMPLE* s = c.bits == 8 ? sample8(44100, {uint8_t(c.value), uint8_t(c.value), uint8_t(c.value)})
                                : constant16(44100, 3, uint16_t(c.value));
        ASSERT_GE(play_sample(s, 255, 128, 1000, 1), 0);
        // Four frames from a looped sample of three, so the wrap must keep the level as well.
        const auto out = mix(4);
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(out[2 * n], c.left) << "frame " << n;
            EXPECT_EQ(out[2 * n + 1], c.right) << "frame " << n;
        }
        stop_sample(s);
    }
}

TEST_F(MixerTest, StereoSampleKeepsItsSidesApart)
{
    SAMPLE* s = sample16(44100, {0xFFFF, 0x8000, 0xFFFF, 0x8000}, true);
    ASSERT_GE(play_sample(s, 255, 0, 1000, 1), 0);
    const auto out = mix(2);
    // Pan 0: the left source at full gain, the right side muted.
    EXPECT_EQ(out[0], 0.999908447265625f);
    EXPECT_EQ(out[1], 0.0f);

    ASSERT_GE(play_sample(sample16(44100, {0x8000, 0xFFFF, 0x8000, 0xFFFF}, true), 255, 255, 1000, 1), 0);
    // The first voice must stop before mixing, or its left side would sound in this result.
    stop_sample(s);
    const auto right = mix(2);
    EXPECT_EQ(right[0], 0.0f);
    EXPECT_EQ(right[1], 0.999908447265625f);
}

TEST_F(MixerTest, NonLoopingSampleEndsAfterItsLastFrame)
{
    // One second at 22050 Hz mixed at 44100 Hz: step 128, 44100 output frames.
    SAMPLE* s = constant16(22050, 22050, 0xFFFF);
    const int v = play_sample(s, 255, 128, 1000, 0);
    ASSERT_GE(v, 0);
    EXPECT_EQ(channel_of(v).step, 128);

    auto out = mix(44099);
    // After 44099 steps of 128 the position is 22049.5, still inside the last frame.
    EXPECT_EQ(voice_get_position(v), 22049);
    EXPECT_EQ(out[0], 0.49798583984375f);
    // The last frame interpolates halfway to nothing: half the level.
    const auto last = mix(1);
    EXPECT_EQ(last[0], 0.248992919921875f);
    EXPECT_EQ(voice_get_position(v), -1);
    const auto after = mix(8);
    for (float x : after)
        EXPECT_EQ(x, 0.0f);
}

TEST_F(MixerTest, LastFrameInterpolatesTowardTheLoopStartOnlyWhenLooping)
{
    // Frames: 0x6000, 0, 0, 0x4000 above silence; step 128, so output frame 7
    // lies halfway between frame 3 and whatever follows it.
    const std::initializer_list<uint16_t> frames = {0xE000, 0x8000, 0x8000, 0xC000};
    // Halfway from 0x4000 to 0x6000 is 0x5000 = 20480, which at gain 32638 gives 10199 / 32768.
    // Without a loop the target is silence: 8192 gives 4079 / 32768.
    struct {
        int loop;
        float left;
    } cases[] = {{1, 0.311248779296875f}, {0, 0.124481201171875f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop);
        SAMPLE* s = sample16(22050, frames);
        ASSERT_GE(play_sample(s, 255, 128, 1000, c.loop), 0);
        const auto out = mix(9);
        EXPECT_EQ(out[2 * 7], c.left);
        // Looping comes back to frame 0; otherwise the voice has ended.
        EXPECT_EQ(out[2 * 8], c.loop ? 0.373504638671875f : 0.0f);
        stop_sample(s);
    }
}

TEST_F(MixerTest, InnerLoopWrapsAsOftenAsTheStepRequires)
{
    // A one-frame loop (frame 1) played at six times the sample's rate: every
    // step overshoots the loop by several lengths and must still land on
    // frame 1, never beyond the four frames of data.
    SAMPLE* s = sample16(44100, {0x8000, 0xC000, 0x8000, 0x8000});
    s->loop_start = 1;
    // The loop end is exclusive: start 1 and end 2 hold frame 1 alone.
    s->loop_end = 2;
    // Six frames a step: from frame 0 the position reaches 6 and must come back five loop lengths
    // to land on 1.
    const int v = play_sample(s, 255, 128, 6000, 1);
    ASSERT_GE(v, 0);
    mix(1);  // from frame 0 into the loop
    for (int round = 0; round < 50; ++round) {
        const auto out = mix(7);
        for (int n = 0; n < 7; ++n)
            EXPECT_EQ(out[2 * n], 0.248992919921875f) << "round " << round << " frame " << n;
        EXPECT_EQ(voice_get_position(v), 1);
    }
}

TEST_F(MixerTest, LoopEndBeyondTheDataIsHeldToTheSampleEnd)
{
    SAMPLE* s = constant16(44100, 4, 0xC000);
    // The claimed end lies far past the four frames; 100 output frames at three sample frames each
    // pass the real end many times.
    s->loop_end = 1000;
    const int v = play_sample(s, 255, 128, 3000, 1);
    ASSERT_GE(v, 0);
    for (int i = 0; i < 20; ++i) {
        mix(5);
        EXPECT_GE(voice_get_position(v), 0);
        EXPECT_LT(voice_get_position(v), 4);
    }
}

TEST_F(MixerTest, VeryHighFrequencyStillEndsInsideTheData)
{
    // 1 MHz (a VOC time constant of 255) used to overflow the shifted
    // frequency into a negative step.
    SAMPLE* s = constant16(1000000, 100000, 0xC000);
    const int v = play_sample(s, 255, 128, 1000, 0);
    ASSERT_GE(v, 0);
    const int64_t step = channel_of(v).step;
    ASSERT_GT(step, 0);
    // The number of steps that covers all the frames, rounded up. One step fewer must leave the
    // voice playing, and the next must end it.
    const int64_t frames_to_end = (int64_t(100000) * 256 + step - 1) / step;
    mix(int(frames_to_end - 1));
    EXPECT_GE(voice_get_position(v), 0);
    mix(1);
    EXPECT_EQ(voice_get_position(v), -1);
}

TEST_F(MixerTest, SumsClipAtThe24BitLimitInsteadOfWrapping)
{
    // Each voice gives 32765 on the left, so two make 65530, which is held to 32767 and comes out
    // as 32767 / 32768. The negative side reaches -1.0 exactly.
    SAMPLE* hi = constant16(44100, 8, 0xFFFF);
    ASSERT_GE(play_sample(hi, 255, 0, 1000, 1), 0);
    ASSERT_GE(play_sample(hi, 255, 0, 1000, 1), 0);
    auto out = mix(4);
    EXPECT_EQ(out[0], 0.999969482421875f);
    EXPECT_EQ(out[1], 0.0f);
    stop_sample(hi);

    SAMPLE* lo = constant16(44100, 8, 0x0000);
    ASSERT_GE(play_sample(lo, 255, 0, 1000, 1), 0);
    ASSERT_GE(play_sample(lo, 255, 0, 1000, 1), 0);
    out = mix(4);
    EXPECT_EQ(out[0], -1.0f);
}

TEST_F(MixerTest, MasterVolumeFiftyHalvesEveryValue)
{
    SAMPLE* s = sample16(11025, {0xFFFF, 0x1234, 0x8000, 0x0000, 0xC000, 0x4321});
    ASSERT_GE(play_sample(s, 200, 70, 1000, 1), 0);
    const auto full = mix(64);
    stop_sample(s);

    a4_sound_configure(44100, 50 / 100.0f);
    ASSERT_GE(play_sample(s, 200, 70, 1000, 1), 0);
    const auto half = mix(64);
    bool any_sound = false;
    // Halving a multiple of 1/32768 is exact in a float, so equality holds with no tolerance.
    for (size_t k = 0; k < full.size(); ++k) {
        EXPECT_EQ(half[k], full[k] * 0.5f) << "value " << k;
        any_sound |= full[k] != 0.0f;
    }
    // Guards against a pass that only compared silence with silence.
    EXPECT_TRUE(any_sound);
}

TEST_F(MixerTest, SilentVoiceStillAdvancesAndEnds)
{
    SAMPLE* s = constant16(44100, 100, 0xFFFF);
    // Volume 0 must not stop the clock: at one sample frame per output frame, 60 frames leave the
    // position at 60 and 40 more end the voice.
    const int v = play_sample(s, 0, 128, 1000, 0);
    ASSERT_GE(v, 0);
    auto out = mix(60);
    for (float x : out)
        EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(voice_get_position(v), 60);
    mix(40);
    EXPECT_EQ(voice_get_position(v), -1);

    // Looping silently stays inside the loop.
    const int w = play_sample(s, 0, 128, 7000, 1);
    for (int i = 0; i < 10; ++i) {
        mix(1000);
        EXPECT_GE(voice_get_position(w), 0);
    }
}

TEST_F(MixerTest, LongRequestsAreMixedInChunks)
{
    SAMPLE* s = constant16(44100, 5000, 0xC000);
    const int v = play_sample(s, 255, 128, 1000, 0);
    const auto out = mix(3000);
    // With a constant sample, a gap or a doubled stretch between chunks would show as a different
    // level.
    for (int n = 0; n < 3000; ++n)
        ASSERT_EQ(out[2 * n], 0.248992919921875f) << "frame " << n;
    EXPECT_EQ(voice_get_position(v), 3000);
}

TEST_F(MixerTest, MissingBufferOrNoFramesDoNothing)
{
    SAMPLE* s = constant16(44100, 100, 0xC000);
    const int v = play_sample(s, 255, 128, 1000, 0);
    a4_mix(nullptr, 10, 44100);
    // A value that the mixer cannot produce, since its output is clipped to the range -1 to 1, so
    // any write would show.
    float one[2] = {7.0f, 7.0f};
    a4_mix(one, 0, 44100);
    a4_mix(one, -5, 44100);
    EXPECT_EQ(one[0], 7.0f);
    // The call without a buffer must not advance the voice either.
    EXPECT_EQ(voice_get_position(v), 0);
}

}  // namespace
