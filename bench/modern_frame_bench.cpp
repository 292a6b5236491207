// The modern renderer's frame on SDL's software renderer: a dense game
// scene (every floor row full with its sign, 512 sparks, the spinning
// character, side walls, the spinning reward banner, the status display and
// the replay panel) and a typical one (a floor every fourth row, 40 sparks,
// no banner) drawn by modern_draw_frame at 1280x720, 1920x1080 and
// 3840x2160, interpolating between two snapshots. Once warm a frame must upload no
// texture and allocate nothing: both are counted (the cache's counters, and
// every operator new and SDL allocation) and reported per frame.
#include <benchmark/benchmark.h>

#include <SDL3/SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_datafile.h"
#include "a4/a4_dl.h"
#include "a4/a4_packfile.h"
#include "a4/a4_system.h"
#include "config/skyhop_passwords.h"
#include "game/records/custom.h"
#include "game/records/loadpng.h"
#include "platform/plat_sdl.h"
#include "platform/present.h"
#include "platform/render.h"
#include "render/modern.h"
#include "render/snapshot_store.h"
#include "render/texcache.h"

#include "bench_game_data.h"

namespace {

std::atomic<uint64_t> g_allocs{0};

// SDL's own allocations, counted on the way through.
void* count_malloc(size_t n)
{
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
void* count_calloc(size_t n, size_t s)
{
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(n, s);
}
void* count_realloc(void* p, size_t n)
{
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, n);
}
// Installed before SDL allocates anything.
const bool g_sdl_counted = SDL_SetMemoryFunctions(count_malloc, count_calloc, count_realloc, std::free);

DATAFILE* g_data = nullptr;

bool set_up_once()
{
    static const bool ok = [] {
        if (!bench_open_game_data("skyhop_modern_frame_bench", &g_data))
            return false;

        // The screen records, as with a window open, and shows an underlay.
        a4_dl_enable(true);
        present_set_canvas(screen);
        render_config_mut().widescreen = true;
        render_config_mut().interpolation = true;

        return true;
    }();
    return ok;
}

// Two snapshots a tick apart and the screen's underlay naming the second.
void push_scene(bool dense)
{
    game_snapshot s;
    std::memset(&s, 0, sizeof s);
    s.datafile = g_data;
    for (int i = 0; i < SNAPSHOT_FRAMES; ++i)
        s.frames[i] = custom.frames[i];
    s.floor_tile_base = 17 + 3 * 2;
    s.sign_base = 103;
    // Dense: every row a full-width floor with its sign. Typical: a floor
    // every fourth row, ten tiles wide, a sign on every tenth floor.
    for (int i = 0; i < SNAPSHOT_ROWS; ++i)
        s.rows[i] = dense ? snapshot_row{0, 1, 38, 100 + i, 10 * (i + 1), i % 8}
                  : i % 4 == 0 ? snapshot_row{0, 3 + (i * 7) % 20, 13 + (i * 7) % 20, 100 + i, i % 40 == 0 ? 110 : 0, 1}
                               : snapshot_row{-1, 0, 0, 100 + i, 0, 0};
    for (int i = 0; i < 5; ++i)
        s.stripes[i] = i;
    s.hurry_y = 200;
    s.hurry_visible = 1;
    s.x = 320;
    s.y = 300;
    s.frame = dense ? 12 : 2;
    s.rotating = dense ? 1 : 0;
    s.angle = 0x200000;
    s.picture_dx = -16;
    s.picture_dy = -40;
    for (int i = 0; i < SNAPSHOT_PARTICLES; ++i)
        s.particles[i] = snapshot_particle{((i * 37) % 600) << 16, ((i * 53) % 460) << 16, i % 8,
                                          dense || i < 40 ? 100 : 0};
    s.score = 123456;
    s.combo_timer = 60;
    s.combo_shown = 17;
    s.reward_time = dense ? 30 : 0;
    s.reward_scale = 0xC000;
    s.reward_bitmap = static_cast<BITMAP*>(g_data[95].dat);
    s.eye_candy = 0;
    s.clock_angle = 700;
    s.frame_count = 10;
    s.replay = 1;
    s.replay_left = s.replay_fire = 1;
    s.replay_position = 500;
    s.replay_length = 1000;
    std::strcpy(s.replay_name, "Benchmark");
    std::strcpy(s.replay_comment, "a dense scene");
    s.custom_game = 1;
    std::strcpy(s.floors_text, "Normal Floors");
    std::strcpy(s.speed_text, "Fast Speed");
    std::strcpy(s.gravity_text, "Heavy");
    s.time = ~uint64_t{0} >> 1;
    snapshot_push(s);
    s.scroll = 3;
    s.clock_angle = 701;
    s.reward_time = dense ? 29 : 0;
    s.reward_scale = 0xC400;
    s.angle = 0x210000;
    for (snapshot_particle& p : s.particles) {
        p.x += 0x8000;
        p.life -= p.life ? 1 : 0;
    }
    snapshot_push(s);
    a4_dl_set_underlay(screen, snapshot_generation());
    a4_dl_set_underlay(screen, snapshot_generation());
}

void BM_ModernFrame(benchmark::State& state)
{
    if (!g_sdl_counted || !set_up_once()) {
        state.SkipWithError("set-up failed");
        return;
    }
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    push_scene(state.range(2) != 0);
    SDL_Surface* surface = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    modern_on_open(r);
    auto frame = [&] {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const bool drawn = modern_draw_frame(r);
        // The software renderer rasterises when its queue is flushed.
        SDL_FlushRenderer(r);
        return drawn;
    };
    for (int i = 0; i < 3; ++i)
        if (!frame()) {
            state.SkipWithError("no modern frame");
            return;
        }
    const texcache_stats t0 = texcache_get_stats();
    const uint64_t a0 = g_allocs.load();
    uint64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const texcache_stats t1 = texcache_get_stats();
    const uint64_t a1 = g_allocs.load();
    state.counters["uploads_per_frame"] = double(t1.uploads - t0.uploads) / double(frames);
    state.counters["textures_made_per_frame"] = double(t1.creations - t0.creations) / double(frames);
    state.counters["allocs_per_frame"] = double(a1 - a0) / double(frames);
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    modern_on_close();
    SDL_DestroyRenderer(r);
    SDL_DestroySurface(surface);
}

}  // namespace

// Last argument: 1 dense scene, 0 typical scene.
BENCHMARK(BM_ModernFrame)
    ->ArgNames({"w", "h", "dense"})
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 1})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMillisecond);

// Every allocation of the program's own code goes through these. Kept out
// of line: inlined, the compiler pairs the library's new with this free.
[[gnu::noinline]] void* operator new(size_t n)
{
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(n ? n : 1);
    if (!p)
        std::abort();
    return p;
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }
