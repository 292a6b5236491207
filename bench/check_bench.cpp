// Check mode on a long replay: a game of about 183,000 ticks (over an hour
// of play) recorded by the bot, replayed in check mode without the trace,
// with the digest trace, and with the verbose per-tick trace lines.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/records/game_data.h"
#include "game/records/replay.h"
#include "game/sim/play.h"
#include "game/sim/sim_trace.h"
#include "tools/replaybot/bot.h"

namespace {

const std::vector<uint8_t>& long_replay()
{
    static const std::vector<uint8_t> bytes = [] {
        init_player_slot();
        bot_params p;
        p.time_seed = 3;
        p.warmup_ticks = 180000;
        REPLAY* r = bot_record_game(p);
        r->checksum = 0;
        r->checksum = static_cast<int32_t>(calc_replay_checksum(r));
        std::vector<uint8_t> b = replay_to_bytes(r, r->num_entries);
        destroy_replay(r);
        return b;
    }();
    return bytes;
}

// One check-mode run; returns the ticks played.
uint64_t check_once(const std::vector<uint8_t>& bytes)
{
    demo = replay_from_bytes(bytes, "bench");
    if (!demo)
        return 0;
    play_check_mode = 1;
    cmdline[CMD_TINY] = 1;
    std::memset(cur_player(), 0, sizeof(player_t));
    std::memset(&map, 0, sizeof map);
    // The report goes to standard output; keep it out of the figures.
    std::fflush(stdout);
    const int saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    new_game();
    play();
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(null);
    destroy_replay(demo);
    demo = nullptr;
    return sim_trace_ticks();
}

void run(benchmark::State& state, const char* trace, bool verbose)
{
    const std::vector<uint8_t>& bytes = long_replay();
    if (verbose)
        setenv("SKYHOP_TRACE_VERBOSE", "", 1);
    // The game's length in ticks, counted once by a digest run (without a
    // trace path nothing is counted).
    static const uint64_t game_ticks = [] {
        port_sim_trace_configure("/dev/null");
        return check_once(long_replay());
    }();
    port_sim_trace_configure(trace);
    for (auto _ : state)
        check_once(bytes);
    unsetenv("SKYHOP_TRACE_VERBOSE");
    port_sim_trace_configure("");
    const uint64_t ticks = game_ticks * state.iterations();
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}

void BM_CheckNoTrace(benchmark::State& s) { run(s, "", false); }
void BM_CheckDigestTrace(benchmark::State& s) { run(s, "/dev/null", false); }
void BM_CheckVerboseTrace(benchmark::State& s) { run(s, "/tmp/skyhop_check_bench_trace.txt", true); }

}  // namespace

BENCHMARK(BM_CheckNoTrace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckDigestTrace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckVerboseTrace)->Unit(benchmark::kMillisecond)->Iterations(1);
