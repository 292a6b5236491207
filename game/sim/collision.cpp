#include "game/sim/collision.h"

#include <cstdint>

#include "game/sim/map.h"
#include "game/sim/player.h"
#include "x87/x87.h"

namespace {

// 32-bit integer arithmetic that wraps, as the products of the intersection
// test did; never undefined behaviour for far-out coordinates.
int32_t mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

// Built once: the intersection runs twice a tick.
const x87_t K_ZERO = x87_from_i32(0);
const x87_t K_ONE = x87_from_i32(1);
const x87_t K_HALF = x87_from_f32(0.5f);

// Whether the quotient n / d of two integers, d not zero, lies outside
// [0, 1] as the extended-precision quotient compares: its sign is exact,
// and it is above 1 exactly when |n| > |d| (a quotient of 32-bit integers
// above 1 exceeds it by at least 2^-31, far more than the rounding to 64
// bits of mantissa could take away, and 1 itself is exact).
bool outside_unit(int32_t n, int32_t d)
{
    if (n == 0)
        return false;  // +0 or -0: neither below 0 nor above 1
    if ((n < 0) != (d < 0))
        return true;
    const int64_t an = n < 0 ? -static_cast<int64_t>(n) : n;
    const int64_t ad = d < 0 ? -static_cast<int64_t>(d) : d;
    return an > ad;
}

// A coordinate of the crossing: from + ua * delta, rounded half up and
// truncated as the unit does. For a finite ua in [0, 1] and no delta (the
// floors are horizontal), ua * 0 is a zero, plus one half truncates to 0.
int along(int32_t from, x87_t ua, int32_t delta)
{
    if (delta == 0)
        return from;
    return add(from, x87_to_i32_trunc(x87_add(x87_mul(ua, x87_from_i32(delta)), K_HALF)));
}

}  // namespace

int line_intersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int* ix, int* iy)
{
    const int32_t dn = add(mul(sub(y4, y3), sub(x2, x1)), mul(sub(x3, x4), sub(y2, y1)));
    const int32_t na = add(mul(sub(x4, x3), sub(y1, y3)), mul(sub(y3, y4), sub(x1, x3)));
    const int32_t nb = add(mul(sub(y1, y2), sub(x1, x3)), mul(sub(y1, y3), sub(x2, x1)));
    if (dn != 0) {
        // Decided on the integers: both quotients must lie in [0, 1]. Then
        // only the first one's value is needed, for the crossing point.
        if (outside_unit(na, dn) || outside_unit(nb, dn))
            return 0;
        const x87_t ua = x87_div(x87_from_i32(na), x87_from_i32(dn));
        *ix = along(x1, ua, sub(x2, x1));
        *iy = along(y1, ua, sub(y2, y1));
        return 1;
    }
    // Parallel segments: the quotients are infinite or undefined, and are
    // compared as the unit compares them. Only what compares as greater is
    // rejected: an undefined quotient (0/0) compares unordered and passes
    // every test.
    const x87_t d = x87_from_i32(dn);
    const x87_t ua = x87_div(x87_from_i32(na), d);
    if (x87_fucom(K_ZERO, ua) == 0)
        return 0;
    const x87_t ub = x87_div(x87_from_i32(nb), d);
    if (x87_fucom(K_ZERO, ub) == 0)
        return 0;
    if (x87_fucom(ua, K_ONE) == 0 || x87_fucom(ub, K_ONE) == 0)
        return 0;
    *ix = add(x1, x87_to_i32_trunc(x87_add(x87_mul(ua, x87_from_i32(sub(x2, x1))), K_HALF)));
    *iy = add(y1, x87_to_i32_trunc(x87_add(x87_mul(ua, x87_from_i32(sub(y2, y1))), K_HALF)));
    return 1;
}

void handle_player_collision_vector(player_t* p, const map_t* m, int ox, int oy, void (*landed)(const player_t*))
{
    const int nx = x87_to_i32_trunc(x87_from_f64(p->x));
    const int ny = x87_to_i32_trunc(x87_from_f64(p->y));

    int fy = NO_FLOOR, x1 = 0, x2 = 0;
    getFloorData(m, ny, &fy, &x1, &x2);
    if (fy == NO_FLOOR)
        getFloorData(m, oy, &fy, &x1, &x2);
    if (fy == NO_FLOOR) {
        if (p->st == 0 || p->st == 2)
            p->st = 3;
        return;
    }

    int ax = 0, ay = 0, bx = 0, by = 0;
    const int left = line_intersect(x1, fy, x2, fy, sub(nx, 11), add(ny, 1), sub(ox, 11), oy, &ax, &ay);
    const int right = line_intersect(x1, fy, x2, fy, add(nx, 11), add(ny, 1), add(ox, 11), oy, &bx, &by);
    if (!left && !right) {
        if (p->st == 0 || p->st == 2)
            p->st = 3;
        p->edge = 0;
        return;
    }
    p->edge = left && right ? 0 : (left ? 1 : 2);
    if (p->st != 2 && p->st != 3)
        return;
    if (left && right && (ax < -10000 || ax > 10000 || bx < -10000 || bx > 10000))
        return;

    if (landed)
        landed(p);
    p->st = 0;
    p->sy = 0;
    p->y = fy - 1;
    p->rot = 0;
    p->x = left ? add(ax, 11) : sub(bx, 11);
}
