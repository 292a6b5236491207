// LZSS packing and unpacking throughput on picture-like data: runs of
// equal bytes, repeated rows and some noise, as artwork in datafiles is.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "a4/a4_lzss.h"

namespace {

// Generates repeatable test bytes, packs them in memory and times both directions separately. The
// packer pushes its output through a sink callback into a vector, and the unpacker pulls that
// vector back through a source callback. Unpacking packs its input once, ahead of the timed loop.
// Both rates count unpacked bytes, so they can be compared with each other.
std::vector<uint8_t> sample_data(size_t size)
{
    std::mt19937 rng(42);
    std::vector<uint8_t> d;
    d.reserve(size);
    const size_t row = 640;
    while (d.size() < size) {
        // Once a full row exists, about one pass in four repeats the previous 640 bytes, giving
        // the packer long matches. The other passes add a run of 1 to 24 bytes, in which about one
        // byte in eight is raised by one as noise.
        if (d.size() >= row && rng() % 4 == 0) {
            size_t from = d.size() - row;
            for (size_t i = 0; i < row && d.size() < size; ++i) d.push_back(d[from + i]);
        } else {
            size_t run = 1 + rng() % 24;
            uint8_t v = static_cast<uint8_t>(rng() % 16 == 0 ? rng() : rng() % 8);
            for (size_t i = 0; i < run && d.size() < size; ++i) d.push_back(static_cast<uint8_t>(v + (rng() % 8 == 0)));
        }
    }
    return d;
}

std::vector<uint8_t> pack_all(const std::vector<uint8_t>& in)
{
    std::vector<uint8_t> out;
    a4_lzss_sink sink{&out, [](void* ctx, const unsigned char* b, int n) {
                          auto* o = static_cast<std::vector<uint8_t>*>(ctx);
                          o->insert(o->end(), b, b + n);
                          return true;
                      }};
    // One packer serves the whole input, since its state has to carry over from chunk to chunk.
    auto enc = std::make_unique<a4_lzss_pack>();
    // Through a 4096-byte buffer, as packed files are written.
    for (size_t pos = 0; pos < in.size(); pos += 4096) {
        size_t n = std::min<size_t>(4096, in.size() - pos);
        a4_lzss_write(enc.get(), sink, in.data() + pos, static_cast<int>(n), false);
    }
    // The closing call brings no bytes, only the end flag; for empty input it is the only call
    // made.
    a4_lzss_write(enc.get(), sink, nullptr, 0, true);
    return out;
}

void BM_LzssPack(benchmark::State& state)
{
    auto data = sample_data(static_cast<size_t>(state.range(0)));
    size_t packed = 0;
    for (auto _ : state) {
        auto out = pack_all(data);
        packed = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    // Packed size over unpacked size, so a smaller figure means better packing.
    state.counters["ratio"] = static_cast<double>(packed) / static_cast<double>(data.size());
}
BENCHMARK(BM_LzssPack)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Read cursor over packed bytes it does not own; the vector behind it must outlive the cursor.
struct mem_src {
    const uint8_t* p;
    size_t n, pos;
};

void BM_LzssUnpack(benchmark::State& state)
{
    auto data = sample_data(static_cast<size_t>(state.range(0)));
    auto packed = pack_all(data);
    std::vector<uint8_t> out(data.size());
    for (auto _ : state) {
        mem_src m{packed.data(), packed.size(), 0};
        auto get = [](void* ctx) -> int {
            auto* s = static_cast<mem_src*>(ctx);
            // Returns the next byte as 0 to 255, or -1 once the input is used up, so the end
            // cannot be mistaken for data.
            return s->pos < s->n ? s->p[s->pos++] : -1;
        };
        a4_lzss_source src{&m, get, get};
        // Each pass starts with a new unpacker and a rewound cursor, because both advance while
        // reading; making the unpacker is part of the measured time.
        auto dec = std::make_unique<a4_lzss_unpack>();
        size_t got = 0;
        while (got < out.size()) {
            // Asks for at most 4096 bytes and never more than the room left in the output. A
            // result of zero or less ends the pass early instead of looping forever.
            int n = a4_lzss_read(dec.get(), src, out.data() + got, static_cast<int>(std::min<size_t>(4096, out.size() - got)));
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LzssUnpack)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
