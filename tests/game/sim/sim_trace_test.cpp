// The digest step equals FNV-1a over the traced bytes taken one by one,
// whatever the map's rows hold, however they move, and whatever the
// running hash was: the row tables are only a faster way to the same value.
#include <gtest/gtest.h>

#include <cstring>

#include "game/sim/map.h"
#include "game/sim/player.h"
#include "game/sim/sim_trace.h"

namespace {

uint64_t plain_fnv(uint64_t h, const void* data, size_t n)
{
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ b[i]) * 0x100000001b3ull;
    return h;
}

uint64_t plain_digest(uint64_t h, const player_t* p, const map_t* m, int32_t pos)
{
    const auto* base = reinterpret_cast<const uint8_t*>(p);
    h = plain_fnv(h, base + 0, 32);
    h = plain_fnv(h, base + 40, 20);
    h = plain_fnv(h, base + 64, 28);
    h = plain_fnv(h, base + 120, 60);
    h = plain_fnv(h, m, sizeof(map_t));
    return plain_fnv(h, &pos, sizeof pos);
}

struct lcg {
    uint64_t s;
    uint32_t next()
    {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(s >> 32);
    }
};

TEST(SimTrace, DigestIsFnvOverTheTracedBytes)
{
    lcg rnd{42};
    player_t p;
    map_t m;
    std::memset(&p, 0, sizeof p);
    std::memset(&m, 0, sizeof m);
    uint64_t h = 0xcbf29ce484222325ull;
    for (int tick = 0; tick < 3000; ++tick) {
        auto* pb = reinterpret_cast<uint8_t*>(&p);
        for (size_t i = 0; i < sizeof p; ++i)
            pb[i] = static_cast<uint8_t>(rnd.next());
        m.off = static_cast<int32_t>(rnd.next());
        switch (rnd.next() % 4) {
        case 0: {  // a new row at the top, as add_floor makes them
            std::memmove(&m.rows[0], &m.rows[1], sizeof(map_row_t) * (MAP_ROWS - 1));
            map_row_t& r = m.rows[MAP_ROWS - 1];
            r.number = m.rows[MAP_ROWS - 2].number + 1;
            r.type = static_cast<int32_t>(rnd.next() % 2) - 1;
            r.left = static_cast<int32_t>(rnd.next());
            r.right = static_cast<int32_t>(rnd.next());
            r.label = static_cast<int32_t>(rnd.next());
            r.level = static_cast<int32_t>(rnd.next() % 11);
            break;
        }
        case 1:  // a row changed in place, number kept (bytes are what count)
            m.rows[rnd.next() % MAP_ROWS].left ^= static_cast<int32_t>(1u << (rnd.next() % 32));
            break;
        case 2:  // two rows with one number and different bytes
            m.rows[3].number = m.rows[9].number;
            m.rows[3].label = static_cast<int32_t>(rnd.next());
            break;
        default:
            break;
        }
        const int32_t pos = static_cast<int32_t>(rnd.next());
        const uint64_t want = plain_digest(h, &p, &m, pos);
        ASSERT_EQ(sim_trace_digest(h, &p, &m, pos), want) << "tick " << tick;
        // Every low byte of the incoming hash as well.
        const uint64_t other = (h & ~0xFFull) | (rnd.next() & 0xFF);
        ASSERT_EQ(sim_trace_digest(other, &p, &m, pos), plain_digest(other, &p, &m, pos)) << "tick " << tick;
        h = want;
    }
}

}  // namespace
