/*
 * Checks the LZSS encoder and decoder against fixed byte sequences, round trips and a cut stream,
 * all in memory. The pack helper feeds a fresh encoder whose sink appends to a vector, and unpack
 * drains a fresh decoder until it returns 0. Both take a piece size, so tests can move the call
 * boundaries while the data stays the same.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "a4/a4_lzss.h"
#include "tests/support/files.h"

namespace {

// A piece of 0 passes the whole input in one call. The last call carries no data, only the finish
// flag, which flushes what the encoder still holds.
bytes_t pack(const bytes_t& in, size_t piece)
{
    bytes_t out;
    a4_lzss_sink sink{&out, [](void* ctx, const unsigned char* b, int n) {
                          auto* o = static_cast<bytes_t*>(ctx);
                          o->insert(o->end(), b, b + n);
                          return true;
                      }};
    auto enc = std::make_unique<a4_lzss_pack>();
    if (piece == 0) piece = in.size() ? in.size() : 1;
    size_t pos = 0;
    while (pos < in.size()) {
        size_t n = std::min(piece, in.size() - pos);
        a4_lzss_write(enc.get(), sink, in.data() + pos, static_cast<int>(n), false);
        pos += n;
    }
    a4_lzss_write(enc.get(), sink, nullptr, 0, true);
    return out;
}

struct mem_src {
    const bytes_t* b;
    size_t pos = 0;
};

// The buffer does not grow, so the packed data must decode to at most want + 64 bytes.
bytes_t unpack(const bytes_t& packed, size_t want, int piece)
{
    mem_src m{&packed};
    auto get = [](void* ctx) -> int {
        auto* s = static_cast<mem_src*>(ctx);
        return s->pos < s->b->size() ? (*s->b)[s->pos++] : -1;
    };
    a4_lzss_source src{&m, get, get};
    auto dec = std::make_unique<a4_lzss_unpack>();
    bytes_t out(want + 64);
    size_t got = 0;
    for (;;) {
        int n = a4_lzss_read(dec.get(), src, out.data() + got, piece);
        got += n;
        if (n == 0) break;
    }
    out.resize(got);
    return out;
}

bytes_t text(const char* s)
{
    return bytes_t(s, s + std::strlen(s));
}

}  // namespace

// Flag bits are used lowest first, 1 for a literal: 0x07 announces three. The 40 'A' bytes are one
// literal and references of 18, 18 and 3 bytes.
TEST(Lzss, KnownEncodings)
{
    struct {
        bytes_t in, out;
    } cases[] = {
        {text("abc"), {0x07, 0x61, 0x62, 0x63}},
        {bytes_t(40, 'A'), {0x01, 0x41, 0xEE, 0xFF, 0x00, 0x0F, 0x04, 0x00}},
        {bytes_t(40, 0), {0x00, 0xDC, 0xFF, 0xFF, 0xFF, 0x11, 0x01}},
        {text("abcabcabcabc"), {0x07, 0x61, 0x62, 0x63, 0xEE, 0xF6}},
        {bytes_t{}, bytes_t{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pack(c.in, 0), c.out);
        EXPECT_EQ(unpack(c.out, c.in.size(), 4096), c.in);
    }
}

TEST(Lzss, OutputDoesNotDependOnHowInputWasSplit)
{
    std::mt19937 rng(1234);
    bytes_t in;
    // Mixed content: runs, repeats at several distances, and noise.
    while (in.size() < 20000) {
        int kind = rng() % 3;
        if (kind == 0) in.insert(in.end(), rng() % 40 + 1, static_cast<uint8_t>(rng()));
        if (kind == 1 && in.size() > 100) {
            // The copy starts 1 to 90 bytes back and may overlap its own output: from three bytes
            // back, it repeats those three ten times.
            size_t from = in.size() - 1 - rng() % 90;
            for (int i = 0; i < 30; ++i) in.push_back(in[from + i % 60 % (in.size() - from)]);
        }
        if (kind == 2)
            for (int i = 0; i < 20; ++i) in.push_back(static_cast<uint8_t>(rng() % 7 + 'a'));
    }
    bytes_t whole = pack(in, 0);
    EXPECT_LT(whole.size(), in.size());
    for (size_t piece : {1u, 7u, 4095u, 4096u}) EXPECT_EQ(pack(in, piece), whole) << piece;
    for (int piece : {1, 17, 4096}) EXPECT_EQ(unpack(whole, in.size(), piece), in) << piece;
}

TEST(Lzss, RandomRoundTrips)
{
    std::mt19937 rng(99);
    for (int round = 0; round < 60; ++round) {
        // Lengths start at 0, and an alphabet of 1 gives all zeros.
        bytes_t in(rng() % 9000);
        int alphabet = 1 + rng() % 6;
        for (auto& b : in) b = static_cast<uint8_t>(rng() % alphabet);
        EXPECT_EQ(unpack(pack(in, 1 + rng() % 5000), in.size(), 4096), in) << round;
    }
}

// Input that runs out must end decoding without invented bytes.
TEST(Lzss, TruncatedStreamStopsEarly)
{
    bytes_t packed = pack(bytes_t(5000, 'q'), 0);
    packed.resize(packed.size() / 2);
    bytes_t out = unpack(packed, 5000, 4096);
    EXPECT_LT(out.size(), 5000u);
    for (auto b : out) EXPECT_EQ(b, 'q');
}
