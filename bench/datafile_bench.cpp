// Loading a datafile of about 2 MB: packed as a whole ("wp"), holding
// 32-bit bitmaps and raw objects, as the game's main datafile does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_datafile_write.h"
#include "a4/a4_packfile.h"

namespace {

// Builds a datafile in the temporary directory and times repeated load and unload of it. The file
// is made once, before the timed loop, from 16 bitmaps and one raw block, and its path is handed
// to the loop. The byte count returned beside the path is the unpacked content: 16 * (6 + 76800) +
// 800000 = 2028896, so throughput is measured against that and not against the packed file on
// disk.
std::string make_file(size_t* raw_bytes)
{
    std::vector<BITMAP*> bitmaps;
    std::vector<DATAFILE> objs;
    size_t total = 0;
    uint32_t seed = 7;
    for (int i = 0; i < 16; ++i) {
        BITMAP* b = create_bitmap_ex(32, 160, 160);
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) {
                // Unsigned arithmetic wraps, so the fixed start seed gives the same pixels on
                // every run.
                seed = seed * 1103515245u + 12345u;
                int c = ((x / 8 + y / 8) % 3 == 0) ? 0xFF00FF : static_cast<int>(((seed >> 16) & 0x3F3F3F) | 0x101010 * (i & 7));
                putpixel(b, x, y, c);
            }
        bitmaps.push_back(b);
        objs.push_back({b, DAT_BITMAP, 0, nullptr});
        total += 6 + 160 * 160 * 3;
    }
    static std::vector<uint8_t> raw(800000);
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>((i * 31) ^ (i >> 7));
    objs.push_back({raw.data(), DAT_DATA, static_cast<int>(raw.size()), nullptr});
    total += raw.size();
    // The saver gets no object count, so this entry of type -1 has to come last to end the array.
    objs.push_back({nullptr, -1, 0, nullptr});
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp ? tmp : "/tmp") + "/skyhop_bench_2mb.dat";
    a4_save_datafile(path.c_str(), objs.data(), "wp");
    // The object list only borrows these bitmaps, so they must live until the save has returned.
    for (BITMAP* b : bitmaps) destroy_bitmap(b);
    *raw_bytes = total;
    return path;
}

void BM_LoadDatafile2MB(benchmark::State& state)
{
    set_color_depth(32);
    set_color_conversion(0xFFFFFF);
    size_t bytes = 0;
    std::string path = make_file(&bytes);
    for (auto _ : state) {
        DATAFILE* d = load_datafile(path.c_str());
        if (!d) {
            state.SkipWithError("load failed");
            break;
        }
        unload_datafile(d);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_LoadDatafile2MB)->Unit(benchmark::kMillisecond);

}  // namespace
