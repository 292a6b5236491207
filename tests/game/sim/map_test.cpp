#include <gtest/gtest.h>

#include <cstring>

#include "game/sim/map.h"
#include "game/sim/rand.h"

namespace {

// Fills a map the way a game start does, with the given settings.
map_t fresh_map(uint32_t s, int progressive = 1, int size = 1)
{
    map_t m;
    std::memset(&m, 0x55, sizeof m);  // stale bytes reset_map must not rely on
    hist_srand(s);
    reset_map(&m);
    for (int i = 0; i < 30; ++i)
        add_floor(&m, progressive, size);
    return m;
}

const map_row_t* row_numbered(const map_t& m, int n)
{
    for (const map_row_t& r : m.rows) {
        if (r.number == n)
            return &r;
    }
    return nullptr;
}

// The trace hashes the whole map, so a reset map is the same bytes whatever
// it held: the previous game's columns and themes do not survive.
TEST(Map, ResetLeavesNothingOfThePreviousGame)
{
    map_t stale, clean;
    std::memset(&stale, 0x55, sizeof stale);
    std::memset(&clean, 0, sizeof clean);
    reset_map(&stale);
    reset_map(&clean);
    EXPECT_EQ(std::memcmp(&stale, &clean, sizeof stale), 0);
    for (const map_row_t& r : clean.rows) {
        EXPECT_EQ(r.type, -1);
        EXPECT_EQ(r.left | r.right | r.number | r.label | r.level, 0);
    }
    EXPECT_EQ(clean.off, 0);
}

TEST(Map, AfterResetAndThirtyRows)
{
    const map_t m = fresh_map(1234);
    EXPECT_EQ(m.off, 0);
    EXPECT_EQ(m.rows[31].number, 30);
    EXPECT_EQ(m.rows[2].number, 1);
    for (int n = 1; n <= 30; ++n) {
        const map_row_t* r = row_numbered(m, n);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->type, (n % 5 == 1) ? 0 : -1) << n;
        EXPECT_EQ(r->level, 0);
    }
    const map_row_t* bottom = row_numbered(m, 1);
    EXPECT_EQ(bottom->left, 0);
    EXPECT_EQ(bottom->right, 40);
    EXPECT_EQ(bottom->label, 0);
    // Ordinary floors lie within the walls: left 5..34, width 6..15 classic.
    for (int n : {6, 11, 16, 21, 26}) {
        const map_row_t* r = row_numbered(m, n);
        EXPECT_GE(r->left, 5);
        EXPECT_LE(r->right, 35);
        EXPECT_GE(r->right - r->left, 6);
        EXPECT_LE(r->right - r->left, 15);
    }
}

// Generates rows up to number `last` and returns the newest row.
map_row_t row_at(int last, int progressive = 1, int size = 1, uint32_t s = 99)
{
    map_t m = fresh_map(s, progressive, size);
    while (m.rows[31].number < last)
        add_floor(&m, progressive, size);
    return m.rows[31];
}

TEST(Map, LabelsFullWidthFloorsAndThemes)
{
    struct {
        int number, type, label, level;
        bool full;
    } cases[] = {
        {51, 0, 10, 0, false},    // floor 10
        {251, 0, 50, 0, true},    // floor 50
        {501, 0, 100, 1, true},   // floor 100, theme 1
        {5001, 0, 1000, 10, true},
        {5251, 0, 1050, 10, false},  // a multiple of 250 above 5004 is ordinary
        {7501, 0, 1500, 10, true},   // every 500th floor beyond 1000
        {52, -1, 0, 0, false},
    };
    for (const auto& c : cases) {
        const map_row_t r = row_at(c.number);
        EXPECT_EQ(r.type, c.type) << c.number;
        EXPECT_EQ(r.label, c.label) << c.number;
        EXPECT_EQ(r.level, c.level) << c.number;
        if (c.type == 0) {
            EXPECT_EQ(r.left == 0 && r.right == 40, c.full) << c.number;
        }
    }
}

TEST(Map, RandomDrawsOfOrdinaryFloors)
{
    // Classic floor 31 (row 156): B = 6 + rand % 8, then left = 5 + rand % (30 - B).
    map_t m = fresh_map(7);
    while (m.rows[31].number < 155)
        add_floor(&m, 1, 1);
    const uint32_t state = hist_holdrand;
    add_floor(&m, 1, 1);
    hist_srand(state);
    const int b = 6 + hist_rand() % 8;
    const int left = 5 + hist_rand() % (30 - b);
    EXPECT_EQ(m.rows[31].left, left);
    EXPECT_EQ(m.rows[31].right, left + b);
    EXPECT_EQ(hist_holdrand, state * 214013u * 214013u + 2531011u * 214013u + 2531011u);

    // Rows 2996 (still a draw of remainder 1) and 3006 (only left drawn).
    for (int n : {2996, 3006}) {
        map_t k = fresh_map(7);
        while (k.rows[31].number < n - 1)
            add_floor(&k, 1, 1);
        const uint32_t before = hist_holdrand;
        add_floor(&k, 1, 1);
        hist_srand(before);
        if (n == 2996)
            (void)hist_rand();
        const int l = 5 + hist_rand() % 24;
        EXPECT_EQ(k.rows[31].left, l) << n;
        EXPECT_EQ(k.rows[31].right - k.rows[31].left, 6) << n;
    }
}

TEST(Map, WidthsBySetting)
{
    // Non-progressive: 6 + rand % 10 whatever the height.
    {
        map_t m = fresh_map(5, 0, 1);
        const uint32_t before = hist_holdrand;
        add_floor(&m, 0, 1);  // row 31
        hist_srand(before);
        const int b = 6 + hist_rand() % 10;
        const int left = 5 + hist_rand() % (30 - b);
        EXPECT_EQ(m.rows[31].left, left);
        EXPECT_EQ(m.rows[31].right, left + b);
    }
    // Tiny beyond floor 1500 (B = 4): w = -2 becomes a one-column step.
    {
        map_t m = fresh_map(5, 1, 4);
        while (m.rows[31].number < 8005)
            add_floor(&m, 1, 4);
        const uint32_t before = hist_holdrand;
        add_floor(&m, 1, 4);  // row 8006
        hist_srand(before);
        const int left = 5 + hist_rand() % 29;
        EXPECT_EQ(m.rows[31].left, left);
        EXPECT_EQ(m.rows[31].right, left + 1);
    }
    // Wide adds two columns to the late fixed widths (B = 3 from row 10000).
    EXPECT_EQ(row_at(10006, 1, 0).right - row_at(10006, 1, 0).left, 5);
    EXPECT_EQ(row_at(60006, 1, 1).right - row_at(60006, 1, 1).left, 2);
}

TEST(Map, Queries)
{
    map_t m = fresh_map(3);
    m.off = 21;  // surfaces move down by off mod 16 = 5
    // The bottom floor is row index 2: surface 16 * 27 + 5 = 437.
    int fy = -1, x1 = -1, x2 = -1;
    getFloorData(&m, 437, &fy, &x1, &x2);
    EXPECT_EQ(fy, 16 * 27 + 5);  // the row containing 437 is index 29 - 438/16 = 2
    EXPECT_EQ(x1, -2);
    EXPECT_EQ(x2, 657);
    EXPECT_EQ(get_level(&m, 437), 1);
    EXPECT_NE(is_solid(&m, 300, 437), 0);
    EXPECT_EQ(is_solid(&m, 300, 479), 0);
    EXPECT_EQ(is_solid(&m, 300, -34), 0);
    EXPECT_EQ(get_level(&m, 479), 0);
    EXPECT_EQ(get_level(&m, -33), m.rows[31].number);
    // An empty row leaves the outputs alone.
    fy = x1 = x2 = 7;
    getFloorData(&m, 16 * (29 - 3), &fy, &x1, &x2);
    EXPECT_EQ(fy, 7);
    EXPECT_EQ(x2, 7);
}

}  // namespace
