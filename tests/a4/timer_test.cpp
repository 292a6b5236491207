// Timer table, catch-up, removal from a callback, and rest() on the fake
// clock and on the virtual clock of a headless run.
#include "sys_fixture.h"

namespace {

constexpr uint64_t MS = 1000000;

int calls_a = 0, calls_b = 0;
std::vector<uint64_t> call_times;
void tick_a()
{
    ++calls_a;
    call_times.push_back(plat_ticks_ns());
}
void tick_b() { ++calls_b; }

class TimerTest : public SysTest {
protected:
    void SetUp() override
    {
        SysTest::SetUp();
        calls_a = calls_b = 0;
        call_times.clear();
    }
};

template <int N>
void numbered() {}

}  // namespace

TEST_F(TimerTest, InstallRefusesBadArgumentsAndAFullTable)
{
    EXPECT_EQ(install_int(tick_a, 0), -1);
    EXPECT_EQ(install_int(nullptr, 10), -1);
    EXPECT_EQ(a4_timer_next_due_in(), UINT64_MAX);

    void (*procs[])() = {numbered<0>, numbered<1>, numbered<2>, numbered<3>,
                         numbered<4>, numbered<5>, numbered<6>, numbered<7>};
    for (auto p : procs)
        EXPECT_EQ(install_int(p, 100), 0);
    EXPECT_EQ(install_int(tick_a, 10), -1) << "a ninth callback";

    // Re-installing one of the eight re-times it from now.
    fake_clock::now += 30 * MS;
    EXPECT_EQ(install_int(numbered<3>, 40), 0);
    EXPECT_EQ(a4_timer_next_due_in(), 40 * MS);
    fake_clock::now += 40 * MS;  // numbered<0..7> other than 3 were due at 100 ms
    EXPECT_EQ(a4_timer_next_due_in(), 0u);

    // A freed slot takes a new callback.
    remove_int(numbered<5>);
    EXPECT_EQ(install_int(tick_a, 10), 0);
}

TEST_F(TimerTest, LongPeriodsDoNotOverflow)
{
    ASSERT_EQ(install_int(tick_a, 5000), 0);
    EXPECT_EQ(a4_timer_next_due_in(), 5000 * MS);
}

TEST_F(TimerTest, ServiceCatchesUpAtMost25Times)
{
    struct row {
        uint64_t late_ms;  // time since install
        int calls;
        uint64_t next_in_ms;
    } rows[] = {
        {19, 0, 1},
        {20, 1, 20},     // exactly due counts
        {100, 5, 20},    // five periods behind
        {110, 5, 10},
        {1000, 25, 20},  // backlog dropped: the next call falls a period after now
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.late_ms);
        a4_timer_reset_for_test();
        calls_a = 0;
        ASSERT_EQ(install_int(tick_a, 20), 0);
        fake_clock::now += r.late_ms * MS;
        a4_timer_service();
        EXPECT_EQ(calls_a, r.calls);
        EXPECT_EQ(a4_timer_next_due_in(), r.next_in_ms * MS);
    }
}

TEST_F(TimerTest, NextDueIsTheEarliestInstalledSlot)
{
    ASSERT_EQ(install_int(tick_a, 50), 0);
    ASSERT_EQ(install_int(tick_b, 30), 0);
    EXPECT_EQ(a4_timer_next_due_in(), 30 * MS);
    remove_int(tick_b);
    EXPECT_EQ(a4_timer_next_due_in(), 50 * MS) << "removed slots do not count";
    fake_clock::now += 60 * MS;
    EXPECT_EQ(a4_timer_next_due_in(), 0u);
}

namespace {
int self_removals = 0;
void removes_itself()
{
    ++self_removals;
    remove_int(removes_itself);
}
int reinstalls = 0;
void reinstalls_itself()
{
    ++reinstalls;
    install_int(reinstalls_itself, 20);
}
int nested = 0;
void services_again()
{
    ++nested;
    a4_timer_service();  // must not recurse
    vsync();
}
}  // namespace

TEST_F(TimerTest, CallbacksMayRemoveOrReinstallThemselvesWhileCatchingUp)
{
    self_removals = reinstalls = 0;
    ASSERT_EQ(install_int(removes_itself, 20), 0);
    ASSERT_EQ(install_int(reinstalls_itself, 20), 0);
    ASSERT_EQ(install_int(tick_b, 20), 0);
    fake_clock::now += 200 * MS;
    a4_timer_service();
    EXPECT_EQ(self_removals, 1) << "no call after the removal, and no null call";
    EXPECT_EQ(reinstalls, 1) << "re-installed: next due a full period from now";
    EXPECT_EQ(calls_b, 10);
    fake_clock::now += 20 * MS;
    a4_timer_service();
    EXPECT_EQ(self_removals, 1);
    EXPECT_EQ(reinstalls, 2);
}

TEST_F(TimerTest, RemoveStopsTheCallbackFromTheNextServiceOn)
{
    ASSERT_EQ(install_int(tick_a, 20), 0);
    fake_clock::now += 20 * MS;
    a4_timer_service();
    remove_int(tick_a);
    remove_int(tick_b);  // not installed: nothing happens
    fake_clock::now += 100 * MS;
    a4_timer_service();
    EXPECT_EQ(calls_a, 1);
}

TEST_F(TimerTest, ServiceIsNotReentered)
{
    nested = 0;
    ASSERT_EQ(install_int(services_again, 20), 0);
    fake_clock::now += 40 * MS;
    a4_timer_service();
    EXPECT_EQ(nested, 2);
}

TEST_F(TimerTest, RestWakesAtEachDueCallbackAndNeverOversleeps)
{
    ASSERT_EQ(install_int(tick_a, 20), 0);
    const uint64_t start = fake_clock::now;
    rest(100);
    EXPECT_EQ(fake_clock::now, start + 100 * MS);
    EXPECT_EQ(calls_a, 5);
    // Each call happens at its due time, not in a burst at the end.
    ASSERT_EQ(call_times.size(), 5u);
    for (size_t i = 0; i < call_times.size(); ++i)
        EXPECT_EQ(call_times[i], start + (i + 1) * 20 * MS);
    for (uint64_t s : fake_clock::sleeps)
        EXPECT_LE(s, 20 * MS);
}

TEST_F(TimerTest, RestWithoutTimersSleepsInOnePiece)
{
    fake_presenter::install();
    rest(35);
    ASSERT_EQ(fake_clock::sleeps.size(), 1u);
    EXPECT_EQ(fake_clock::sleeps[0], 35 * MS);
    EXPECT_EQ(fake_presenter::services, 2) << "a full service before and after the sleep";

    fake_presenter::services = 0;
    fake_clock::sleeps.clear();
    rest(0);
    EXPECT_TRUE(fake_clock::sleeps.empty());
    EXPECT_EQ(fake_presenter::services, 1) << "rest(0) services once";
}

namespace {
int closes = 0;
void on_close() { ++closes; }
}  // namespace

TEST_F(TimerTest, AQuitRequestEndsRest)
{
    // The request arrives while the game sleeps (a window close); the next
    // service point hands it to the close callback and clears the flag.
    closes = 0;
    set_close_button_callback(on_close);
    ASSERT_EQ(install_int(tick_a, 20), 0);
    fake_clock::on_sleep = [] {
        if (fake_clock::sleeps.size() == 2)
            plat_request_quit();
    };
    const uint64_t start = fake_clock::now;
    rest(1000);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(plat_quit_requested());
    EXPECT_EQ(fake_clock::now, start + 40 * MS) << "rest ended right after the request";

    // A request still pending (nobody to hand it to inside a service point)
    // ends it as well.
    fake_clock::on_sleep = nullptr;
    plat_request_quit();
    rest(1000);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(fake_clock::now, start + 40 * MS);
}

namespace {
int resting_calls = 0;
void rests_inside_a_callback()
{
    if (resting_calls++ == 0)
        rest(50);
}
}  // namespace

TEST_F(HeadlessTest, RestAdvancesTheVirtualClockAndRunsTimers)
{
    calls_a = 0;
    call_times.clear();
    ASSERT_EQ(install_int(tick_a, 20), 0);
    const uint64_t start = plat_ticks_ns();
    rest(1000);
    EXPECT_EQ(plat_ticks_ns(), start + 1000 * MS);
    EXPECT_EQ(calls_a, 50) << "every due time passed, none lost to the catch-up limit";
    EXPECT_EQ(call_times.back(), start + 1000 * MS);
}

TEST_F(HeadlessTest, RestFromInsideACallbackEnds)
{
    // The due timer cannot be serviced from inside its own service; without
    // a sleep the virtual clock would never reach the end.
    resting_calls = 0;
    ASSERT_EQ(install_int(rests_inside_a_callback, 20), 0);
    const uint64_t start = plat_ticks_ns();
    rest(20);
    EXPECT_EQ(plat_ticks_ns(), start + 70 * MS);
    // The closing service caught up on the time the inner rest took.
    EXPECT_EQ(resting_calls, 3);
}

TEST_F(HeadlessTest, QuitRequestEndsRest)
{
    closes = 0;
    set_close_button_callback(on_close);
    plat_request_quit();
    const uint64_t start = plat_ticks_ns();
    rest(1000);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(plat_ticks_ns(), start);
}
