// Sample records: creation with the interface's defaults and destruction,
// which first takes the sample away from every voice.
#include <cstdlib>

#include "sound/a4_sample_alloc.h"
#include "sound/a4_sound.h"

size_t a4_sample_bytes(int bits, int stereo, uint32_t len)
{
    // size_t: 2^32 frames of 16-bit stereo data do not fit 32 bits.
    const size_t bytes = static_cast<size_t>(len) * (stereo ? 2 : 1) * (bits == 8 ? 1 : 2);
    return bytes > 0 ? bytes : 1;
}

SAMPLE* a4_sample_adopt(int bits, int stereo, int freq, uint32_t len, void* data)
{
    SAMPLE* spl = static_cast<SAMPLE*>(std::calloc(1, sizeof(SAMPLE)));
    if (!spl)
        return nullptr;
    spl->bits = bits;
    spl->stereo = stereo;
    spl->freq = freq;
    spl->priority = 128;
    spl->len = len;
    spl->loop_start = 0;
    spl->loop_end = len;
    spl->param = 0;
    spl->data = data;
    return spl;
}

SAMPLE* create_sample(int bits, int stereo, int freq, int len)
{
    if (len < 0)
        return nullptr;
    void* data = std::calloc(1, a4_sample_bytes(bits, stereo, static_cast<uint32_t>(len)));
    if (!data)
        return nullptr;
    SAMPLE* spl = a4_sample_adopt(bits, stereo, freq, static_cast<uint32_t>(len), data);
    if (!spl)
        std::free(data);
    return spl;
}

void destroy_sample(SAMPLE* spl)
{
    if (!spl)
        return;
    // The mixer must not read the data once it is freed.
    stop_sample(spl);
    std::free(spl->data);
    std::free(spl);
}
