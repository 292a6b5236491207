// Creative Voice File reader: one block of 8-bit PCM (type 1) or of 8- or
// 16-bit mono PCM (type 9).
#include <cstdlib>
#include <cstring>

#include "sound/a4_sample_alloc.h"
#include "sound/a4_sound_reader.h"

namespace {

// Builds the sample once a block header has been parsed, with r standing at the first data byte.
// The reader hands back a malloc block that this function owns until a4_sample_adopt accepts it.
SAMPLE* make_sample(a4_sound_reader& r, int bits, int freq, uint32_t frames)
{
    const size_t block = a4_sample_bytes(bits, 0, frames);
    const uint64_t bytes = static_cast<uint64_t>(frames) * (bits == 8 ? 1 : 2);
    void* data = a4_reader_read_block(r, bytes, block);
    if (!data)
        return nullptr;
    // File words are signed and little-endian, sample words unsigned, so flipping the top bit
    // moves silence from 0x0000 to 0x8000. Converting in place works because both bytes of word i
    // are read before out[i] overwrites them.
    if (bits == 16) {
        auto* in = static_cast<uint8_t*>(data);
        auto* out = static_cast<uint16_t*>(data);
        for (uint32_t i = 0; i < frames; ++i)
            out[i] = static_cast<uint16_t>((in[2 * i] | (in[2 * i + 1] << 8)) ^ 0x8000);
    }
    SAMPLE* spl = a4_sample_adopt(bits, 0, freq, frames, data);
    if (!spl)
        std::free(data);
    return spl;
}

}  // namespace

SAMPLE* a4_read_voc(a4_sound_reader& r)
{
    static constexpr char magic[] = "Creative Voice File";
    char header[22];
    // The name fills 19 of the 22 bytes. Its terminating NUL is left out of the comparison, and
    // the last three bytes are read but not compared.
    if (!a4_reader_get(r, header, sizeof header) || std::memcmp(header, magic, sizeof magic - 1) != 0)
        return nullptr;
    uint16_t version, check;
    if (!a4_reader_u16(r, version) || (version != 0x010A && version != 0x0114))
        return nullptr;
    if (!a4_reader_u16(r, check) || (check != 0x1129 && check != 0x111F))
        return nullptr;

    uint8_t type, len_high;
    uint16_t len_low;
    if (!a4_reader_u8(r, type) || !a4_reader_u16(r, len_low) || !a4_reader_u8(r, len_high))
        return nullptr;
    // The length has 24 bits: a low word of 0x0002 and a high byte of 0x01 give 65538.
    const uint32_t len = len_low | (static_cast<uint32_t>(len_high) << 16);

    if (type == 1) {
        uint8_t tc, codec;
        // The length counts the two header bytes; less cannot be a block.
        if (len < 2 || !a4_reader_u8(r, tc) || !a4_reader_u8(r, codec))
            return nullptr;
        // tc is at most 255, so the divisor stays within 1..256. A tc of 156 gives 10000 Hz.
        return make_sample(r, 8, 1000000 / (256 - tc), len - 2);
    }
    if (type == 9) {
        uint16_t rate, unused;
        uint8_t bits, channels;
        if (len < 12 || !a4_reader_u16(r, rate) || !a4_reader_u16(r, unused) || !a4_reader_u8(r, bits) ||
            !a4_reader_u8(r, channels) || !a4_reader_skip(r, 6))
            return nullptr;
        // Other sizes would divide by zero or misread the data; 0 Hz never plays.
        if ((bits != 8 && bits != 16) || channels != 1 || rate == 0)
            return nullptr;
        // With len at most 0xFFFFFF the product fits 32 bits. At 16 bits an odd last byte is
        // dropped: 101 data bytes make 50 frames.
        const uint32_t frames = (len - 12) * 8u / bits;
        return make_sample(r, bits, rate, frames);
    }
    return nullptr;
}

SAMPLE* a4_load_voc_memory(std::span<const uint8_t> bytes)
{
    a4_memory_cursor cursor{bytes};
    a4_sound_reader r = a4_memory_reader(cursor);
    return a4_read_voc(r);
}
