// Ogg Vorbis loading from memory and from files, on streams made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/a4_sample_alloc.h"
#include "sound/logg_port.h"
#include "tests/sound/ogg_encoder.h"
#include "tests/support/files.h"
#include "tests/support/sample_ptr.h"
#include "tests/support/scratch.h"

namespace {

// Largest distance of a channel's words from silence (0x8000).
int peak(const SAMPLE* s, int channel)
{
    const int chans = s->stereo ? 2 : 1;
    const auto* w = static_cast<const uint16_t*>(s->data);
    int p = 0;
    for (uint32_t i = 0; i < s->len; ++i)
        p = std::max(p, std::abs(int(w[i * chans + channel]) - 0x8000));
    return p;
}

TEST(OggTest, MonoStreamFromMemory)
{
    const auto bytes = ogg_encode(1, 22050, 22050);
    sample_ptr s(logg_load_memory(bytes.data(), bytes.size()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->bits, 16);
    EXPECT_EQ(s->stereo, 0);
    EXPECT_EQ(s->freq, 22050);
    EXPECT_EQ(s->len, 22050u);
    EXPECT_EQ(s->loop_end, 22050u);
    EXPECT_EQ(s->priority, 128);
    // A half-scale sine, unsigned around 0x8000.
    EXPECT_NEAR(peak(s.get(), 0), 16384, 2500);
}

TEST(OggTest, TenSecondStereoStreamFromFileAndMemory)
{
    const auto bytes = ogg_encode(2, 44100, 441000);
    const std::string path = scratch_path("stereo10s.ogg");
    write_bytes(path, bytes);

    sample_ptr f(logg_load(path.c_str()));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->bits, 16);
    EXPECT_NE(f->stereo, 0);
    EXPECT_EQ(f->freq, 44100);
    EXPECT_EQ(f->len, 441000u);
    EXPECT_EQ(a4_sample_bytes(f->bits, f->stereo, f->len), 1764000u);
    // Left carries the sine, right the silence: the frames are interleaved.
    EXPECT_NEAR(peak(f.get(), 0), 16384, 2500);
    EXPECT_LT(peak(f.get(), 1), 200);

    sample_ptr m(logg_load_memory(bytes.data(), bytes.size()));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->len, f->len);
    EXPECT_EQ(std::memcmp(m->data, f->data, 1764000), 0);
    std::remove(path.c_str());
}

size_t open_fds()
{
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd"); it != std::filesystem::directory_iterator();
         ++it)
        ++n;
    return n;
}

TEST(OggTest, DataThatIsNotOggGivesNoneAndStaysTheCallers)
{
    std::vector<uint8_t> junk = {'s', 'l', 'h', '.', 1, 2, 3, 4, 5, 6, 7, 8};
    const auto copy = junk;
    EXPECT_EQ(logg_load_memory(junk.data(), junk.size()), nullptr);
    EXPECT_EQ(junk, copy);
    EXPECT_EQ(logg_load_memory(nullptr, 10), nullptr);
    EXPECT_EQ(logg_load_memory(junk.data(), 0), nullptr);

    const std::string path = scratch_path("not_ogg.ogg");
    write_bytes(path, junk);
    const size_t before = open_fds();
    EXPECT_EQ(logg_load(path.c_str()), nullptr);
    EXPECT_EQ(open_fds(), before);  // the file was closed
    std::remove(path.c_str());
    EXPECT_EQ(logg_load(scratch_path("no_such_file.ogg").c_str()), nullptr);
    EXPECT_EQ(logg_load(nullptr), nullptr);
}

TEST(OggTest, ClaimedLengthDoesNotDecideTheAllocation)
{
    // Several audio pages, so that only the last one's granule changes.
    const auto honest = ogg_encode(1, 22050, 100000);
    // Claims 2^31 - 1 frames (4 GiB) for 100000 frames of sound: the sample
    // holds what the stream really decodes to. (The decoder keeps the last
    // packet whole once the end's granule no longer trims it.)
    auto liar = honest;
    ogg_set_last_granule(liar, 0x7FFFFFFF);
    sample_ptr s(logg_load_memory(liar.data(), liar.size()));
    ASSERT_TRUE(s);
    EXPECT_GE(s->len, 100000u);
    EXPECT_LE(s->len, 100000u + 2048u);
    EXPECT_EQ(s->loop_end, s->len);

    // Beyond a 32-bit int the length is refused outright.
    auto beyond = honest;
    ogg_set_last_granule(beyond, int64_t(1) << 31);
    EXPECT_EQ(logg_load_memory(beyond.data(), beyond.size()), nullptr);
}

TEST(OggTest, TruncatedStreamKeepsOnlyDecodedFrames)
{
    auto bytes = ogg_encode(1, 22050, 220500);
    bytes.resize(10000);  // inside the fourth of five pages
    sample_ptr s(logg_load_memory(bytes.data(), bytes.size()));
    ASSERT_TRUE(s);
    EXPECT_GT(s->len, 0u);
    EXPECT_LT(s->len, 220500u);
    // No zero-byte tail: a zero word is full-scale negative, never part of a
    // half-scale sine.
    const auto* w = static_cast<const uint16_t*>(s->data);
    for (uint32_t i = 0; i < s->len; ++i)
        ASSERT_NE(w[i], 0) << "frame " << i;
}

TEST(OggTest, MoreThanTwoChannelsAreRefused)
{
    const auto bytes = ogg_encode(3, 22050, 4000);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(logg_load_memory(bytes.data(), bytes.size()), nullptr);
}

TEST(OggTest, ChainedStreamsDecodeThroughWhileTheLayoutHolds)
{
    // The first link spans several pages: the decoder does not find the
    // audio of a first link that fits one page.
    const auto a = ogg_encode(1, 22050, 100000, 1);
    const auto b = ogg_encode(1, 22050, 30000, 2);
    const auto c = ogg_encode(2, 22050, 30000, 3);

    std::vector<uint8_t> same = a;
    same.insert(same.end(), b.begin(), b.end());
    sample_ptr s(logg_load_memory(same.data(), same.size()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->len, 130000u);
    EXPECT_EQ(s->stereo, 0);

    // A stereo link after a mono one would be read as twice as many mono
    // frames; decoding stops where the layout changes.
    std::vector<uint8_t> mixed = a;
    mixed.insert(mixed.end(), c.begin(), c.end());
    sample_ptr t(logg_load_memory(mixed.data(), mixed.size()));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->stereo, 0);
    EXPECT_EQ(t->len, 100000u);
}

TEST(OggTest, MemorySourceCallbacks)
{
    const uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    logg_memory_source src{data, sizeof data, 0};
    uint8_t buf[100] = {};

    EXPECT_EQ(logg_mem_seek(&src, 5, SEEK_SET), 0);
    EXPECT_EQ(logg_mem_tell(&src), 5);
    EXPECT_EQ(logg_mem_seek(&src, -2, SEEK_CUR), 0);
    EXPECT_EQ(logg_mem_tell(&src), 3);
    EXPECT_EQ(logg_mem_read(buf, 1, 100, &src), 7u);
    EXPECT_EQ(buf[0], 3);
    EXPECT_EQ(buf[6], 9);
    EXPECT_EQ(logg_mem_read(buf, 1, 1, &src), 0u);  // at the end
    EXPECT_EQ(logg_mem_seek(&src, 0, SEEK_END), 0);
    EXPECT_EQ(logg_mem_tell(&src), 10);
    EXPECT_EQ(logg_mem_seek(&src, -4, SEEK_END), 0);
    EXPECT_EQ(logg_mem_tell(&src), 6);

    // Targets before the start are refused and leave the position alone.
    EXPECT_EQ(logg_mem_seek(&src, -1, SEEK_SET), -1);
    EXPECT_EQ(logg_mem_seek(&src, -7, SEEK_CUR), -1);
    EXPECT_EQ(logg_mem_seek(&src, 0, 42), -1);
    EXPECT_EQ(logg_mem_tell(&src), 6);

    // size x count that does not fit 64 bits is no more than what is left.
    EXPECT_EQ(logg_mem_read(buf, size_t(1) << 40, size_t(1) << 40, &src), 4u);

    // As with a file, a target past the end is taken and reads nothing.
    EXPECT_EQ(logg_mem_seek(&src, 5, SEEK_CUR), 0);
    EXPECT_EQ(logg_mem_tell(&src), 15);
    EXPECT_EQ(logg_mem_read(buf, 1, 1, &src), 0u);
}

}  // namespace
