#include <gtest/gtest.h>

#include "game/sim/collision.h"
#include "game/sim/map.h"
#include "game/sim/player.h"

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
