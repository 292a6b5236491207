// Cost of the software mixer: one 1024-frame chunk with eight voices
// playing, the case the audio thread meets during a game.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "sound/a4_sound.h"

namespace {

SAMPLE* make_sample(int bits, bool stereo, int freq, int frames)
{
    SAMPLE* s = create_sample(bits, stereo, freq, frames);
    const int values = frames * (stereo ? 2 : 1);
    for (int i = 0; i < values; ++i) {
        const double v = std::sin(i * 0.01);
        if (bits == 8)
            static_cast<uint8_t*>(s->data)[i] = uint8_t(128 + 100 * v);
        else
            static_cast<uint16_t*>(s->data)[i] = uint16_t(0x8000 + 20000 * v);
    }
    return s;
}

// Eight looping voices of mixed formats and rates, none at the mixing rate,
// so every frame interpolates.
void BM_MixEightVoices(benchmark::State& state)
{
    install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);
    std::vector<SAMPLE*> samples = {
        make_sample(16, false, 22050, 50000), make_sample(16, true, 44100, 50000),
        make_sample(8, false, 11025, 50000),  make_sample(8, true, 22050, 50000),
        make_sample(16, false, 32000, 50000), make_sample(16, true, 48000, 50000),
        make_sample(8, false, 8000, 50000),   make_sample(16, false, 44100, 50000),
    };
    int pan = 0;
    for (SAMPLE* s : samples) {
        play_sample(s, 200, pan, 1013, 1);
        pan += 32;
    }
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        a4_mix(out.data(), 1024, 44100);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    for (SAMPLE* s : samples)
        destroy_sample(s);
    remove_sound();
}
BENCHMARK(BM_MixEightVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
