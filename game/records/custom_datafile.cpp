/*
 * Counts, checks and reads the objects of a loaded datafile, an array ended by type -1; the usable
 * check must pass before the palette is copied, because the copy tests nothing itself.
 */
#include "game/records/custom_datafile.h"

#include <cstdio>
#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "game/records/custom.h"

int custom_datafile_count(const DATAFILE* d)
{
    int n = 0;
    if (d)
        while (d[n].type != -1) ++n;
    return n;
}

bool custom_datafile_usable(const DATAFILE* d, char* why, size_t size)
{
    const int n = custom_datafile_count(d);
    // With fifteen frames at least 16 objects are needed. A null datafile counts as 0 and ends
    // here, so the reads below stay before the terminator.
    if (n < 1 + CUSTOM_FRAME_COUNT) {
        std::snprintf(why, size, "%d objects, the palette and %d frames need %d", n, CUSTOM_FRAME_COUNT,
                      1 + CUSTOM_FRAME_COUNT);
        return false;
    }
    if (d[0].type != DAT_PALETTE || !d[0].dat || d[0].size < static_cast<int>(sizeof(PALETTE))) {
        std::snprintf(why, size, "object 0 is not a palette");
        return false;
    }
    for (int i = 1; i <= CUSTOM_FRAME_COUNT; ++i) {
        if (d[i].type != DAT_BITMAP || !d[i].dat) {
            std::snprintf(why, size, "object %d is not a bitmap", i);
            return false;
        }
    }
    return true;
}

void custom_datafile_palette(const DATAFILE* d, RGB* out, const RGB& entry0)
{
    std::memcpy(out, d[0].dat, sizeof(PALETTE));
    out[0] = entry0;
}
