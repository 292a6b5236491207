// RIFF WAVE reader: uncompressed PCM, 8 or 16 bits, mono or stereo.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "sound/a4_sample_alloc.h"
#include "sound/a4_sound_reader.h"

namespace {

bool read_id(a4_sound_reader& r, char (&id)[4])
{
    return a4_reader_get(r, id, 4);
}

bool is_id(const char (&id)[4], const char* want)
{
    return std::memcmp(id, want, 4) == 0;
}

struct wav_format {
    int bits = 8;
    int channels = 1;
    int freq = 22050;
};

// The "fmt " chunk; false for anything but 8- or 16-bit PCM in one or two
// channels at a usable rate.
bool read_fmt(a4_sound_reader& r, uint32_t len, wav_format& fmt)
{
    // A shorter chunk would leave the reader inside its own fields.
    if (len < 16)
        return false;
    uint16_t tag, channels, bits;
    uint32_t rate;
    if (!a4_reader_u16(r, tag) || tag != 1)
        return false;
    if (!a4_reader_u16(r, channels) || (channels != 1 && channels != 2))
        return false;
    // A rate of 0 would never play; above INT_MAX it turns negative.
    if (!a4_reader_u32(r, rate) || rate == 0 || rate > INT_MAX)
        return false;
    if (!a4_reader_skip(r, 6))  // byte rate, block align
        return false;
    if (!a4_reader_u16(r, bits) || (bits != 8 && bits != 16))
        return false;
    if (!a4_reader_skip(r, len - 16))
        return false;
    fmt.bits = bits;
    fmt.channels = channels;
    fmt.freq = static_cast<int>(rate);
    return true;
}

SAMPLE* read_data(a4_sound_reader& r, uint32_t len, const wav_format& fmt)
{
    const uint64_t n = len;
    uint64_t frames;
    if (fmt.channels == 1)
        frames = fmt.bits == 8 ? n : n / 2;
    else
        frames = fmt.bits == 8 ? (n + 1) / 2 : (n + 1) / 4;
    const int stereo = fmt.channels == 2 ? -1 : 0;
    const uint32_t len_frames = static_cast<uint32_t>(frames);
    const size_t block = a4_sample_bytes(fmt.bits, stereo, len_frames);

    void* data;
    if (fmt.bits == 8) {
        data = a4_reader_read_block(r, n, block);
    } else {
        const uint64_t words = frames * static_cast<uint64_t>(fmt.channels);
        data = a4_reader_read_block(r, words * 2, block);
        if (data) {
            // Little-endian signed words to host-order unsigned ones.
            auto* bytes = static_cast<uint8_t*>(data);
            auto* out = static_cast<uint16_t*>(data);
            for (uint64_t i = 0; i < words; ++i)
                out[i] = static_cast<uint16_t>((bytes[2 * i] | (bytes[2 * i + 1] << 8)) ^ 0x8000);
        }
    }
    if (!data)
        return nullptr;
    SAMPLE* spl = a4_sample_adopt(fmt.bits, stereo, fmt.freq, len_frames, data);
    if (!spl)
        std::free(data);
    return spl;
}

}  // namespace

SAMPLE* a4_read_wav(a4_sound_reader& r)
{
    char id[4];
    uint32_t riff_size;
    if (!read_id(r, id) || !is_id(id, "RIFF") || !a4_reader_u32(r, riff_size))
        return nullptr;
    if (!read_id(r, id) || !is_id(id, "WAVE"))
        return nullptr;

    wav_format fmt;
    for (;;) {
        uint32_t len;
        if (!read_id(r, id) || !a4_reader_u32(r, len))
            return nullptr;
        if (is_id(id, "fmt ")) {
            if (!read_fmt(r, len, fmt))
                return nullptr;
        } else if (is_id(id, "data")) {
            // The first data chunk is the sound; reading on could only
            // replace (and lose) it, and a 16-bit chunk of odd length leaves
            // the reader off the next chunk's start.
            return read_data(r, len, fmt);
        } else if (!a4_reader_skip(r, len)) {
            return nullptr;
        }
    }
}

SAMPLE* a4_load_wav_memory(std::span<const uint8_t> bytes)
{
    a4_memory_cursor cursor{bytes};
    a4_sound_reader r = a4_memory_reader(cursor);
    return a4_read_wav(r);
}
