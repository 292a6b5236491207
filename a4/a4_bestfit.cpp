// Remembered best fits: one entry per 6-bit colour, valid for the palette
// copy they were searched in.
#include "a4/a4_bestfit.h"

#include <cstdint>
#include <cstring>

namespace {

struct bestfit_cache {
    PALETTE pal = {};  // the palette the entries belong to
    // Entries are stamp << 8 | index. A palette change takes the next
    // stamp, which forgets every entry at once; stamp 0 marks entries never
    // filled, and when the stamps run out the table is cleared.
    uint8_t stamp = 0;
    uint16_t entry[64 * 64 * 64] = {};
};

bestfit_cache cache;

}  // namespace

void a4_bestfit_sync()
{
    if (cache.stamp != 0 && std::memcmp(cache.pal, a4_current_palette, sizeof(PALETTE)) == 0) return;
    std::memcpy(cache.pal, a4_current_palette, sizeof(PALETTE));
    if (++cache.stamp == 0) {
        std::memset(cache.entry, 0, sizeof cache.entry);
        cache.stamp = 1;
    }
}

int a4_bestfit_synced(int r, int g, int b)
{
    // Components outside 6 bits have no entry; they are searched each time.
    if (static_cast<unsigned>(r) > 63 || static_cast<unsigned>(g) > 63 || static_cast<unsigned>(b) > 63)
        return a4_bestfit_search(cache.pal, r, g, b);
    uint16_t& e = cache.entry[(r << 12) | (g << 6) | b];
    if ((e >> 8) == cache.stamp) return e & 0xFF;
    const int best = a4_bestfit_search(cache.pal, r, g, b);
    e = static_cast<uint16_t>((cache.stamp << 8) | best);
    return best;
}

int a4_bestfit_color(int r, int g, int b)
{
    a4_bestfit_sync();
    return a4_bestfit_synced(r, g, b);
}
