// The map generator and the effects generator.
#include <bit>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/sim/rand.h"
#include "x87/x87.h"

namespace {

// Saves and restores the generators' process-wide state around each test.
class Rand : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_hold_ = hist_holdrand;
        saved_seed_ = seed;
        saved_rec_ = rec_seed;
    }
    void TearDown() override
    {
        hist_holdrand = saved_hold_;
        seed = saved_seed_;
        rec_seed = saved_rec_;
    }

private:
    uint32_t saved_hold_ = 0;
    double saved_seed_ = 0;
    int32_t saved_rec_ = 0;
};

std::vector<int> map_values(uint32_t s, int n)
{
    hist_srand(s);
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(hist_rand());
    return v;
}

TEST_F(Rand, MapGeneratorSequences)
{
    EXPECT_EQ(map_values(1, 5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
    EXPECT_EQ(map_values(0, 3), (std::vector<int>{38, 7719, 21238}));
    // The state wraps modulo 2^32 and the result is bits 16..30 of it.
    hist_srand(0xFFFFFFFFu);
    const int v = hist_rand();
    EXPECT_EQ(hist_holdrand, 0xFFFFFFFFu * 214013u + 2531011u);
    EXPECT_EQ(v, static_cast<int>((hist_holdrand >> 16) & 0x7FFF));
}

// Read before any test runs: the state is constant-initialised, so it is
// already set when this file's dynamic initialisation happens.
const uint32_t holdrand_at_start = hist_holdrand;

TEST_F(Rand, MapGeneratorStartsFromStateOne)
{
    EXPECT_EQ(holdrand_at_start, 1u);
}

TEST_F(Rand, EffectsGeneratorZeroSeedStaysZero)
{
    seed = 0;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(new_rand(), 0);
    EXPECT_EQ(std::bit_cast<uint64_t>(seed), 0u);
}

// Expected values from an exact rational model of the steps, rounding to 64
// significant bits after each operation.
TEST_F(Rand, EffectsGeneratorFirstSteps)
{
    // seed 1: T is the constant itself; the result is trunc(0.4294... * 65535).
    new_srand(1);
    EXPECT_EQ(std::bit_cast<uint64_t>(seed), 0x3FF0000000000000ull);
    EXPECT_EQ(new_rand(), 28143);
    EXPECT_EQ(std::bit_cast<uint64_t>(seed), 0x3FF6DF055AEEF527ull); // the double nearest 1.4294484665

    // 50000 * 1.4294... = 71472.4...: one reduction; the kept seed is the
    // reduced value rounded to double.
    new_srand(50000);
    EXPECT_EQ(new_rand(), 27742);
    EXPECT_EQ(seed, 0x1.7316c5f06f695p+12); // 5937.423325000001

    new_srand(12345);
    std::vector<int> v;
    for (int i = 0; i < 5; ++i)
        v.push_back(new_rand());
    EXPECT_EQ(v, (std::vector<int>{35475, 53832, 38161, 29866, 18632}));
    EXPECT_EQ(seed, 0x1.fce48c881a0d0p+12);
}

TEST_F(Rand, EffectsGeneratorStaysInRange)
{
    seed = 2366;
    for (int i = 0; i < 20000; ++i) {
        const int v = new_rand();
        ASSERT_GE(v, 0) << "step " << i;
        ASSERT_LE(v, 65534) << "step " << i;
        ASSERT_GE(seed, 0.0) << "step " << i;
        ASSERT_LE(seed, 65535.0) << "step " << i;
    }
}

TEST_F(Rand, EffectsGeneratorDoesNotHangOnHugeSeeds)
{
    // Past 2^80 subtracting 65535 no longer changes T; the result is then
    // the integer indefinite, as the fraction of such a T is out of range.
    seed = 1e30;
    EXPECT_EQ(new_rand(), INT32_MIN);
    seed = std::bit_cast<double>(0x7FF0000000000000ull); // infinity
    EXPECT_EQ(new_rand(), INT32_MIN);
}

TEST_F(Rand, SeedingAtStartUp)
{
    rand_seed_startup(0);
    EXPECT_EQ(hist_holdrand, 0u);
    rand_seed_effects_startup(); // hist_rand() = 38
    EXPECT_EQ(seed, 38.0);
    hist_srand(1);
    hist_rand(); // 41
    hist_rand(); // 18467 % 2367 = 1898
    rand_seed_effects_startup();
    EXPECT_EQ(seed, 6334.0 - 2 * 2367.0);
}

TEST_F(Rand, SeedingARecordedGame)
{
    hist_srand(1);
    const int32_t s = rand_seed_game(true, 0, 999);
    EXPECT_EQ(seed, 41.0);  // the running sequence's next value
    EXPECT_EQ(s, 38);       // first value after seeding with the time 0
    EXPECT_EQ(rec_seed, 38);
    EXPECT_EQ(hist_holdrand, 38u);
}

TEST_F(Rand, APlayedReplayGetsTheSameTowerWhateverTheEffectsDo)
{
    auto tower = [](uint32_t running_state, double effects_seed) {
        hist_srand(running_state);
        seed = effects_seed;
        rand_seed_game(false, 0, 424242);
        std::vector<int> v;
        for (int i = 0; i < 60; ++i) {
            v.push_back(hist_rand());
            new_rand(); // effects interleaved with the floors
        }
        return v;
    };
    const std::vector<int> first = tower(1, 7);
    EXPECT_EQ(rec_seed, 424242);
    EXPECT_EQ(first, tower(987654321, 31337));
    EXPECT_EQ(first, map_values(424242, 60));
}

} // namespace
