#include "game/sim/sim_trace.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/records/replay.h"
#include "game/sim/map.h"
#include "game/sim/player.h"

namespace {

char g_path[1024];
uint64_t g_ticks = 0;
uint64_t g_hash = 0xcbf29ce484222325ull;

uint64_t fnv(uint64_t h, const void* data, size_t n)
{
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ b[i]) * 0x100000001b3ull;
    return h;
}

uint64_t bits(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

uint64_t sim_trace_digest(uint64_t h, const player_t* p, const map_t* m, int32_t pos)
{
    // The record's bytes as they lie in memory (little-endian hosts).
    const auto* base = reinterpret_cast<const uint8_t*>(p);
    h = fnv(h, base + 0, 32);     // x, y, sx, sy
    h = fnv(h, base + 40, 20);    // lvl, sc, bc, st, jk
    h = fnv(h, base + 64, 28);    // ic, al, aj, dead, rot, ang, edge
    h = fnv(h, base + 120, 60);   // clock floors, best and current sequences
    h = fnv(h, m, sizeof(map_t));
    return fnv(h, &pos, sizeof pos);
}

void port_sim_trace_configure(const char* path)
{
    if (!path)
        return;
    std::snprintf(g_path, sizeof g_path, "%s", path);
}

void port_sim_trace_begin()
{
    g_ticks = 0;
    g_hash = 0xcbf29ce484222325ull;
}

void port_sim_trace_tick()
{
    if (!g_path[0])
        return;
    const player_t* p = cur_player();
    ++g_ticks;
    g_hash = sim_trace_digest(g_hash, p, &map, rec_pos);
    if (!std::getenv("SKYHOP_TRACE_VERBOSE"))
        return;
    FILE* f = std::fopen(g_path, "a");
    if (!f)
        return;
    std::fprintf(f,
                 "t%" PRIu64 " x=%016" PRIx64 " y=%016" PRIx64 " sx=%016" PRIx64 " sy=%016" PRIx64
                 " lvl=%d sc=%d bc=%d st=%d jk=%d ic=%d al=%d aj=%d dead=%d rot=%d ang=%d edge=%d off=%d rp=%d\n",
                 g_ticks, bits(p->x), bits(p->y), bits(p->sx), bits(p->sy), p->lvl, p->sc, p->bc, p->st, p->jk, p->ic,
                 p->al, p->aj, p->dead, p->rot, p->ang, p->edge, map.off, rec_pos);
    std::fclose(f);
}

void port_sim_trace_end()
{
    if (!g_path[0])
        return;
    FILE* f = std::fopen(g_path, "a");
    if (!f)
        return;
    const player_t* p = cur_player();
    std::fprintf(f, "play ticks=%" PRIu64 " hash=%016" PRIx64 " level=%d score=%d\n", g_ticks, g_hash, p->lvl,
                 10 * p->lvl + p->sc);
    std::fclose(f);
}

uint64_t sim_trace_ticks() { return g_ticks; }
