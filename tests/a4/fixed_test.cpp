/*
 * Checks 16.16 fixed-point arithmetic, where 0x10000 is 1.0: rounding, saturation, and the error
 * number that goes with saturation.
 */
#include <cmath>

#include "a4_fixture.h"

namespace {

using Fixed = A4Test;

TEST_F(Fixed, MultiplyAndDivideRoundAndSaturate) {
    struct Case {
        const char* what;
        fixed got, want;
        bool range;
    };
    // Each call starts with a cleared error number.
    auto run = [](fixed (*f)(fixed, fixed), fixed a, fixed b) {
        *allegro_errno = 0;
        return f(a, b);
    };
    // Halves round away from zero: 1 * 0x8000 is half a unit and gives 1, and the negative gives
    // -1. Values above 32767.0 saturate even if 32 bits could hold them: 0x7FFF0000 * 0x10001
    // would be 0x7FFF7FFF but gives 0x7FFFFFFF.
    const Case cases[] = {
        {"1*1", run(fixmul, 0x10000, 0x10000), 0x10000, false},
        {"tiny half up", run(fixmul, 1, 0x8000), 1, false},
        {"tiny half down", run(fixmul, -1, 0x8000), -1, false},
        {"below half", run(fixmul, 1, 0x7FFF), 0, false},
        {"largest", run(fixmul, 0x7FFF0000, 0x10000), 0x7FFF0000, false},
        {"overflow", run(fixmul, 0x7FFF0000, 0x10001), 0x7FFFFFFF, true},
        {"negative", run(fixmul, -0x10000, 0x18000), -98304, false},
        {"div by zero", run(fixdiv, 0x10000, 0), 0x7FFFFFFF, true},
        {"neg div by zero", run(fixdiv, -0x10000, 0), -0x7FFFFFFF, true},
        {"third", run(fixdiv, 0x10000, 0x30000), 21845, false},
        {"minus third", run(fixdiv, -0x10000, 0x30000), -21845, false},
        {"by minus three", run(fixdiv, 0x10000, -0x30000), -21845, false},
        {"two thirds", run(fixdiv, 0x20000, 0x30000), 43691, false},
        {"too big", run(fixdiv, 0x10000, 1), 0x7FFFFFFF, true},
        {"edge", run(fixdiv, 32767, 1), 0x7FFF0000, false},
        {"most negative by minus one", run(fixdiv, INT32_MIN, -1), 0x7FFFFFFF, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    *allegro_errno = 0;
    fixmul(0x7FFF0000, 0x10001);
    EXPECT_EQ(*allegro_errno, 34);
    *allegro_errno = 0;
    // An inexact quotient is rounded and is no error.
    fixdiv(0x10000, 0x30000);
    EXPECT_EQ(*allegro_errno, 0);
}

TEST_F(Fixed, ConversionsFromDouble) {
    EXPECT_EQ(ftofix(1.5), 0x18000);
    EXPECT_EQ(ftofix(-0.5 / 65536), -1);
    EXPECT_EQ(ftofix(32767.0), 0x7FFF0000);
    *allegro_errno = 0;
    // 32767.0 is the last value that converts; above it the result saturates.
    EXPECT_EQ(ftofix(32768.0), 0x7FFFFFFF);
    EXPECT_EQ(*allegro_errno, 34);
    *allegro_errno = 0;
    // NaN has its own result and leaves the error number alone.
    EXPECT_EQ(ftofix(std::nan("")), INT32_MIN);
    EXPECT_EQ(*allegro_errno, 0);
    EXPECT_EQ(fixtof(0x8000), 0.5);
}

}  // namespace
