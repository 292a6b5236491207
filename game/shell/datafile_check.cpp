/*
 * Counts a datafile's objects up to the end marker of type -1, then checks kinds and data pointers
 * at fixed indexes.
 */
#include "game/shell/datafile_check.h"

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"

namespace {
bool is_palette(const DATAFILE& o)
{
    return o.type == DAT_PALETTE && o.dat && o.size >= static_cast<int>(sizeof(PALETTE));
}
}  // namespace

int datafile_object_count(const DATAFILE* d)
{
    int n = 0;
    while (d && d[n].type != -1)
        ++n;
    return n;
}

bool main_datafile_usable(const DATAFILE* d)
{
    // The count comes first: a null or empty list gives 0, so d[0] is not touched.
    if (datafile_object_count(d) < MAIN_DATAFILE_OBJECTS || !is_palette(d[0]))
        return false;
    for (int i = 1; i < MAIN_DATAFILE_OBJECTS; ++i) {
        const int want = (i >= 50 && i <= 54) ? DAT_FONT : DAT_BITMAP;
        if (d[i].type != want || !d[i].dat)
            return false;
    }
    return true;
}

bool loader_datafile_usable(const DATAFILE* d)
{
    return datafile_object_count(d) >= 2 && is_palette(d[0]) && d[1].type == DAT_BITMAP && d[1].dat;
}
