// Shared helpers of the sound tests: a freshly installed sound system on a
// clock the test moves, samples of given values, and mixing into a vector.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/plat_sdl.h"
#include "sound/a4_sound.h"
#include "sound/a4_sound_state.h"

inline uint64_t sound_test_now_ns = 0;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sound_test_now_ns = 0;
        plat_set_clock_for_test([] { return sound_test_now_ns; }, nullptr);
        a4_sound_configure(44100, 1.0f);
        remove_sound();
        install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
    }
    void TearDown() override
    {
        remove_sound();
        for (SAMPLE* s : samples_)
            destroy_sample(s);
        a4_sound_configure(44100, 1.0f);
        plat_set_clock_for_test(nullptr, nullptr);
    }

    // Moves the clock on by `units` of 1/70 s.
    static void advance_70hz(int units) { sound_test_now_ns += uint64_t(units) * 14285714u; }

    // A 16-bit sample of the given unsigned values (interleaved when stereo),
    // destroyed with the fixture.
    SAMPLE* sample16(int freq, std::initializer_list<uint16_t> values, bool stereo = false)
    {
        const int frames = int(values.size()) / (stereo ? 2 : 1);
        SAMPLE* s = create_sample(16, stereo, freq, frames);
        EXPECT_NE(s, nullptr);
        auto* d = static_cast<uint16_t*>(s->data);
        for (uint16_t v : values)
            *d++ = v;
        samples_.push_back(s);
        return s;
    }

    // A 16-bit mono sample of `frames` copies of `value`.
    SAMPLE* constant16(int freq, int frames, uint16_t value)
    {
        SAMPLE* s = create_sample(16, 0, freq, frames);
        EXPECT_NE(s, nullptr);
        auto* d = static_cast<uint16_t*>(s->data);
        for (int i = 0; i < frames; ++i)
            d[i] = value;
        samples_.push_back(s);
        return s;
    }

    SAMPLE* sample8(int freq, std::initializer_list<uint8_t> values)
    {
        SAMPLE* s = create_sample(8, 0, freq, int(values.size()));
        EXPECT_NE(s, nullptr);
        auto* d = static_cast<uint8_t*>(s->data);
        for (uint8_t v : values)
            *d++ = v;
        samples_.push_back(s);
        return s;
    }

    // Interleaved stereo output of `frames` frames at `rate`.
    static std::vector<float> mix(int frames, int rate = 44100)
    {
        std::vector<float> out(size_t(frames) * 2, 123.0f);
        a4_mix(out.data(), frames, rate);
        return out;
    }

    // The mixer channel behind a virtual voice (which must have one).
    static const a4_channel& channel_of(int voice)
    {
        const int phys = a4_snd.virt[voice].phys;
        EXPECT_GE(phys, 0);
        return a4_snd.chan[phys < 0 ? 0 : phys];
    }

    std::vector<SAMPLE*> samples_;
};
