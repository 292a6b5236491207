// The WAV and VOC readers on good and malformed data.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "sound/a4_sound.h"
#include "sound/a4_sound_reader.h"
#include "tests/support/riff_builder.h"
#include "tests/support/sample_ptr.h"

namespace {

// Takes ownership of the loaded sample; a refused file gives an empty pointer, which the tests
// check as false.
sample_ptr wav(const std::vector<uint8_t>& bytes)
{
    return sample_ptr(a4_load_wav_memory(bytes));
}

sample_ptr voc(const std::vector<uint8_t>& bytes)
{
    return sample_ptr(a4_load_voc_memory(bytes));
}

// Here n counts bytes, not frames, and must not exceed the sample's data: 3 stereo frames of 8
// bits are 6 bytes.
std::vector<uint8_t> bytes_of(const SAMPLE* s, size_t n)
{
    const auto* p = static_cast<const uint8_t*>(s->data);
    return std::vector<uint8_t>(p, p + n);
}

TEST(WavTest, SixteenBitWordsBecomeUnsignedHostOrder)
{
    // WAV words are signed and little-endian. Flipping the top bit makes them unsigned around
    // 0x8000: bytes 00 80 are 0x8000 and become 0, bytes FF 7F are 0x7FFF and become 0xFFFF.
    auto s = wav(wav_file({wav_fmt(1, 1, 44100, 16), wav_chunk("data", {0x00, 0x80, 0xFF, 0x7F})}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->bits, 16);
    EXPECT_EQ(s->stereo, 0);
    EXPECT_EQ(s->freq, 44100);
    EXPECT_EQ(s->len, 2u);
    EXPECT_EQ(s->priority, 128);
    EXPECT_EQ(s->loop_start, 0u);
    EXPECT_EQ(s->loop_end, 2u);
    const auto* w = static_cast<const uint16_t*>(s->data);
    EXPECT_EQ(w[0], 0x0000);  // -32768
    EXPECT_EQ(w[1], 0xFFFF);  // +32767
}

TEST(WavTest, EightBitStereoIsReadAsItIs)
{
    // Eight-bit WAV data is unsigned already, so the bytes stay as they are. Six bytes at two per
    // frame give 3 frames.
    auto s = wav(wav_file({wav_fmt(1, 2, 11025, 8), wav_chunk("data", {1, 2, 3, 4, 5, 6})}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->bits, 8);
    // The stereo flag is -1, not 1, so code should test it against zero.
    EXPECT_EQ(s->stereo, -1);
    EXPECT_EQ(s->freq, 11025);
    EXPECT_EQ(s->len, 3u);
    EXPECT_EQ(bytes_of(s.get(), 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(WavTest, SixteenBitStereoFrames)
{
    // Eight bytes at four per frame are 2 frames. Left and right stay interleaved and each word is
    // flipped by itself: 34 12 is 0x1234 and becomes 0x9234.
    auto s = wav(wav_file({wav_fmt(1, 2, 22050, 16), wav_chunk("data", {0, 0, 0xFF, 0xFF, 0x34, 0x12, 0, 0x80})}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->len, 2u);
    const auto* w = static_cast<const uint16_t*>(s->data);
    EXPECT_EQ(w[0], 0x8000);
    EXPECT_EQ(w[1], 0x7FFF);
    EXPECT_EQ(w[2], 0x9234);
    EXPECT_EQ(w[3], 0x0000);
}

TEST(WavTest, OtherChunksAreSkipped)
{
    // Unknown chunks stand both before fmt and between fmt and data, so the reader has to search
    // for each by name instead of relying on fixed offsets.
    auto s = wav(wav_file({wav_chunk("JUNK", {9, 9}), wav_fmt(1, 1, 8000, 8),
                           wav_chunk("LIST", {'I', 'N', 'F', 'O', 0, 0}), wav_chunk("data", {10, 20})}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->freq, 8000);
    EXPECT_EQ(bytes_of(s.get(), 2), (std::vector<uint8_t>{10, 20}));
}

TEST(WavTest, LongFmtChunkIsSkippedToItsEnd)
{
    // The fmt chunk claims 18 bytes although its fields take 16. The reader must go on from the
    // claimed end, or it would take the two extra bytes for the start of the next chunk's name.
    auto s = wav(wav_file({wav_fmt(1, 1, 8000, 16, 18), wav_chunk("data", {0, 0})}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->len, 1u);
    EXPECT_EQ(static_cast<const uint16_t*>(s->data)[0], 0x8000);
}

TEST(WavTest, DataBeforeFmtUsesTheDefaults)
{
    // There is no fmt chunk at all, so the sound is taken as 8-bit mono at 22050 Hz.
    auto s = wav(wav_file({wav_chunk("data", {200, 100, 50})}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->bits, 8);
    EXPECT_EQ(s->stereo, 0);
    EXPECT_EQ(s->freq, 22050);
    EXPECT_EQ(s->len, 3u);
}

TEST(WavTest, FirstDataChunkIsTheSound)
{
    // Were the chunks joined, the length would be 6; were the last one used, it would be 4.
    auto s = wav(wav_file({wav_fmt(1, 1, 8000, 8), wav_chunk("data", {1, 2}), wav_chunk("data", {3, 4, 5, 6})}));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->len, 2u);
    EXPECT_EQ(bytes_of(s.get(), 2), (std::vector<uint8_t>{1, 2}));
}

// A named input that must be refused; the name is printed when a case fails. The VOC table uses
// the same type.
struct bad_wav {
    const char* name;
    std::vector<uint8_t> bytes;
};

TEST(WavTest, MalformedFilesGiveNone)
{
    const auto good_fmt = wav_fmt(1, 1, 8000, 16);
    const auto good_data = wav_chunk("data", {0, 0, 1, 1});
    std::vector<uint8_t> truncated = wav_file({good_fmt, good_data});
    // One byte short: the data chunk still claims 4 bytes but only 3 are left.
    truncated.resize(truncated.size() - 1);
    // The claimed length has to be compared with the bytes left, not added to a 32-bit offset: 44
    // + 0xFFFFFFF0 would wrap to 28.
    byte_builder huge;  // claims 4 GiB of data that are not there
    huge.raw("data").u32(0xFFFFFFF0u).data({1, 2, 3, 4});
    // An odd length is followed by a pad byte, and 0xFFFFFFFF + 1 wraps to 0 in 32 bits. Good data
    // follows this chunk, so a wrong skip might still find a sound.
    byte_builder huge_skip;
    huge_skip.raw("LIST").u32(0xFFFFFFFFu).data({1, 2});
    std::vector<uint8_t> not_riff = wav_file({good_fmt, good_data});
    // The RIFF tag is at byte 0 and the WAVE tag at byte 8, after the 32-bit size. Each is spoiled
    // alone, so both need their own check.
    not_riff[0] = 'X';
    std::vector<uint8_t> not_wave = wav_file({good_fmt, good_data});
    not_wave[8] = 'X';

    const bad_wav cases[] = {
        {"24-bit data", wav_file({wav_fmt(1, 1, 8000, 24), good_data})},
        {"float format", wav_file({wav_fmt(3, 1, 8000, 16), good_data})},
        {"three channels", wav_file({wav_fmt(1, 3, 8000, 16), good_data})},
        {"no channels", wav_file({wav_fmt(1, 0, 8000, 16), good_data})},
        {"rate 0", wav_file({wav_fmt(1, 1, 0, 16), good_data})},
        {"rate above 2^31", wav_file({wav_fmt(1, 1, 0x80000000u, 16), good_data})},
        {"fmt shorter than its fields", wav_file({wav_fmt(1, 1, 8000, 16, 14), good_data})},
        {"no data chunk", wav_file({good_fmt})},
        {"truncated data", truncated},
        {"length far beyond the file", wav_file({good_fmt, huge.bytes})},
        {"skip far beyond the file", wav_file({good_fmt, huge_skip.bytes, good_data})},
        {"not RIFF", not_riff},
        {"not WAVE", not_wave},
        {"empty", {}},
        {"header only", {'R', 'I', 'F', 'F'}},
    };
    for (const bad_wav& c : cases)
        EXPECT_FALSE(wav(c.bytes)) << c.name;
}

TEST(VocTest, TypeOneBlockIsEightBitMono)
{
    byte_builder b = voc_header();
    // The block length takes three bytes, low first, and counts the time constant and the codec
    // byte as well as the 5 samples. The rate is 1000000 / (256 - 166) = 11111. The final 0 lies
    // within the length, so it is a sample and not the end marker.
    b.u8(1).u16(2 + 5).u8(0).u8(166).u8(0).data({128, 130, 140, 120, 0});
    auto s = voc(b.bytes);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->bits, 8);
    EXPECT_EQ(s->stereo, 0);
    EXPECT_EQ(s->freq, 11111);
    EXPECT_EQ(s->len, 5u);
    EXPECT_EQ(bytes_of(s.get(), 5), (std::vector<uint8_t>{128, 130, 140, 120, 0}));
}

TEST(VocTest, TypeNineSixteenBitFlipsTheSign)
{
    // The check word is the inverted version plus 0x1234, in 16 bits: for 0x0114 that is 0xFEEB +
    // 0x1234 = 0x111F.
    byte_builder b = voc_header(0x0114, 0x111F);
    // The type 9 header is 12 bytes: a 32-bit rate written as two words, bits, channels, and six
    // more bytes. The other 4 bytes are two signed words, flipped as in a WAV.
    b.u8(9).u16(12 + 4).u8(0).u16(22050).u16(0).u8(16).u8(1).data({0, 0, 0, 0, 0, 0});
    b.data({0x00, 0x80, 0xFF, 0x7F});
    auto s = voc(b.bytes);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->bits, 16);
    EXPECT_EQ(s->freq, 22050);
    EXPECT_EQ(s->len, 2u);
    const auto* w = static_cast<const uint16_t*>(s->data);
    EXPECT_EQ(w[0], 0x0000);
    EXPECT_EQ(w[1], 0xFFFF);
}

TEST(VocTest, TypeNineEightBit)
{
    byte_builder b = voc_header();
    b.u8(9).u16(12 + 3).u8(0).u16(8000).u16(0).u8(8).u8(1).data({0, 0, 0, 0, 0, 0}).data({5, 6, 7});
    auto s = voc(b.bytes);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->len, 3u);
    EXPECT_EQ(s->freq, 8000);
    EXPECT_EQ(bytes_of(s.get(), 3), (std::vector<uint8_t>{5, 6, 7}));
}

TEST(VocTest, MalformedFilesGiveNone)
{
    // Always writes 4 bytes of sound, whatever length is claimed. So 12 + 4 is truthful and leaves
    // the tested field as the fault, 10 cannot hold the header, and 12 + 40 runs past the end.
    auto type9 = [](unsigned len, unsigned rate, unsigned bits, unsigned channels) {
        byte_builder b = voc_header();
        b.u8(9).u16(len).u8(0).u16(rate).u16(0).u8(bits).u8(channels).data({0, 0, 0, 0, 0, 0});
        b.data({1, 2, 3, 4});
        return b.bytes;
    };
    byte_builder bad_magic;
    // Differs from the real signature in one letter, and a well-formed block follows, so only the
    // signature check can refuse it.
    bad_magic.raw("Creative Voice Fil!").u8(0x1A).u16(0x1A).u16(0x010A).u16(0x1129).u8(1).u16(3).u8(0).u8(166)
        .u8(0).u8(1);
    byte_builder bad_version = voc_header(0x0200, 0x1129);
    bad_version.u8(1).u16(3).u8(0).u8(166).u8(0).u8(1);
    byte_builder bad_check = voc_header(0x010A, 0x1234);
    bad_check.u8(1).u16(3).u8(0).u8(166).u8(0).u8(1);
    byte_builder type2 = voc_header();
    type2.u8(2).u16(3).u8(0).u8(1).u8(2).u8(3);
    byte_builder short1 = voc_header();
    // A length of 1 cannot cover the two header bytes; an unsigned 1 - 2 would wrap to a huge
    // sample count.
    short1.u8(1).u16(1).u8(0).u8(166);
    byte_builder truncated1 = voc_header();
    truncated1.u8(1).u16(2 + 100).u8(0).u8(166).u8(0).data({1, 2, 3});
    byte_builder huge1 = voc_header();
    // The three length bytes make 0xFFFFFF, one less than 16 MiB, with only 3 samples present.
    huge1.u8(1).u16(0xFFFF).u8(0xFF).u8(166).u8(0).data({1, 2, 3});

    const bad_wav cases[] = {
        {"wrong magic", bad_magic.bytes},
        {"unknown version", bad_version.bytes},
        {"wrong check word", bad_check.bytes},
        {"block type 2", type2.bytes},
        {"type 1 shorter than its header", short1.bytes},
        {"type 1 truncated", truncated1.bytes},
        {"type 1 claims 16 MiB", huge1.bytes},
        {"type 9 bits 0", type9(12 + 4, 8000, 0, 1)},
        {"type 9 bits 12", type9(12 + 4, 8000, 12, 1)},
        {"type 9 stereo", type9(12 + 4, 8000, 16, 2)},
        {"type 9 rate 0", type9(12 + 4, 0, 16, 1)},
        {"type 9 shorter than its header", type9(10, 8000, 16, 1)},
        {"type 9 truncated", type9(12 + 40, 8000, 16, 1)},
        {"empty", {}},
    };
    for (const bad_wav& c : cases)
        EXPECT_FALSE(voc(c.bytes)) << c.name;
}

TEST(VocTest, TimeConstant255StaysPlayable)
{
    byte_builder b = voc_header();
    // 255 is the largest time constant and gives the smallest divisor, 256 - 255 = 1, hence a rate
    // of 1000000.
    b.u8(1).u16(2 + 2).u8(0).u8(255).u8(0).data({1, 2});
    auto s = voc(b.bytes);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->freq, 1000000);
}

TEST(SampleTest, CreateSampleSizesAndDefaults)
{
    // The bytes are frames times channels times bytes per word: 10 stereo frames of 16 bits take
    // 10 * 2 * 2 = 40. A length of 0 still expects one readable byte, so even an empty sample has
    // data behind its pointer.
    struct {
        int bits, stereo, len;
        size_t bytes;
    } cases[] = {{8, 0, 10, 10}, {8, 1, 10, 20}, {16, 0, 10, 20}, {16, 1, 10, 40}, {16, 1, 0, 1}};
    for (const auto& c : cases) {
        sample_ptr s(create_sample(c.bits, c.stereo, 22050, c.len));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->len, uint32_t(c.len));
        EXPECT_EQ(s->loop_end, uint32_t(c.len));
        EXPECT_EQ(s->priority, 128);
        EXPECT_EQ(s->param, 0u);
        const auto* p = static_cast<const uint8_t*>(s->data);
        for (size_t i = 0; i < c.bytes; ++i)  // zero-filled, and (under ASan) this large
            ASSERT_EQ(p[i], 0);
    }
    // A negative length must be refused before it is turned into an unsigned size.
    EXPECT_EQ(create_sample(16, 0, 22050, -1), nullptr);
}

}  // namespace
