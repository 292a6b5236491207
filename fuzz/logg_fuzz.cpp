// Ogg Vorbis loading from memory on arbitrary bytes: the claimed length,
// rate and channel layout are the file's to choose.
#include <cstddef>
#include <cstdint>

#include "sound/a4_sound.h"
#include "sound/logg_port.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SAMPLE* spl = logg_load_memory(data, size);
    if (!spl)
        return 0;
    static bool installed = (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr), true);
    (void)installed;
    static float out[2048 * 2];
    play_sample(spl, 255, 128, 1000, 1);
    a4_mix(out, 2048, 44100);
    destroy_sample(spl);
    return 0;
}
