// The file entry points: packfiles underneath and the reader chosen by the
// name's extension.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "a4/a4_packfile.h"
#include "a4/a4_sample_file.h"
#include "tests/support/files.h"
#include "tests/support/riff_builder.h"
#include "tests/support/scratch.h"

namespace {

// The file's path below the scratch folder, with the given bytes.
std::string write_sample_file(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = scratch_path("sample_files/" + name);
    write_bytes(path, bytes);
    return path;
}

// Four data bytes in 16-bit mono are two samples, little-endian 0x8000 and 0x7FFF, the lowest and
// highest signed values.
std::vector<uint8_t> small_wav()
{
    return wav_file({wav_fmt(1, 1, 16000, 16), wav_chunk("data", {0x00, 0x80, 0xFF, 0x7F})});
}

// One sound block of type 1. Its 24-bit length, written as u16 and u8, counts the rate and codec
// bytes plus 3 samples; rate byte 156 means 1000000 / (256 - 156) = 10000 Hz.
std::vector<uint8_t> small_voc()
{
    byte_builder b = voc_header();
    b.u8(1).u16(2 + 3).u8(0).u8(156).u8(0).data({1, 2, 3});
    return b.bytes;
}

// The match ignores case and looks at the name alone: the same WAV bytes load as a.wav and are
// refused as h.voc.
TEST(SampleFileTest, ExtensionChoosesTheReader)
{
    const auto wav = small_wav();
    const auto voc = small_voc();
    struct {
        std::string name;
        const std::vector<uint8_t>* bytes;
        int expect_len;  // -1: none
    } cases[] = {
        {"a.wav", &wav, 2},
        {"b.WAV", &wav, 2},
        {"c.voc", &voc, 3},
        {"d.VoC", &voc, 3},
        {"e.ogg", &wav, -1},  // Ogg files have their own loader
        {"dir.v/f", &wav, -1},  // the dot is in the folder: no extension
        {"g", &wav, -1},
        {"h.voc", &wav, -1},  // the extension decides, not the content
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_sample_file(c.name, *c.bytes);
        SAMPLE* s = load_sample(path.c_str());
        if (c.expect_len < 0) {
            EXPECT_EQ(s, nullptr);
        } else {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->len, uint32_t(c.expect_len));
        }
        // Reached with null for the refused names too.
        destroy_sample(s);
    }
    EXPECT_EQ(load_sample(scratch_path("sample_files/missing.wav").c_str()), nullptr);
    EXPECT_EQ(load_sample(nullptr), nullptr);
    EXPECT_EQ(load_wav(nullptr), nullptr);
}

// The reader leaves the packfile open for the caller to close. The sample is read after that
// close, so it must not depend on the packfile.
TEST(SampleFileTest, ReadersTakeAnOpenPackfile)
{
    const auto wav = small_wav();
    PACKFILE* f = a4_pack_fopen_memory(wav.data(), wav.size());
    ASSERT_NE(f, nullptr);
    SAMPLE* s = load_wav_pf(f);
    pack_fclose(f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->freq, 16000);
    // Samples are stored unsigned: the signed 0x7FFF has its top bit flipped and becomes 0xFFFF.
    EXPECT_EQ(static_cast<const uint16_t*>(s->data)[1], 0xFFFF);
    destroy_sample(s);

    const auto voc = small_voc();
    f = a4_pack_fopen_memory(voc.data(), voc.size());
    ASSERT_NE(f, nullptr);
    s = load_voc_pf(f);
    pack_fclose(f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->freq, 10000);
    destroy_sample(s);

    EXPECT_EQ(load_wav_pf(nullptr), nullptr);
}

}  // namespace

