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

constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

uint64_t fnv(uint64_t h, const void* data, size_t n)
{
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ b[i]) * FNV_PRIME;
    return h;
}

// The map's rows, hashed through tables. Each byte's step is
// (h ^ b) * p = h * p + ((l ^ b) - l) * p, where l is the low byte of h,
// and the low byte of the result depends on l alone; so hashing a fixed
// block of n bytes gives h * p^n + S[l], with S[l] = fnv(l) - l * p^n. A
// row keeps its bytes from the tick it is made until it leaves the map
// (rows only move down a place), so its table of 256 offsets, made once,
// replaces 24 dependent multiplications a tick by one look-up: the same
// digest at a fraction of the cost.
constexpr uint64_t pow_prime(size_t n)
{
    uint64_t r = 1;
    for (size_t i = 0; i < n; ++i)
        r *= FNV_PRIME;
    return r;
}
constexpr uint64_t ROW_POWER = pow_prime(sizeof(map_row_t));

struct row_table {
    map_row_t row;  // the bytes the offsets are for
    bool valid;
    uint64_t offset[256];
};
// By row number: the 32 rows on the map have consecutive numbers, so they
// never share a slot (the empty rows of a game's start share number 0 and
// their bytes); the bytes are compared all the same.
row_table g_row_tables[64];

const row_table& table_for(const map_row_t& r)
{
    row_table& t = g_row_tables[static_cast<uint32_t>(r.number) & 63];
    if (!t.valid || std::memcmp(&t.row, &r, sizeof r) != 0) {
        std::memcpy(&t.row, &r, sizeof r);
        t.valid = true;
        uint64_t h[256];
        for (int l = 0; l < 256; ++l)
            h[l] = static_cast<uint64_t>(l);
        const auto* b = reinterpret_cast<const uint8_t*>(&r);
        for (size_t i = 0; i < sizeof r; ++i) {
            for (uint64_t& v : h)
                v = (v ^ b[i]) * FNV_PRIME;
        }
        for (int l = 0; l < 256; ++l)
            t.offset[l] = h[l] - static_cast<uint64_t>(l) * ROW_POWER;
    }
    return t;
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
    // The whole map record: its rows (through their tables), then `off`.
    for (const map_row_t& r : m->rows)
        h = h * ROW_POWER + table_for(r).offset[h & 0xFF];
    h = fnv(h, &m->off, sizeof m->off);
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
