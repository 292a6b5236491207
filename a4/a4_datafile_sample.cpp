// Sample and MIDI objects of datafiles.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "a4/a4_datafile.h"
#include "a4/a4_errno.h"
#include "a4/a4_packfile.h"
#include "sound/a4_sound.h"

// A negative bit count marks stereo. The length counts samples per channel, so 1000 in 16-bit
// stereo take 1000 * 2 * 2 = 4000 bytes; the product is 64-bit because a large length would
// overflow an int.
SAMPLE* load_sample_object(PACKFILE* f)
{
    int bits = static_cast<int16_t>(pack_mgetw(f));
    int stereo = bits < 0;
    if (stereo) bits = -bits;
    int freq = pack_mgetw(f);
    int32_t len = pack_mgetl(f);
    // Only 8 and 16 bits have a layout; a rate of 0 would never advance.
    if (len < 0 || (bits != 8 && bits != 16) || freq <= 0) {
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    int64_t bytes = static_cast<int64_t>(len) * (stereo ? 2 : 1) * (bits / 8);
    int64_t left = a4_pack_remaining(f);
    if (left >= 0 && bytes > left) {
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    // Read before the sample is created, so a short stream leaves no sample to destroy.
    unsigned char* data = a4_dat_read_block(f, bytes);
    if (!data) {
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    SAMPLE* s = create_sample(bits, stereo, freq, len);
    if (!s) {
        std::free(data);
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    s->priority = 128;
    s->loop_start = 0;
    s->loop_end = static_cast<uint32_t>(len);
    s->param = 0;
    if (bits == 8) {
        std::memcpy(s->data, data, static_cast<size_t>(bytes));
    } else {
        // Values are stored low byte first: 0x34, 0x12 gives 0x1234 whatever the host's byte
        // order. The loop covers both channels.
        auto* out = static_cast<uint16_t*>(s->data);
        for (int64_t i = 0; i < bytes / 2; ++i)
            out[i] = static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    std::free(data);
    return s;
}

// The object stays as the raw stored bytes; a negative size gives an empty block.
void* load_midi_object(PACKFILE* f, int size)
{
    return a4_dat_read_block(f, size < 0 ? 0 : size);
}
