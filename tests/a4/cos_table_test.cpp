// The 16.16 cosine table against its definition.
#include <gtest/gtest.h>

#include <cmath>

#include "a4/a4_fixed.h"

// A full turn has 512 steps, so 64 is 45 degrees: 0.70711 * 65536 rounds to 46341.
TEST(CosTable, SpotValues)
{
    struct {
        int i, v;
    } rows[] = {{0, 65536}, {1, 65531},  {2, 65516}, {3, 65492},    {32, 60547}, {64, 46341},
                {100, 22078}, {128, 0}, {256, -65536}, {384, 0}, {511, 65531}};
    for (auto r : rows)
        EXPECT_EQ(_cos_tbl[r.i], r.v) << r.i;
}

// Exact equality is required; an entry off by one unit fails.
TEST(CosTable, EveryEntryIsTheRoundedCosine)
{
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(_cos_tbl[i], std::lround(std::cos(i * 2 * M_PI / 512) * 65536)) << i;
}
