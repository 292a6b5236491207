// Differential test of the software arithmetic against the host's x87 unit.
// SKYHOP_X87_DIFF_CASES sets the number of cases per operation (and per
// precision control), SKYHOP_X87_DIFF_SEED the generator's seed, so that a
// much larger independent run needs no rebuild.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "x87_gen.h"
#include "x87_host.h"

namespace {

// Unset, non-numeric, zero and negative settings all end at the default of 20000, because strtol
// gives 0 for text that doesn't start with a number.
long diff_cases()
{
    const char* v = std::getenv("SKYHOP_X87_DIFF_CASES");
    const long n = v ? std::strtol(v, nullptr, 10) : 0;
    return n > 0 ? n : 20000;
}

// Base 0 lets the variable be decimal or 0x-prefixed hex. Multiplying the salt by an odd constant
// maps different salts to different values modulo 2^64, so tests with different salts start from
// different seeds even when they share one SKYHOP_X87_DIFF_SEED. A new test needs a salt of its
// own, or it repeats another test's seed.
uint64_t diff_seed(uint64_t salt)
{
    const char* v = std::getenv("SKYHOP_X87_DIFF_SEED");
    return (v ? std::strtoull(v, nullptr, 0) : 0x5EED5EEDull) ^ (salt * 0x9E3779B97F4A7C15ull);
}

std::string hex(x87_t v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04X:%016" PRIX64, v.sign_exponent, v.significand);
    return buf;
}

// Bit-for-bit equality, with the padding fields checked on the first argument only. The module's
// result therefore has to be passed first and the host's second; swapped, stray padding in the
// module's result would go unnoticed.
bool same(x87_t a, x87_t b) { return x87_identical(a, b) && a.reserved16 == 0 && a.reserved32 == 0; }

// Counts differences for one operation; shows the first few in full.
struct diff_log {
    std::string op;
    long cases = 0;
    long differences = 0;
    void check(bool equal, const std::string& what)
    {
        ++cases;
        if (equal)
            return;
        // ADD_FAILURE doesn't stop the test, so the run goes on and counts every difference while
        // printing only the first eight.
        if (++differences <= 8) {
            ADD_FAILURE() << op << ": " << what;
        }
    }
    // The total is reported when the log goes out of scope, so a log has to live exactly as long
    // as the set of cases it describes. In MatchesHostInEveryPrecision that is one precision
    // control.
    ~diff_log()
    {
        EXPECT_EQ(differences, 0) << op << ": " << differences << " of " << cases << " cases differ";
    }
};

#ifdef SKYHOP_HOST_X87

using soft_binop = x87_t (*)(x87_t, x87_t, int);
using host_binop = x87_t (*)(x87_t, x87_t, int);

struct binop_case {
    const char* name;
    soft_binop soft;
    host_binop host;
    // Computes the same a op b as host, with the operands in the other registers. It does not
    // compute b op a, which HostReferenceComputesAOpB pins down for sub and div.
    host_binop host_swapped;
    x87_t (*soft64)(x87_t, x87_t);
};

// The order matters: the tests pick an operation by its index here, and
// MatchesHostInEveryPrecision treats index 3 as the divide.
const binop_case binops[] = {
    {"add", x87_add_pc, host_add, host_add_swapped, x87_add},
    {"sub", x87_sub_pc, host_sub, host_sub_swapped, x87_sub},
    {"mul", x87_mul_pc, host_mul, host_mul_swapped, x87_mul},
    {"div", x87_div_pc, host_div, host_div_swapped, x87_div},
};

x87_t dbl(uint64_t bits) { return host_from_f64_bits(bits); }

// An infinity has exactly 0x8000000000000000 as its significand, so the strict comparison leaves
// it out. It also leaves out pseudo-NaNs, whose top bit is clear; those fall under is_invalid, and
// no value satisfies both tests.
bool is_nan(x87_t v) { return (v.sign_exponent & 0x7FFF) == 0x7FFF && v.significand > 0x8000000000000000ull; }
bool is_invalid(x87_t v)
{
    // Exponent 0 is exempt because zeros and denormals rightly have a clear top bit. With any
    // other exponent the 80-bit format requires that bit to be set.
    const int e = v.sign_exponent & 0x7FFF;
    return e != 0 && (v.significand >> 63) == 0;
}

// One known departure from the hardware: with a NaN on one side and an
// invalid encoding (unnormal, pseudo-zero, pseudo-infinity, pseudo-NaN) on
// the other, the x87 units tried return the real indefinite, while this
// module follows its documented rule that the NaN takes precedence. The
// game never makes invalid encodings, so replays are not affected. Returns
// true for such a pair, checking the module against the rule and accepting
// either answer from the hardware.
struct nan_vs_invalid {
    std::string op;
    long cases = 0;
    long hardware_indefinite = 0;
    bool handle(x87_t a, x87_t b, x87_t got, x87_t host, diff_log& log, const std::string& what)
    {
        // Points at the NaN operand when the other one is invalid, whichever side it is on. Every
        // other pair, two NaNs included, gives null and is left to the caller's ordinary
        // comparison.
        const x87_t* nan = is_nan(a) && is_invalid(b) ? &a : is_nan(b) && is_invalid(a) ? &b : nullptr;
        if (!nan)
            return false;
        ++cases;
        // The expected result is the operand NaN made quiet by setting bit 62, with sign and
        // payload kept: 7FFF:8000000000000001 becomes 7FFF:C000000000000001.
        const x87_t rule = x87_make(nan->sign_exponent, nan->significand | 0x4000000000000000ull);
        const bool host_indefinite = x87_identical(host, x87_make(0xFFFF, 0xC000000000000000ull));
        hardware_indefinite += host_indefinite;
        log.check(same(got, rule) && (host_indefinite || x87_identical(host, rule)), "NaN vs invalid " + what);
        return true;
    }
    ~nan_vs_invalid()
    {
        if (cases)
            std::printf("[ note     ] %s, NaN with an invalid operand: %ld cases; the host returned the "
                        "real indefinite in %ld, the module the NaN\n",
                        op.c_str(), cases, hardware_indefinite);
    }
};

#endif

} // namespace

#ifdef SKYHOP_HOST_X87

// The reference itself: operand order and precision control as intended.
TEST(X87Diff, HostReferenceComputesAOpB)
{
    // Subtraction and division show up a wrong operand order, which addition and multiplication
    // would hide: 3 - 1 must give 2 and not -2, and 1 / 4 must give 0.25 and not 4. Both register
    // arrangements have to pass before the host can serve as a reference.
    const x87_t three = dbl(0x4008000000000000ull), one = dbl(0x3FF0000000000000ull);
    EXPECT_EQ(host_to_f64_bits(host_sub(three, one, 64)), 0x4000000000000000ull);
    EXPECT_EQ(host_to_f64_bits(host_sub_swapped(three, one, 64)), 0x4000000000000000ull);
    EXPECT_EQ(host_to_f64_bits(host_div(one, dbl(0x4010000000000000ull), 64)), 0x3FD0000000000000ull);
    EXPECT_EQ(host_to_f64_bits(host_div_swapped(one, dbl(0x4010000000000000ull), 64)), 0x3FD0000000000000ull);
    // 1/3 at 24 bits has a short significand.
    EXPECT_EQ(host_div(one, three, 24).significand & 0xFFFFFFFFFFull, 0u);
    // A 24-bit result leaves the low 40 of the 64 significand bits zero, which is what the mask
    // covers. At 64 bits the repeating pattern of 1/3 fills them, so the two checks together prove
    // that the precision control takes effect.
    EXPECT_NE(host_div(one, three, 64).significand & 0xFFFFFFFFFFull, 0u);
}

class X87DiffArith : public ::testing::TestWithParam<int> {};

TEST_P(X87DiffArith, MatchesHostInEveryPrecision)
{
    const binop_case& op = binops[GetParam()];
    for (const int pc : {24, 53, 64}) {
        diff_log log{std::string(op.name) + " pc" + std::to_string(pc)};
        nan_vs_invalid departure{log.op};
        // The salt index * 8 + pc is different for all twelve combinations: add uses 24, 53 and
        // 64, div uses 48, 77 and 88.
        x87_rng r{diff_seed(static_cast<uint64_t>(GetParam() * 8 + pc))};
        const long n = diff_cases();
        for (long i = 0; i < n; ++i) {
            x87_t a, b;
            // In the normal range a quotient exactly halfway between two results exists only below
            // 64 bits. At 64 bits it would need 65 significant bits, and multiplying it back by
            // the divisor would give a dividend too wide for its own significand.
            if (GetParam() == 3 && pc != 64 && r.below(4) == 0)
                gen_div_tie(r, a, b);
            else
                gen_pair(r, a, b);
            const x87_t want = op.host(a, b, pc);
            const x87_t got = op.soft(a, b, pc);
            const std::string what = hex(a) + " , " + hex(b) + " -> " + hex(got) + " host " + hex(want);
            if (departure.handle(a, b, got, want, log, what))
                continue;
            log.check(same(got, want), what);
            // The form without a precision argument must agree with the host at full precision, so
            // it is compared only in this round.
            if (pc == 64)
                log.check(same(op.soft64(a, b), want), "plain form " + hex(a) + " , " + hex(b));
        }
    }
}

// The parameters are indices into binops, and the lambda turns them into test names ending in add,
// sub, mul or div, so one operation can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(X87Ops, X87DiffArith, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(binops[i.param].name); });

// The operation does not depend on which register holds which operand.
TEST(X87Diff, OperandRegistersDoNotMatter)
{
    for (int k = 0; k < 4; ++k) {
        const binop_case& op = binops[k];
        diff_log log{std::string(op.name) + " swapped registers"};
        nan_vs_invalid departure{log.op};
        x87_rng r{diff_seed(100 + k)};
        const long n = diff_cases();
        for (long i = 0; i < n; ++i) {
            x87_t a, b;
            gen_pair(r, a, b);
            // Only the host's register arrangement changes. The module still gets a and b in the
            // usual order, and both must give a op b.
            const x87_t want = op.host_swapped(a, b, 64);
            const x87_t got = op.soft(a, b, 64);
            const std::string what = hex(a) + " , " + hex(b) + " -> " + hex(got) + " host " + hex(want);
            if (!departure.handle(a, b, got, want, log, what))
                log.check(same(got, want), what);
        }
    }
}

TEST(X87Diff, ConversionsToFloatAndDouble)
{
    diff_log f64{"to_f64"}, f32{"to_f32"}, r64{"rnd_f64"}, r32{"rnd_f32"};
    x87_rng r{diff_seed(200)};
    const long n = diff_cases();
    for (long i = 0; i < n; ++i) {
        const x87_t a = gen_value(r);
        const uint64_t w64 = host_to_f64_bits(a);
        const uint32_t w32 = host_to_f32_bits(a);
        char buf[64];
        std::snprintf(buf, sizeof buf, " -> %016" PRIX64 " host %016" PRIX64, x87_to_f64_bits(a), w64);
        f64.check(x87_to_f64_bits(a) == w64, hex(a) + buf);
        f64.check(std::bit_cast<uint64_t>(x87_to_f64(a)) == w64, "double form " + hex(a));
        std::snprintf(buf, sizeof buf, " -> %08" PRIX32 " host %08" PRIX32, x87_to_f32_bits(a), w32);
        f32.check(x87_to_f32_bits(a) == w32, hex(a) + buf);
        f32.check(std::bit_cast<uint32_t>(x87_to_f32(a)) == w32, "float form " + hex(a));
        // The rnd forms stay in the extended format, so the expected value is the host's narrowed
        // result widened again, which is exact.
        r64.check(same(x87_rnd_f64(a), host_from_f64_bits(w64)), hex(a));
        r32.check(same(x87_rnd_f32(a), host_from_f32_bits(w32)), hex(a));
    }
}

TEST(X87Diff, ConversionsFromFloatAndDouble)
{
    diff_log f64{"from_f64"}, f32{"from_f32"};
    x87_rng r{diff_seed(300)};
    const long n = diff_cases();
    for (long i = 0; i < n; ++i) {
        // Exponent fields spread over zero/denormal, normal and Inf/NaN.
        uint64_t d = r.next();
        uint32_t f = static_cast<uint32_t>(r.next());
        // Case 0 clears the exponent field, giving signed zeros and denormals; case 1 fills it,
        // giving infinities and NaNs. Case 2 shifts the whole mask, sign bit included: from 12
        // places for the double and 9 for the float, only positive zeros and denormals with fewer
        // possible bits remain, while shorter shifts let one exponent bit through. The default
        // keeps the raw random bits.
        switch (r.below(4)) {
        case 0: d &= 0x800FFFFFFFFFFFFFull; f &= 0x807FFFFFu; break;
        case 1: d |= 0x7FF0000000000000ull; f |= 0x7F800000u; break;
        case 2: d &= 0x800FFFFFFFFFFFFFull >> r.below(53); f &= 0x807FFFFFu >> r.below(24); break;
        default: break;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%016" PRIX64, d);
        f64.check(same(x87_from_f64_bits(d), host_from_f64_bits(d)), buf);
        f64.check(same(x87_from_f64(std::bit_cast<double>(d)), host_from_f64_bits(d)), std::string("double form ") + buf);
        std::snprintf(buf, sizeof buf, "%08" PRIX32, f);
        f32.check(same(x87_from_f32_bits(f), host_from_f32_bits(f)), buf);
        f32.check(same(x87_from_f32(std::bit_cast<float>(f)), host_from_f32_bits(f)), std::string("float form ") + buf);
    }
}

namespace {

// Near the integer boundaries: an integer part around 0, 2^31 or 2^63 and a
// fraction around 0 or one half, made exact in 64 bits.
x87_t gen_near_integer(x87_rng& r)
{
    static const uint64_t anchors[] = {0, 1, 2, 3, 0x7FFFFFFFull, 0x80000000ull, 0xFFFFFFFFull,
                                       0x7FFFFFFFFFFFFFFFull, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull};
    // The step is added modulo 2^64, so going below 0 wraps to the largest integer parts, which
    // are boundary values as well.
    uint64_t ip = anchors[r.below(10)] + static_cast<uint64_t>(r.range(-3, 3));
    if (r.below(4) == 0)
        ip = r.next() >> r.below(64);
    // Fractions in units of 2^-64: zero, exactly one half, one unit above and below it, a quarter,
    // three quarters, and the smallest and largest possible. The neighbours of one half tell
    // correct rounding from a tie decided wrongly.
    static const uint64_t halves[] = {0, 0x8000000000000000ull, 0x8000000000000001ull, 0x7FFFFFFFFFFFFFFFull,
                                      0x4000000000000000ull, 0xC000000000000000ull, 1, 0xFFFFFFFFFFFFFFFFull};
    const uint64_t fp = r.below(5) == 0 ? r.next() : halves[r.below(8)];
    const unsigned __int128 v = (static_cast<unsigned __int128>(ip) << 64) | fp;
    // Zero must leave here, since __builtin_clzll is undefined for 0 and both calls below rely on
    // a set bit.
    if (v == 0)
        return x87_make(gen_sign(r), 0);
    const uint64_t vh = static_cast<uint64_t>(v >> 64);
    const int lz = vh ? __builtin_clzll(vh) : 64 + __builtin_clzll(static_cast<uint64_t>(v));
    // Moves the leading one to bit 127 and keeps the top 64 bits; lower ones are dropped before
    // either side sees the value. For 1.5, ip is 1 and fp is one half, so lz is 63, the
    // significand is C000000000000000 and the exponent field is 16383.
    const uint64_t sig = static_cast<uint64_t>((v << lz) >> 64);
    return x87_make(static_cast<uint16_t>(gen_sign(r) | (16383 + 63 - lz)), sig);
}

} // namespace

TEST(X87Diff, ConversionsToAndFromIntegers)
{
    diff_log t32{"to_i32_trunc"}, t64{"to_i64_trunc"}, n32{"to_i32_rn"}, n64{"to_i64_rn"};
    diff_log f32{"from_i32"}, f64{"from_i64"};
    x87_rng r{diff_seed(400)};
    const long n = diff_cases();
    for (long i = 0; i < n; ++i) {
        const x87_t a = r.coin() ? gen_value(r) : gen_near_integer(r);
        // The host helper's flag selects truncation when true and rounding to nearest when false.
        // Each value goes through all four conversions, so values beyond the 32-bit range also
        // test what the narrow ones return on overflow.
        t32.check(x87_to_i32_trunc(a) == host_to_i32(a, true), hex(a));
        t64.check(x87_to_i64_trunc(a) == host_to_i64(a, true), hex(a));
        n32.check(x87_to_i32_rn(a) == host_to_i32(a, false), hex(a));
        n64.check(x87_to_i64_rn(a) == host_to_i64(a, false), hex(a));
        // The random shift spreads the magnitudes over all bit lengths; unshifted values would
        // nearly all be close to 2^63.
        const int64_t v = static_cast<int64_t>(r.next() >> r.below(64)) * (r.coin() ? -1 : 1);
        f64.check(same(x87_from_i64(v), host_from_i64(v)), std::to_string(v));
        // Random draws would practically never hit this value, whose magnitude has no positive
        // int64_t counterpart.
        f64.check(same(x87_from_i64(INT64_MIN), host_from_i64(INT64_MIN)), "INT64_MIN");
        f32.check(same(x87_from_i32(static_cast<int32_t>(v)), host_from_i32(static_cast<int32_t>(v))),
                  std::to_string(static_cast<int32_t>(v)));
    }
}

TEST(X87Diff, Comparisons)
{
    diff_log sw{"fucom_sw"}, rel{"relations"};
    x87_rng r{diff_seed(500)};
    const long n = diff_cases();
    for (long i = 0; i < n; ++i) {
        x87_t a, b;
        gen_pair(r, a, b);
        if (r.below(4) == 0) // the same value in another encoding or sign
            b = r.coin() ? x87_neg(a) : x87_make(a.sign_exponent, a.significand);
        // Exponent fields 0 and 1 have the same scale, so moving a significand with its top bit
        // set from 1 to 0 changes the encoding but not the value. The pair must compare equal
        // although the bits differ.
        if (r.below(8) == 0 && (a.sign_exponent & 0x7FFF) == 1) // normal vs pseudo-denormal
            b = x87_make(a.sign_exponent & 0x8000, a.significand);
        const uint16_t want = host_fucom_sw(a, b);
        const std::string what = hex(a) + " , " + hex(b);
        sw.check(x87_fucom_sw(a, b) == want, what);
        // The status word has C0 at 0x0100, C2 at 0x0400 and C3 at 0x4000. Packed as C3 C2 C0 they
        // give the module's codes: 0 greater, 1 less, 4 equal and 7 unordered. In the unordered
        // case x87_cmp gives 2 and every relation is false except x87_ne.
        const bool gt = want == 0x0000, lt = want == 0x0100, eq = want == 0x4000;
        const int code = gt ? 0 : lt ? 1 : eq ? 4 : 7;
        const int cmp = gt ? 1 : lt ? -1 : eq ? 0 : 2;
        rel.check(x87_fucom(a, b) == code && x87_cmp(a, b) == cmp && x87_lt(a, b) == lt && x87_gt(a, b) == gt &&
                      x87_eq(a, b) == eq && x87_ne(a, b) == !eq && x87_le(a, b) == (lt || eq) &&
                      x87_ge(a, b) == (gt || eq),
                  what);
    }
}

namespace {

// Chooses c, d, e, f so that a*b*2^32 / (c*d - e*f) lies just below an
// integer with a large denominator: there the rounding to 64 bits carries
// into the integer part about as often as not.
void craft_near_integer_quotient(x87_rng& r, int32_t a, int32_t b, int32_t& c, int32_t& d, int32_t& e, int32_t& f)
{
    const int64_t ab = static_cast<int64_t>(a) * b;
    // Negating in unsigned arithmetic gives the magnitude without signed overflow. It is at most
    // 2^62, the product of two INT32_MIN.
    const uint64_t m = ab < 0 ? 0 - static_cast<uint64_t>(ab) : static_cast<uint64_t>(ab);
    uint64_t q1 = (m >> (30 + r.below(3))) + 1;
    if (q1 < 2 || q1 >= (1ull << 31) || r.below(4) == 0)
        q1 = 2 + (r.next() >> (33 + r.below(31)));
    static const uint64_t nudges[] = {0, 1, 1, 1, 2};
    // q1 is the integer to aim at and l the denominator for it. Rounding the division down and
    // adding 1 makes l slightly too large, so the quotient falls just short of q1: with m = 1 and
    // q1 = 3, l is 1431655766 and 2^32 / l is about 2.9999999986. The nudge is 1 in three of five
    // table entries; 0 gives a quotient at or just above q1.
    const uint64_t l = static_cast<uint64_t>((static_cast<unsigned __int128>(m) << 32) / q1) + nudges[r.below(5)];
    // On this return c, d, e and f keep the caller's random values, so the case is still a usable
    // one.
    if (m == 0 || l < 2 || l >= (1ull << 62))
        return;
    // c*d just above l from the integer square root, e*f the gap.
    uint64_t s = 1ull << 31;
    // Bisection that keeps lo * lo <= l < hi * hi. It can start from hi = 2^31 because l is below
    // 2^62, and for the same reason mid * mid can't overflow.
    for (uint64_t lo = 0, hi = 1ull << 31; lo + 1 < hi;) {
        const uint64_t mid = (lo + hi) / 2;
        (mid * mid <= l ? lo : hi) = mid;
        s = lo;
    }
    const uint64_t cands[3][2] = {{s, s}, {s + 1, s}, {s + 1, s + 1}};
    // Takes the first product that reaches l and lets e * f remove the excess. For l = 7, s is 2;
    // 4 and 6 are too small, so c = d = 3, e = 2, f = 1 and 9 - 2 = 7. If s + 1 is needed but is
    // 2^31, no candidate fits an int32_t and the arguments stay as they were.
    for (const auto& cd : cands) {
        const uint64_t p = cd[0] * cd[1];
        if (p >= l && p - l <= INT32_MAX && cd[0] <= INT32_MAX) {
            c = static_cast<int32_t>(cd[0]);
            d = static_cast<int32_t>(cd[1]);
            e = static_cast<int32_t>(p - l);
            f = 1;
            if (r.coin())
                c = -c, e = -e; // negative denominator
            return;
        }
    }
}

} // namespace

TEST(X87Diff, QuotTrunc)
{
    diff_log log{"quot_trunc"};
    x87_rng r{diff_seed(600)};
    const long n = diff_cases();
    auto any32 = [&r]() {
        const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(r.next()) >> r.below(32));
        // Negated as unsigned so that INT32_MIN wraps to itself instead of overflowing.
        return r.coin() ? v : static_cast<int32_t>(0u - static_cast<uint32_t>(v));
    };
    for (long i = 0; i < n; ++i) {
        int32_t a = any32(), b = any32(), c = any32(), d = any32(), e = any32(), f = any32();
        // Only c to f are replaced, since the crafted denominator is built around the a and b
        // already drawn. Nothing filters out c*d equal to e*f, so module and host must also agree
        // on a zero denominator.
        if (r.coin())
            craft_near_integer_quotient(r, a, b, c, d, e, f);
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%d, %d, %d, %d, %d, %d) -> %d host %d", a, b, c, d, e, f,
                      x87_quot_trunc(a, b, c, d, e, f), host_quot_trunc(a, b, c, d, e, f));
        log.check(x87_quot_trunc(a, b, c, d, e, f) == host_quot_trunc(a, b, c, d, e, f), buf);
    }
}

#else

// Keeps the suite from being empty on hosts without the unit, where the comparisons above aren't
// compiled, and shows up as a skip rather than a pass.
TEST(X87Diff, NeedsAnX87Host) { GTEST_SKIP() << "no x87 unit on this architecture"; }

#endif
