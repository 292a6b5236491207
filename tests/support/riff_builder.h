// Builds WAV and VOC files byte by byte for the reader tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Assembles audio file images in a growing byte vector, numbers low byte first. Each append method
// returns the builder, so a header is written as one chain. wav_fmt and wav_chunk return finished
// chunks for wav_file to join and wrap, while voc_header returns the builder itself, open for more
// bytes.
struct byte_builder {
    std::vector<uint8_t> bytes;

    byte_builder& raw(const std::string& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    byte_builder& u8(unsigned v)
    {
        bytes.push_back(uint8_t(v));
        return *this;
    }
    byte_builder& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
    byte_builder& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    byte_builder& data(std::initializer_list<uint8_t> d)
    {
        bytes.insert(bytes.end(), d.begin(), d.end());
        return *this;
    }
    byte_builder& append(const std::vector<uint8_t>& d)
    {
        bytes.insert(bytes.end(), d.begin(), d.end());
        return *this;
    }
};

// A "fmt " chunk of `len` bytes (16 normally) with the given fields.
inline std::vector<uint8_t> wav_fmt(unsigned tag, unsigned channels, uint32_t rate, unsigned bits,
                                    uint32_t len = 16)
{
    byte_builder b;
    // Two channels of 16 bits at 22050 give 88200 bytes a second and 4 bytes a frame. The fields
    // are written whole even when `len` is below 16.
    b.raw("fmt ").u32(len).u16(tag).u16(channels).u32(rate).u32(rate * channels * bits / 8)
        .u16(channels * bits / 8).u16(bits);
    for (uint32_t i = 16; i < len; ++i)
        b.u8(0);
    return b.bytes;
}

inline std::vector<uint8_t> wav_chunk(const std::string& id, std::initializer_list<uint8_t> d)
{
    byte_builder b;
    b.raw(id).u32(uint32_t(d.size())).data(d);
    return b.bytes;
}

// "RIFF", size, "WAVE" and the given chunks.
inline std::vector<uint8_t> wav_file(std::initializer_list<std::vector<uint8_t>> chunks)
{
    byte_builder body;
    for (const auto& c : chunks)
        body.append(c);
    byte_builder b;
    // The RIFF size counts the four bytes of "WAVE" besides the chunks.
    b.raw("RIFF").u32(uint32_t(body.bytes.size() + 4)).raw("WAVE").append(body.bytes);
    return b.bytes;
}

// The 26-byte VOC header.
inline byte_builder voc_header(unsigned version = 0x010A, unsigned check = 0x1129)
{
    byte_builder b;
    // The default check matches the default version: ~0x010A + 0x1234 = 0x1129 in 16 bits.
    b.raw("Creative Voice File").u8(0x1A).u16(0x1A).u16(version).u16(check);
    return b;
}
