// Counts the objects of a loaded datafile (none for no datafile): the
// array ends with an entry of type -1.
#pragma once

#include "a4/a4_datafile.h"

inline int count_objects(const DATAFILE* d)
{
    int n = 0;
    while (d && d[n].type != -1)
        ++n;
    return n;
}
