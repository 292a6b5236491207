#include "game/sim/map.h"

#include <cstring>

#include "game/sim/rand.h"
#include "x87/x87.h"

map_t map;

namespace {

bool on_map(int y) { return y >= -33 && y <= 478; }

// Index of the row holding screen y (arithmetic shift, as floor division).
int row_of(int y) { return 29 - ((y + 1) >> 4); }

// The floor surface of the row containing y.
int surface(const map_t* m, int y) { return ((y + 1) & ~15) + m->off % 16; }

int base_width(int n, int progressive)
{
    if (!progressive)
        return 6 + hist_rand() % 10;
    if (n <= 2999) {
        // Computed in extended precision, as the divisor of old replays was.
        const x87_t w = x87_mul(x87_div(x87_from_i32(300 - n / 5), x87_from_f32(300.0f)), x87_from_f32(10.0f));
        const int d = x87_gt(x87_from_i32(1), w) ? 1 : x87_to_i32_trunc(w);
        return 6 + hist_rand() % d;
    }
    if (n <= 5004)
        return 6;
    if (n <= 7504)
        return 5;
    if (n <= 9999)
        return 4;
    if (n < 50005)
        return 3;
    return 2;
}

}  // namespace

void reset_map(map_t* m)
{
    // Every byte, not only the fields the rows are read by: the trace hashes
    // the whole record, and the columns and theme of empty rows (which
    // add_floor carries along) would otherwise come from the previous game,
    // so a game's digest would depend on what the process played before.
    *m = map_t{};
    for (map_row_t& r : m->rows)
        r.type = -1;
}

void add_floor(map_t* m, int progressive_width, int floor_size)
{
    const int a = m->rows[MAP_ROWS - 1].number;
    const int n = a + 1;
    std::memmove(&m->rows[0], &m->rows[1], sizeof(map_row_t) * (MAP_ROWS - 1));
    map_row_t& r = m->rows[MAP_ROWS - 1];

    r.level = a <= 4999 ? a / 500 : 10;
    r.number = n;
    if ((a % 250 == 0 && a <= 5004) || a % 2500 == 0) {
        r.type = 0;
        r.left = 0;
        r.right = 40;
    } else if (a % 5 == 0) {
        r.type = 0;
        const int b = base_width(n, progressive_width);
        // The index was checked when the settings were loaded; stay inside
        // the table whatever a caller passes.
        const int size = floor_size >= 0 && floor_size <= 4 ? floor_size : 1;
        int w = b + floor_size_modifiers[size];
        int range = 30 - w;
        if (w <= 0) {
            w = 1;
            range = 29;
        }
        r.left = 5 + hist_rand() % range;
        r.right = r.left + w;
    } else {
        r.type = -1;
    }
    r.label = a % 50 == 0 ? (a + 1) / 5 : 0;
}

int is_solid(const map_t* m, int x, int y)
{
    if (!on_map(y))
        return 0;
    const map_row_t& r = m->rows[row_of(y)];
    const int col = x >> 4;
    if (r.type != 0 || col < r.left || col > r.right)
        return 0;
    return 10000 + y - surface(m, y);
}

int get_level(const map_t* m, int y) { return on_map(y) ? m->rows[row_of(y)].number : 0; }

void getFloorData(const map_t* m, int y, int* fy, int* x1, int* x2)
{
    if (!on_map(y))
        return;
    const map_row_t& r = m->rows[row_of(y)];
    if (r.type != 0)
        return;
    *x1 = 16 * r.left - 2;
    *x2 = 16 * r.right + 17;
    *fy = surface(m, y);
}
