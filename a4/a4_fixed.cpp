// Fixed-point conversion, multiplication and division, in 64-bit integer
// arithmetic so that results do not depend on the floating-point unit.
#include "a4/a4_fixed.h"

#include <cmath>

#include "a4/a4_errno.h"

namespace {
constexpr int k_erange = 34;
void report_range() { *allegro_errno = k_erange; }
}  // namespace

fixed ftofix(double x) {
    if (std::isnan(x)) return fixed(INT32_MIN);
    if (x > 32767.0) {
        report_range();
        return 0x7FFFFFFF;
    }
    if (x < -32767.0) {
        report_range();
        return -0x7FFFFFFF;
    }
    return fixed(std::lround(x * 65536.0));
}

double fixtof(fixed x) { return double(x) / 65536.0; }

fixed fixmul(fixed a, fixed b) {
    const int64_t p = int64_t(a) * int64_t(b);
    if (p > 0x7FFF00000000LL) {
        report_range();
        return 0x7FFFFFFF;
    }
    if (p < -0x7FFF00000000LL) {
        report_range();
        return -0x7FFFFFFF;
    }
    if (p >= 0) return fixed((p + 0x8000) >> 16);
    return fixed(-((0x8000 - p) >> 16));
}

fixed fixdiv(fixed a, fixed b) {
    if (b == 0) {
        report_range();
        return a >= 0 ? 0x7FFFFFFF : -0x7FFFFFFF;
    }
    // Negation and magnitude in 64 bits: -INT32_MIN does not fit 32 bits.
    int64_t A = a, B = b;
    if (B < 0) {
        A = -A;
        B = -B;
    }
    const int64_t limit = B * 0x7FFF;
    if (A > limit) {
        report_range();
        return 0x7FFFFFFF;
    }
    if (A < -limit) {
        report_range();
        return -0x7FFFFFFF;
    }
    const int64_t mag = A < 0 ? -A : A;
    const int64_t q = ((mag << 17) + B) / (2 * B);
    return fixed(A < 0 ? -q : q);
}
