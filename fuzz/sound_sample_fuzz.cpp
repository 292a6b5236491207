// WAV and VOC readers on arbitrary bytes; whatever loads is then played
// through the mixer, which is where header values turn into data indexes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/a4_sound.h"
#include "sound/a4_sound_reader.h"

namespace {

void play_through_mixer(SAMPLE* spl)
{
    static bool installed = (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr), true);
    (void)installed;
    static float out[4096 * 2];
    // A loop inside the sample as well as over all of it, and frequencies
    // from a crawl to far above the sample's own.
    if (spl->len > 2) {
        spl->loop_start = spl->len / 3;
        spl->loop_end = spl->len / 2 + 1;
    }
    play_sample(spl, 255, 0, 1000, 0);
    play_sample(spl, 200, 255, 7919, 1);
    play_sample(spl, 100, 128, 3, 1);
    a4_mix(out, 4096, 44100);
    adjust_sample(spl, 255, 128, 250000, 1);
    a4_mix(out, 1000, 8000);
    destroy_sample(spl);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    if (SAMPLE* wav = a4_load_wav_memory(bytes))
        play_through_mixer(wav);
    if (SAMPLE* voc = a4_load_voc_memory(bytes))
        play_through_mixer(voc);
    return 0;
}
