/*
 * Keeps a list's selected row and first shown row in step when the selection moves or the list
 * changes length.
 */
#include "game/frontend/selector_rows.h"

#include <algorithm>

void selector_move(int* s, int* t, int count, int direction)
{
    if (direction < 0) {
        if (--*s < *t)
            *t = *s;
        if (*s < 0)
            *s = *t = 0;
        return;
    }
    // With 20 rows, s 15 and t 0 become 16 and 1.
    if (++*s >= count) {
        *s = std::max(0, count - 1);
        *t = std::max(0, count - SELECTOR_VISIBLE_ROWS);
    } else if (*s >= *t + SELECTOR_VISIBLE_ROWS) {
        *t = *s - SELECTOR_VISIBLE_ROWS + 1;
    }
}

void selector_clamp(int* s, int* t, int count)
{
    *s = std::clamp(*s, 0, std::max(0, count - 1));
    *t = std::clamp(*t, 0, std::max(0, count - SELECTOR_VISIBLE_ROWS));
}
