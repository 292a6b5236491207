// Cost of the software extended-precision operations. Each iteration works
// on a fresh pair from a table of everyday values, so that the branch
// predictor sees a realistic mix and the compiler cannot fold the work.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "x87/x87.h"

namespace {

constexpr size_t kValues = 1024; // power of two

const std::vector<x87_t>& values()
{
    static const std::vector<x87_t> v = [] {
        std::vector<x87_t> out;
        uint64_t s = 0x243F6A8885A308D3ull;
        for (size_t i = 0; i < kValues; ++i) {
            s = s * 6364136223846793005ull + 1442695040888963407ull;
            const uint16_t sign = (s >> 7) & 1 ? 0x8000 : 0;
            const uint16_t exp = static_cast<uint16_t>(16383 - 20 + ((s >> 8) % 41));
            out.push_back(x87_make(sign | exp, (s ^ (s << 17)) | 0x8000000000000000ull));
        }
        return out;
    }();
    return v;
}

template <x87_t (*Op)(x87_t, x87_t)>
void bm_binary(benchmark::State& state)
{
    const std::vector<x87_t>& v = values();
    size_t i = 0;
    for (auto _ : state) {
        x87_t r = Op(v[i], v[(i + 1) & (kValues - 1)]);
        benchmark::DoNotOptimize(r);
        i = (i + 1) & (kValues - 1);
    }
}

void bm_to_f64(benchmark::State& state)
{
    const std::vector<x87_t>& v = values();
    size_t i = 0;
    for (auto _ : state) {
        double d = x87_to_f64(v[i]);
        benchmark::DoNotOptimize(d);
        i = (i + 1) & (kValues - 1);
    }
}

void bm_lt(benchmark::State& state)
{
    const std::vector<x87_t>& v = values();
    size_t i = 0;
    for (auto _ : state) {
        bool b = x87_lt(v[i], v[(i + 1) & (kValues - 1)]);
        benchmark::DoNotOptimize(b);
        i = (i + 1) & (kValues - 1);
    }
}

void bm_fucom(benchmark::State& state)
{
    const std::vector<x87_t>& v = values();
    size_t i = 0;
    for (auto _ : state) {
        int c = x87_fucom(v[i], v[(i + 1) & (kValues - 1)]);
        benchmark::DoNotOptimize(c);
        i = (i + 1) & (kValues - 1);
    }
}

// A dependent chain, as the physics uses the arithmetic: latency, not
// throughput.
void bm_chain_mul_add(benchmark::State& state)
{
    const std::vector<x87_t>& v = values();
    size_t i = 0;
    x87_t acc = x87_from_i32(1);
    const x87_t k = x87_from_f64(0.999);
    for (auto _ : state) {
        acc = x87_add(x87_mul(acc, k), v[i]);
        i = (i + 1) & (kValues - 1);
    }
    benchmark::DoNotOptimize(acc);
}

} // namespace

BENCHMARK(bm_binary<x87_add>)->Name("x87_add");
BENCHMARK(bm_binary<x87_sub>)->Name("x87_sub");
BENCHMARK(bm_binary<x87_mul>)->Name("x87_mul");
BENCHMARK(bm_binary<x87_div>)->Name("x87_div");
BENCHMARK(bm_to_f64)->Name("x87_to_f64");
BENCHMARK(bm_lt)->Name("x87_lt");
BENCHMARK(bm_fucom)->Name("x87_fucom");
BENCHMARK(bm_chain_mul_add)->Name("x87_mul_then_add_chain");
