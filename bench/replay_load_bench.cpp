// Reading the largest replay a file can hold. The replay browser reads the
// selected row's file to show its details; a file of repeated runs packs
// small on disk however many runs it claims, so the time one read takes
// here is what a hostile file in the replay folder could cost per read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "a4/a4_packfile.h"
#include "game/records/replay.h"

namespace {

std::string largest_replay_file()
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skyhop_replay_load_bench";
    std::filesystem::create_directories(dir);
    const std::string folder = dir.string() + "/";
    REPLAY* r = create_replay(REPLAY_MAX_RUNS);
    for (int i = 0; i < REPLAY_MAX_RUNS; ++i)
        r->entries[i] = {0x01, 1};
    r->entries[REPLAY_MAX_RUNS - 1].keys = REPLAY_END_MARKER;
    save_replay(folder.c_str(), "largest.qzr", r, REPLAY_MAX_RUNS, 1);
    destroy_replay(r);
    return folder + "largest.qzr";
}

void BM_LoadLargestReplay(benchmark::State& state)
{
    const std::string path = largest_replay_file();
    for (auto _ : state) {
        REPLAY* r = load_replay(path.c_str());
        benchmark::DoNotOptimize(r);
        destroy_replay(r);
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadLargestReplay)->Unit(benchmark::kMillisecond);

}  // namespace
