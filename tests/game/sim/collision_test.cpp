#include <gtest/gtest.h>

#include "game/sim/collision.h"
#include "game/sim/map.h"
#include "game/sim/player.h"
#include "x87/x87.h"

namespace {

// One floor, columns 10..15 (x1 = 158, x2 = 257), in the row of screen y
// 400..415 (surface 400 with off 0); every other row empty.
map_t one_floor()
{
    map_t m{};
    reset_map(&m);
    map_row_t& r = m.rows[29 - (401 >> 4)];
    r.type = 0;
    r.left = 10;
    r.right = 15;
    return m;
}

player_t falling(double x, double y, int st = 2)
{
    player_t p{};
    reset_player(&p);
    p.x = x;
    p.y = y;
    p.st = st;
    p.sy = 6;
    return p;
}

TEST(Collision, LineIntersect)
{
    int ix = -1, iy = -1;
    EXPECT_EQ(line_intersect(0, 10, 100, 10, 50, 20, 50, 0, &ix, &iy), 1);
    EXPECT_EQ(ix, 50);
    EXPECT_EQ(iy, 10);
    ix = iy = -7;
    EXPECT_EQ(line_intersect(0, 10, 100, 10, 150, 20, 150, 0, &ix, &iy), 0);
    EXPECT_EQ(ix, -7);  // untouched without a meeting
    // Both segments on one line: 0/0 compares unordered, so they "meet",
    // with the crossing taken from the integer indefinite.
    EXPECT_EQ(line_intersect(0, 10, 100, 10, 40, 10, 60, 10, &ix, &iy), 1);
    EXPECT_LT(ix, -10000);
}

TEST(Collision, Landing)
{
    const map_t m = one_floor();
    // Both feet cross: x = left crossing + 11.
    player_t p = falling(200.7, 404.2);
    handle_player_collision_vector(&p, &m, 200, 396, nullptr);
    EXPECT_EQ(p.st, 0);
    EXPECT_EQ(p.edge, 0);
    EXPECT_EQ(p.y, 399);
    EXPECT_EQ(p.sy, 0);
    EXPECT_EQ(p.x, 200);

    // Right foot beyond the right end (257): left foot only, edge 1.
    p = falling(250, 404);
    handle_player_collision_vector(&p, &m, 250, 396, nullptr);
    EXPECT_EQ(p.edge, 1);
    EXPECT_EQ(p.st, 0);
    EXPECT_EQ(p.x, 250);
    // Only the right foot on the floor: edge 2, x from the right foot.
    p = falling(150, 404);
    p.rot = 1;
    int calls = 0;
    static int* counter;
    counter = &calls;
    handle_player_collision_vector(&p, &m, 150, 396, [](const player_t*) { ++*counter; });
    EXPECT_EQ(p.edge, 2);
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.rot, 0);
    EXPECT_EQ(calls, 1);
}

TEST(Collision, RisingStandingAndWalkingOff)
{
    const map_t m = one_floor();
    // Rising through the floor: edge updated, nothing else.
    player_t p = falling(200, 396, 1);
    p.sy = -6;
    handle_player_collision_vector(&p, &m, 200, 404, nullptr);
    EXPECT_EQ(p.st, 1);
    EXPECT_EQ(p.y, 396);

    // Standing still on the floor: the foot paths start on the floor line.
    p = falling(200, 399, 0);
    p.sy = 0;
    handle_player_collision_vector(&p, &m, 200, 399, nullptr);
    EXPECT_EQ(p.st, 0);

    // Both feet past the end: falls.
    p = falling(280, 399, 0);
    handle_player_collision_vector(&p, &m, 279, 399, nullptr);
    EXPECT_EQ(p.st, 3);
    EXPECT_EQ(p.edge, 0);

    // No floor in either row.
    p = falling(200, 300, 0);
    handle_player_collision_vector(&p, &m, 200, 300, nullptr);
    EXPECT_EQ(p.st, 3);
}

TEST(Collision, OldRowAndFlatCrossing)
{
    const map_t m = one_floor();
    // Fell past the floor's row within the tick: the old row's floor is used.
    player_t p = falling(200, 420);
    handle_player_collision_vector(&p, &m, 200, 399, nullptr);
    EXPECT_EQ(p.st, 0);
    EXPECT_EQ(p.y, 399);

    // A foot path without vertical extent lying on the floor line: 0/0,
    // the feet "meet" but the crossings are out of range: no landing.
    p = falling(200, 399, 2);
    handle_player_collision_vector(&p, &m, 200, 400, nullptr);
    EXPECT_EQ(p.edge, 0);
    EXPECT_EQ(p.st, 2);
}

}  // namespace

namespace {

int32_t wrap_mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t wrap_add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t wrap_sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

// The intersection test done wholly in extended precision, both quotients
// divided out: what line_intersect must answer, bit for bit.
int reference_intersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int* ix, int* iy)
{
    const x87_t d = x87_from_i32(wrap_add(wrap_mul(wrap_sub(y4, y3), wrap_sub(x2, x1)),
                                          wrap_mul(wrap_sub(x3, x4), wrap_sub(y2, y1))));
    const x87_t one = x87_from_i32(1), zero = x87_from_i32(0);
    const x87_t ua = x87_div(x87_from_i32(wrap_add(wrap_mul(wrap_sub(x4, x3), wrap_sub(y1, y3)),
                                                   wrap_mul(wrap_sub(y3, y4), wrap_sub(x1, x3)))), d);
    if (x87_fucom(zero, ua) == 0)
        return 0;
    const x87_t ub = x87_div(x87_from_i32(wrap_add(wrap_mul(wrap_sub(y1, y2), wrap_sub(x1, x3)),
                                                   wrap_mul(wrap_sub(y1, y3), wrap_sub(x2, x1)))), d);
    if (x87_fucom(zero, ub) == 0 || x87_fucom(ua, one) == 0 || x87_fucom(ub, one) == 0)
        return 0;
    const x87_t half = x87_from_f32(0.5f);
    *ix = wrap_add(x1, x87_to_i32_trunc(x87_add(x87_mul(ua, x87_from_i32(wrap_sub(x2, x1))), half)));
    *iy = wrap_add(y1, x87_to_i32_trunc(x87_add(x87_mul(ua, x87_from_i32(wrap_sub(y2, y1))), half)));
    return 1;
}

}  // namespace

// The integer shortcut for missing segments gives the same answers as the
// full extended-precision test: the game's own shapes (horizontal floors,
// short moves, touching ends, parallel and collinear segments) and random
// segments up to coordinates whose products wrap.
TEST(Collision, LineIntersectMatchesTheFullTest)
{
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        // 2 * range + 1 in unsigned arithmetic: it does not fit an int at
        // the widest range.
        const uint32_t r = (seed >> 8) % (2u * static_cast<uint32_t>(range) + 1u);
        return static_cast<int>(static_cast<int64_t>(r) - range);
    };
    int hits = 0, cases = 0;
    for (int range : {3, 20, 700, 70000, 2000000000}) {
        for (int i = 0; i < 40000; ++i) {
            int c[8];
            for (int& v : c)
                v = next(range);
            if (i % 3 == 0)
                c[3] = c[1];  // a horizontal floor, as the game's
            if (i % 7 == 0) {
                c[6] = c[4];  // a vertical move
                c[7] = c[5] + next(3);
            }
            int ax = -7, ay = -7, bx = -7, by = -7;
            const int got = line_intersect(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], &ax, &ay);
            const int want = reference_intersect(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], &bx, &by);
            ASSERT_EQ(got, want) << range << " case " << i;
            EXPECT_EQ(ax, bx);
            EXPECT_EQ(ay, by);
            hits += got;
            ++cases;
        }
    }
    EXPECT_GT(hits, cases / 50) << "too few crossings to test the other path";
}
