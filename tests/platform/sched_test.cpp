// The tick scheduler against a fake clock: catch-up, dropped ticks, stalls,
// the interpolation factor, speed, and headless virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/plat_sdl.h"
#include "platform/sched.h"
#include "tests/support/args.h"
#include "tests/support/fake_clock.h"
#include "tests/support/scratch.h"

namespace {

// One millisecond in the clock's nanoseconds.
constexpr uint64_t MS = 1000000;

int g_services = 0;

void count_service() { ++g_services; }

class Sched : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_services = 0;
        sched_reset_for_test();
        // The fake clock starts at one second, not zero, and moves only when a test or a sleep
        // moves it.
        fake_clock::install(1000 * MS);
        sched_set_service(count_service);
    }
    void TearDown() override
    {
        plat_set_clock_for_test(nullptr, nullptr);
        sched_reset_for_test();
    }

    // Waits once; returns the fake time that passed inside the wait.
    static uint64_t wait()
    {
        uint64_t before = fake_clock::now;
        sched_wait_tick();
        return fake_clock::now - before;
    }
};

TEST_F(Sched, SpeedOutsideSaneRangeMeansNormalSpeed)
{
    // The lower bound is exclusive, so 0.01 itself is refused. A huge but finite speed is cut to
    // 1000, while infinity and NaN fall back to normal speed.
    struct Case {
        double in, out;
    } cases[] = {
        {0.005, 1.0}, {0.0, 1.0}, {-1.0, 1.0}, {0.01, 1.0},
        {std::numeric_limits<double>::quiet_NaN(), 1.0},
        {std::numeric_limits<double>::infinity(), 1.0},
        {-std::numeric_limits<double>::infinity(), 1.0},
        {0.5, 0.5}, {2.0, 2.0}, {1e300, 1000.0},
    };
    for (const Case& c : cases) {
        sched_set_speed(c.in);
        EXPECT_EQ(sched_speed(), c.out) << c.in;
    }
}

TEST_F(Sched, TicksFollowRealTimeTimesSpeed)
{
    for (double speed : {1.0, 2.0, 0.5}) {
        // Ticks and time base carry over between speeds, so each round starts from a clean
        // scheduler.
        sched_reset_for_test();
        sched_set_speed(speed);
        uint64_t start = fake_clock::now;
        sched_init();
        while (fake_clock::now - start < 1000 * MS)
            sched_wait_tick();
        // A tick lasts 20 ms, so one second holds 50 at normal speed, 100 at double and 25 at
        // half. The tolerance of one covers a tick that falls on the edge of the second.
        EXPECT_NEAR(static_cast<double>(sched_ticks()), 50.0 * speed, 1.0) << speed;
        EXPECT_EQ(sched_dropped_ticks(), 0u);
    }
}

TEST_F(Sched, WaitingSleepsInShortSlicesAndServicesEachPass)
{
    sched_init();
    EXPECT_EQ(wait(), 20 * MS);
    ASSERT_FALSE(fake_clock::sleeps.empty());
    for (uint64_t s : fake_clock::sleeps)
        EXPECT_LE(s, 2 * MS);
    // The service runs once per pass. The last pass finds the tick due and does not sleep, hence
    // one more service than sleeps: ten sleeps of 2 ms would go with eleven services.
    EXPECT_EQ(g_services, static_cast<int>(fake_clock::sleeps.size()) + 1);

    // A presenter that shows a frame replaces that pass's sleep.
    static int presents = 0;
    sched_set_presenter([] {
        ++presents;
        fake_clock::now += 5 * MS;  // showing a frame takes time
        return true;
    });
    fake_clock::sleeps.clear();
    EXPECT_EQ(wait(), 20 * MS);
    EXPECT_TRUE(fake_clock::sleeps.empty());
    // Each frame moves the clock by 5 ms, so four of them fill the 20 ms tick and no sleep is
    // needed.
    EXPECT_EQ(presents, 4);
}

TEST_F(Sched, LongTickIsCaughtUpWithAtMostFiveTicks)
{
    sched_init();
    wait();
    // 200 ms are ten ticks owed. Five are kept for catching up and five are dropped.
    fake_clock::now += 200 * MS;  // one tick of heavy work
    // This wait uses the first of the five kept ticks, the loop below uses the other four, and the
    // wait after that has to cover a full tick again.
    EXPECT_EQ(wait(), 0u);
    EXPECT_EQ(sched_dropped_ticks(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(wait(), 0u) << i;
    EXPECT_EQ(wait(), 20 * MS);
    // One tick before the heavy work, five caught up and one waited for: 7. Dropped ticks are not
    // part of the count.
    EXPECT_EQ(sched_ticks(), 7u);
    EXPECT_EQ(sched_dropped_ticks(), 5u);
}

TEST_F(Sched, StallForgetsOwedTime)
{
    sched_init();
    wait();
    // A gap this long is treated as a stall, unlike the 200 ms above. The whole debt is forgotten,
    // nothing is caught up, and nothing counts as dropped.
    fake_clock::now += 1000 * MS;  // a dialog, a debugger, a window drag
    EXPECT_EQ(wait(), 20 * MS);
    EXPECT_EQ(sched_dropped_ticks(), 0u);
    EXPECT_EQ(sched_ticks(), 2u);
}

TEST_F(Sched, AlphaIsTheCoveredFractionOfTheNextTick)
{
    EXPECT_EQ(sched_alpha(), 1.0f);  // before the time base is taken
    sched_init();
    wait();
    EXPECT_NEAR(sched_alpha(), 0.0f, 1e-6);
    fake_clock::now += 10 * MS;
    // 10 ms of a 20 ms tick.
    EXPECT_NEAR(sched_alpha(), 0.5f, 1e-6);
    fake_clock::now += 10 * MS;
    EXPECT_EQ(sched_alpha(), 1.0f);
    fake_clock::now += 5 * MS;
    // 25 ms would give 1.25, but the factor is held at 1 so that drawing never runs past the next
    // tick.
    EXPECT_EQ(sched_alpha(), 1.0f);

    // 130 ms owed: cut to 100 ms, one tick dropped.
    fake_clock::now += 105 * MS;
    // Asking for the factor does the cut by itself; no wait has run since the time was added. The
    // five ticks kept are then handed out below without any time passing.
    EXPECT_EQ(sched_alpha(), 1.0f);
    EXPECT_EQ(sched_dropped_ticks(), 1u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(wait(), 0u) << i;
    EXPECT_EQ(wait(), 20 * MS);
}

TEST_F(Sched, ResyncDropsOwedTime)
{
    sched_init();
    // Three ticks are owed at this point. Without the resync the next wait would return at once.
    fake_clock::now += 60 * MS;
    sched_resync();
    EXPECT_EQ(wait(), 20 * MS);
}

TEST_F(Sched, VirtualModeAdvancesOnlyByWaits)
{
    sched_init();
    sched_set_virtual(true);
    EXPECT_TRUE(sched_is_virtual());
    uint64_t t0 = plat_ticks_ns();
    for (int i = 0; i < 10; ++i)
        sched_wait_tick();
    // Each of the ten waits adds one tick of 20 ms to the platform's clock, and the empty sleep
    // list shows that no real waiting took place.
    EXPECT_EQ(plat_ticks_ns() - t0, 200 * MS);
    EXPECT_TRUE(fake_clock::sleeps.empty());
    EXPECT_EQ(g_services, 10);  // events and timers keep pace
    EXPECT_EQ(sched_alpha(), 1.0f);
    sched_set_virtual(false);
    EXPECT_FALSE(sched_is_virtual());
}

// Works without the fixture, since a headless start has to choose virtual time by itself. That is
// why the test resets the scheduler at both ends.
TEST(SchedHeadless, ThousandWaitsAreTwentyVirtualSeconds)
{
    sched_reset_for_test();
    // Upper case is accepted for this option, whereas the folder options need their exact case.
    arg_list args{"--HEADLESS", "--user-dir", scratch_dir()};
    ASSERT_TRUE(plat_init(args.argc(), args.argv()));
    ASSERT_TRUE(plat_headless());
    ASSERT_TRUE(sched_is_virtual());
    uint64_t t0 = plat_ticks_ns();
    EXPECT_EQ(t0, 0u);  // every headless run starts its clock at zero
    for (int i = 0; i < 1000; ++i)
        sched_wait_tick();
    EXPECT_EQ(sched_ticks(), 1000u);
    EXPECT_EQ(sched_dropped_ticks(), 0u);
    // 1000 ticks of 20 ms, with no rounding error gathered over the run.
    EXPECT_EQ(plat_ticks_ns() - t0, 20000 * MS);
    EXPECT_EQ(sched_alpha(), 1.0f);
    plat_shutdown();
    sched_reset_for_test();
}

}  // namespace
