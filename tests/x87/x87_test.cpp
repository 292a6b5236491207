// Edge cases of the extended arithmetic, as tables of exact bit patterns.
#include <bit>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "x87/x87.h"

namespace {

// Checks the software 80-bit arithmetic against answers fixed by hand, bit for bit. Named
// constants cover each class of encoding, and the tables combine them into rows of input and
// expected result. A test walks its table, calls the function under test and attaches the row's
// text to a failure. Arithmetic rows instead become separate parameterised tests. Values are
// compared as hexadecimal text, so signed zeros and NaN payloads count. The constants are defined
// before the tables that copy them, because initialisation within a translation unit follows
// definition order.
constexpr uint64_t J = 0x8000000000000000ull;

// Takes the sign and exponent word first, then the significand. Bit 15 is the sign and the other
// 15 bits hold the exponent biased by 16383, so 0x3FFF with only the integer bit J set is 1.0.
x87_t X(uint16_t se, uint64_t sig) { return x87_make(se, sig); }

const x87_t POS_ZERO = X(0x0000, 0), NEG_ZERO = X(0x8000, 0);
// THREE is 1.5 * 2: exponent word 0x4000 scales by 2, and 0xC000000000000000 is the integer bit
// plus one half.
const x87_t ONE = X(0x3FFF, J), TWO = X(0x4000, J), THREE = X(0x4000, 0xC000000000000000ull);
const x87_t HALF = X(0x3FFE, J), NEG_ONE = X(0xBFFF, J);
// An infinity needs the integer bit set above a zero fraction. With that bit clear the same
// exponent gives PSEUDO_INF, which arithmetic treats as an invalid operand.
const x87_t PINF = X(0x7FFF, J), NINF = X(0xFFFF, J);
// The default NaN that the tables expect from invalid operations: negative, quiet, with no
// payload.
const x87_t INDEF = X(0xFFFF, 0xC000000000000000ull);
// Exponent field 0 has the same scale as field 1, so adding these two gives significand J at
// exponent 1, which is MIN_NORMAL.
const x87_t MIN_DENORMAL = X(0x0000, 1), MAX_DENORMAL = X(0x0000, ~J);
// Both encode 2^-16382. The pseudo-denormal has its integer bit set under exponent field 0, and
// results are expected in the normal form.
const x87_t MIN_NORMAL = X(0x0001, J), PSEUDO_DENORMAL = X(0x0000, J);
// This is 2^16383, the largest power of two in range but not the largest finite value, whose
// significand is all ones.
const x87_t MAX_EXP = X(0x7FFE, J);
// A nonzero exponent with a clear integer bit. Arithmetic, comparisons and conversions must treat
// these as invalid rather than compute with the value the bits suggest.
const x87_t UNNORMAL = X(0x3FFF, 0x4000000000000000ull), PSEUDO_ZERO = X(0x3FFF, 0);
const x87_t PSEUDO_INF = X(0x7FFF, 0), PSEUDO_NAN = X(0x7FFF, 0x0000000000000123ull);
// The pair differs in sign alone, which lets the NaN selection rows reach the tie-break on equal
// significands.
const x87_t QNAN = X(0x7FFF, 0xC000000000000001ull), NEG_QNAN = X(0xFFFF, 0xC000000000000001ull);
// Bit 62 clear makes a NaN signalling, and quieting sets it. SNAN's raw significand is below
// QNAN's but its quieted form is above it, so choosing by size after quieting would pick the wrong
// operand.
const x87_t SNAN = X(0x7FFF, 0xBFFFFFFFFFFFFFFFull), SNAN_QUIETED = X(0x7FFF, 0xFFFFFFFFFFFFFFFFull);
// 1/3 is 1.333... * 2^-2, hence exponent 0x3FFD. The repeating 0xAA pattern is cut above its
// halfway point, so the last digit rounds up to B.
const x87_t THIRD = X(0x3FFD, 0xAAAAAAAAAAAAAAABull);

// Prints the sign and exponent word and the significand, leaving out the reserved fields. A test
// that cares about those must check them itself.
std::string hex(x87_t v)
{
    // The text needs 4 + 1 + 16 characters and a terminator, 22 bytes in all.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04X:%016" PRIX64, v.sign_exponent, v.significand);
    return buf;
}

// Comparing text makes a failure show both encodings. A numeric comparison would call +0 and -0
// equal and could not match NaNs. As a macro it reports the caller's line and still accepts a
// trailing << message.
#define EXPECT_X87(got, want) EXPECT_EQ(hex(got), hex(want))

enum op_kind { ADD, SUB, MUL, DIV };

// One operation with its expected encoding. The text in what serves as the failure message and,
// after row_name has cleaned it, as part of the test name.
struct arith_row {
    const char* what;
    op_kind op;
    // Significand bits kept by the rounding: 24, 53 or 64. The exponent range stays that of the
    // extended format at each setting.
    int precision;
    x87_t a, b, want;
};

// Runs the form that takes a precision. DIV is handled by the default branch, so every path
// returns a value.
x87_t apply(op_kind op, x87_t a, x87_t b, int pc)
{
    switch (op) {
    case ADD: return x87_add_pc(a, b, pc);
    case SUB: return x87_sub_pc(a, b, pc);
    case MUL: return x87_mul_pc(a, b, pc);
    default: return x87_div_pc(a, b, pc);
    }
}

// Runs the form without a precision argument, which rounds to 64 bits and so can be compared with
// the 64-bit rows alone.
x87_t apply64(op_kind op, x87_t a, x87_t b)
{
    switch (op) {
    case ADD: return x87_add(a, b);
    case SUB: return x87_sub(a, b);
    case MUL: return x87_mul(a, b);
    default: return x87_div(a, b);
    }
}

// Several rows guard against rounding twice. 1 + (2^-53 + 2^-64) at 64 bits is a tie and stays at
// the even ...0400. At 53 bits the exact sum lies above the tie and must give ...0800, whereas
// rounding the 64-bit result again would see an exact tie and return 1. The 24-bit rows also show
// that precision control leaves the exponent range alone: half the smallest normal is still a
// denormal, and overflow to infinity happens at 2^16384.
const arith_row arith_rows[] = {
    {"1.5 + 2.25", ADD, 64, X(0x3FFF, 0xC000000000000000ull), X(0x4000, 0x9000000000000000ull),
     X(0x4000, 0xF000000000000000ull)},
    {"1 / 3 rounds up", DIV, 64, ONE, THREE, THIRD},
    {"1 / 3 at 53 bits", DIV, 53, ONE, THREE, X(0x3FFD, 0xAAAAAAAAAAAAA800ull)},
    {"1 / 3 at 24 bits", DIV, 24, ONE, THREE, X(0x3FFD, 0xAAAAAB0000000000ull)},
    {"1 + (2^-53 + 2^-64): tie kept even", ADD, 64, ONE, X(0x3FCA, 0x8010000000000000ull),
     X(0x3FFF, 0x8000000000000400ull)},
    {"1 + 2^-24 at 24 bits: tie kept even", ADD, 24, ONE, X(0x3FE7, J), ONE},
    {"1 + 3*2^-24 at 24 bits: tie rounded to even upward", ADD, 24, ONE, X(0x3FE8, 0xC000000000000000ull),
     X(0x3FFF, 0x8000020000000000ull)},
    {"1 + 2^-53 at 53 bits: tie kept even", ADD, 53, ONE, X(0x3FCA, J), ONE},
    {"1 + (2^-53 + 2^-64) at 53 bits: above the tie", ADD, 53, ONE, X(0x3FCA, 0x8010000000000000ull),
     X(0x3FFF, 0x8000000000000800ull)},
    {"smallest denormal * 0.5 is +0", MUL, 64, MIN_DENORMAL, HALF, POS_ZERO},
    {"-(smallest denormal) * 0.5 is -0", MUL, 64, X(0x8000, 1), HALF, NEG_ZERO},
    {"smallest denormal * 0.75 rounds up to it", MUL, 64, MIN_DENORMAL, X(0x3FFE, 0xC000000000000000ull),
     MIN_DENORMAL},
    {"largest denormal + smallest: into the normal range", ADD, 64, MAX_DENORMAL, MIN_DENORMAL, MIN_NORMAL},
    {"smallest normal / 2 is a denormal", DIV, 64, MIN_NORMAL, TWO, X(0x0000, 0x4000000000000000ull)},
    {"smallest normal / 2 at 24 bits", DIV, 24, MIN_NORMAL, TWO, X(0x0000, 0x4000000000000000ull)},
    {"2^16383 * 2 overflows", MUL, 64, MAX_EXP, TWO, PINF},
    {"overflow keeps the sign", MUL, 64, MAX_EXP, X(0xC000, J), NINF},
    {"rounding carries into infinity at 24 bits", ADD, 24, X(0x7FFE, 0xFFFFFF8000000000ull), POS_ZERO, PINF},
    {"same value kept at 64 bits", ADD, 64, X(0x7FFE, 0xFFFFFF8000000000ull), POS_ZERO,
     X(0x7FFE, 0xFFFFFF8000000000ull)},
    {"1 / +0 is +inf", DIV, 64, ONE, POS_ZERO, PINF},
    {"1 / -0 is -inf", DIV, 64, ONE, NEG_ZERO, NINF},
    {"0 / 0 is invalid", DIV, 64, POS_ZERO, POS_ZERO, INDEF},
    {"inf / inf is invalid", DIV, 64, PINF, NINF, INDEF},
    {"inf / -2 is -inf", DIV, 64, PINF, X(0xC000, J), NINF},
    {"1 / -inf is -0", DIV, 64, ONE, NINF, NEG_ZERO},
    {"-0 / 3 is -0", DIV, 64, NEG_ZERO, THREE, NEG_ZERO},
    {"inf - inf is invalid", SUB, 64, PINF, PINF, INDEF},
    {"inf + -inf is invalid", ADD, 64, PINF, NINF, INDEF},
    {"inf + inf is inf", ADD, 64, PINF, PINF, PINF},
    {"1 - inf is -inf", SUB, 64, ONE, PINF, NINF},
    {"inf * 0 is invalid", MUL, 64, PINF, NEG_ZERO, INDEF},
    {"-inf * -2 is inf", MUL, 64, NINF, X(0xC000, J), PINF},
    {"-0 * 3 is -0", MUL, 64, NEG_ZERO, THREE, NEG_ZERO},
    {"-0 + -0 is -0", ADD, 64, NEG_ZERO, NEG_ZERO, NEG_ZERO},
    {"-0 + +0 is +0", ADD, 64, NEG_ZERO, POS_ZERO, POS_ZERO},
    {"-0 - +0 is -0", SUB, 64, NEG_ZERO, POS_ZERO, NEG_ZERO},
    {"+0 - +0 is +0", SUB, 64, POS_ZERO, POS_ZERO, POS_ZERO},
    {"x - x is +0", SUB, 64, THIRD, THIRD, POS_ZERO},
    {"-0 + x is x", ADD, 64, NEG_ZERO, THIRD, THIRD},
    {"0 - x is -x", SUB, 64, POS_ZERO, THIRD, X(0xBFFD, 0xAAAAAAAAAAAAAAABull)},
    {"pseudo-denormal + 0 is normalised", ADD, 64, PSEUDO_DENORMAL, POS_ZERO, MIN_NORMAL},
    {"pseudo-denormal * 1 is its value", MUL, 64, PSEUDO_DENORMAL, ONE, MIN_NORMAL},
    {"denormal + 0 stays", ADD, 64, X(0x8000, 0x1234), POS_ZERO, X(0x8000, 0x1234)},
    {"2 - 1 with the second sign inverted", SUB, 64, TWO, ONE, ONE},
    {"1 - 2^-64 at the bottom of the 128-bit alignment", SUB, 64, ONE, X(0x3FBF, J),
     X(0x3FFE, 0xFFFFFFFFFFFFFFFFull)},
    {"1 - 2^-200: far below, rounds back to 1", SUB, 64, ONE, X(0x3F37, J), ONE},
    {"unnormal + 1", ADD, 64, UNNORMAL, ONE, INDEF},
    {"1 * unnormal", MUL, 64, ONE, UNNORMAL, INDEF},
    {"pseudo-zero / 1", DIV, 64, PSEUDO_ZERO, ONE, INDEF},
    {"pseudo-infinity - 1", SUB, 64, PSEUDO_INF, ONE, INDEF},
    {"pseudo-NaN * 0", MUL, 64, PSEUDO_NAN, POS_ZERO, INDEF},
    {"unnormal * inf", MUL, 64, UNNORMAL, PINF, INDEF},
    {"signalling NaN + 1 is quietened", ADD, 64, SNAN, ONE, SNAN_QUIETED},
    {"1 * quiet NaN", MUL, 64, ONE, QNAN, QNAN},
    {"quiet NaN wins over a larger signalling one", ADD, 64, SNAN, QNAN, QNAN},
    {"larger significand wins between quiet NaNs", DIV, 64, QNAN, X(0xFFFF, 0xC000000000000002ull),
     X(0xFFFF, 0xC000000000000002ull)},
    {"larger significand wins between signalling NaNs", MUL, 64, X(0x7FFF, 0x8000000000000001ull),
     X(0xFFFF, 0x8000000000000002ull), X(0xFFFF, 0xC000000000000002ull)},
    {"equal significands: the positive NaN wins", ADD, 64, NEG_QNAN, QNAN, QNAN},
    {"equal significands, other order", MUL, 64, QNAN, NEG_QNAN, QNAN},
    {"a NaN second operand keeps its sign in a subtraction", SUB, 64, ONE, NEG_QNAN, NEG_QNAN},
    {"a NaN takes precedence over an unnormal", ADD, 64, UNNORMAL, NEG_QNAN, NEG_QNAN},
    {"NaN * 0", MUL, 64, QNAN, POS_ZERO, QNAN},
    {"NaN / inf at 24 bits", DIV, 24, QNAN, PINF, QNAN},
};

// Carries no state of its own; it gives each table row a separate test, so one failing row does
// not hide the others.
class X87Arith : public ::testing::TestWithParam<arith_row> {};

TEST_P(X87Arith, GivesTheExactResult)
{
    const arith_row& r = GetParam();
    EXPECT_X87(apply(r.op, r.a, r.b, r.precision), r.want) << r.what;
    // The expected value of a 24-bit or 53-bit row need not match a 64-bit rounding, so the two
    // extra checks are limited to 64-bit rows.
    if (r.precision == 64) {
        EXPECT_X87(apply64(r.op, r.a, r.b), r.want) << r.what << " (plain form)";
        // Any precision other than 24 or 53 means 64.
        EXPECT_X87(apply(r.op, r.a, r.b, 0), r.want) << r.what << " (precision 0)";
    }
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// arith_row. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const arith_row& r, std::ostream* os) { *os << r.what; }

// GoogleTest requires parameter names to be unique and to consist of letters, digits and
// underscores. The index supplies the uniqueness: "1 / +0 is +inf" and "1 / -0 is -inf" both clean
// up to 1____0_is__inf.
std::string row_name(const ::testing::TestParamInfo<arith_row>& info)
{
    std::string name = std::to_string(info.index) + "_";
    // The cast matters because isalnum is undefined for a negative char value other than EOF.
    for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(X87Table, X87Arith, ::testing::ValuesIn(arith_rows), row_name);

// Pins the memory image: the little-endian significand in bytes 0 to 7, the sign and exponent word
// in bytes 8 and 9, then six reserved bytes that x87_make must clear.
TEST(X87, LayoutIsTwoWordsAndTheUpperBitsAreIgnored)
{
    // The digits all differ, so a swapped byte or a misplaced field changes the image.
    const x87_t v = X(0xC001, 0x0123456789ABCDEFull);
    unsigned char bytes[16];
    std::memcpy(bytes, &v, sizeof bytes);
    const unsigned char want[16] = {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01, 0x01, 0xC0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes, want, 16), 0);

    // Fills the reserved fields with garbage to show that operands are read without them and that
    // results come out with them zero.
    x87_t dirty = ONE;
    dirty.reserved16 = 0xFFFF;
    dirty.reserved32 = 0x12345678;
    EXPECT_TRUE(x87_identical(dirty, ONE));
    const x87_t sum = x87_add(dirty, dirty);
    EXPECT_X87(sum, TWO);
    // The OR is zero only when both fields are zero. EXPECT_X87 above cannot see them, because hex
    // leaves them out.
    EXPECT_EQ(sum.reserved16 | sum.reserved32, 0u);
}

// Negation and absolute value must act on the sign bit alone, even for zeros and NaNs, where a
// subtraction from zero would give something else.
TEST(X87, SignAndClassHelpers)
{
    EXPECT_X87(x87_neg(POS_ZERO), NEG_ZERO);
    EXPECT_X87(x87_neg(QNAN), NEG_QNAN);
    EXPECT_X87(x87_abs(NEG_QNAN), QNAN);
    EXPECT_X87(x87_abs(X(0xBFFF, 0x4000000000000000ull)), UNNORMAL); // whatever the class
    EXPECT_TRUE(x87_is_nan(QNAN));
    EXPECT_TRUE(x87_is_nan(SNAN));
    EXPECT_FALSE(x87_is_nan(PINF));
    // The exponent is all ones and the fraction is nonzero, but the integer bit is clear, so a NaN
    // check has to look at that bit too.
    EXPECT_FALSE(x87_is_nan(PSEUDO_NAN));
    // x87_identical compares encodings, unlike x87_eq, for which the two zeros are equal.
    EXPECT_FALSE(x87_identical(POS_ZERO, NEG_ZERO));
    EXPECT_FALSE(x87_identical(ONE, X(0x3FFF, J | 1)));
}

// Serves both directions: a is the input in to_f64_rows and the expected result in from_f64_rows.
struct f64_row {
    const char* what;
    x87_t a;
    uint64_t bits;
};

// A double in its normal range drops the low 11 significand bits, so 0x400 is exactly half a unit:
// 0x400 falls back to even 0 and 0xC00 goes up to even 2. NaN payloads are cut, not rounded:
// ...CFFF loses eleven one bits and still ends in 579. The quiet bit must be set as well, since a
// payload lying wholly in the dropped bits would otherwise leave the pattern of infinity.
const f64_row to_f64_rows[] = {
    {"1/3", THIRD, 0x3FD5555555555555ull},
    {"1 + 2^-53: tie kept even", X(0x3FFF, 0x8000000000000400ull), 0x3FF0000000000000ull},
    {"1 + 3*2^-53: tie rounded up to even", X(0x3FFF, 0x8000000000000C00ull), 0x3FF0000000000002ull},
    {"largest double", X(0x43FE, 0xFFFFFFFFFFFFF800ull), 0x7FEFFFFFFFFFFFFFull},
    {"rounds up into infinity", X(0x43FE, 0xFFFFFFFFFFFFFC00ull), 0x7FF0000000000000ull},
    {"2^1024 overflows", X(0xC3FF, J), 0xFFF0000000000000ull},
    {"smallest denormal", X(0x3BCD, J), 1},
    {"half of it: tie to zero", X(0x3BCC, J), 0},
    {"above half of it", X(0x3BCC, J | 1), 1},
    {"far below the denormals", X(0x8001, J), 0x8000000000000000ull},
    {"largest denormal rounds up to the smallest normal", X(0x3C00, 0xFFFFFFFFFFFFFFFFull), 0x0010000000000000ull},
    {"extended denormal is signed zero", X(0x8000, 0x1234), 0x8000000000000000ull},
    {"pseudo-denormal is zero", PSEUDO_DENORMAL, 0},
    {"-inf", NINF, 0xFFF0000000000000ull},
    {"NaN keeps the top 52 fraction bits", X(0xFFFF, 0xC123456789ABCFFFull), 0xFFF82468ACF13579ull},
    {"signalling NaN with a low payload becomes quiet", X(0x7FFF, 0x80000000000007FFull), 0x7FF8000000000000ull},
    {"unnormal gives the default NaN", UNNORMAL, 0xFFF8000000000000ull},
    {"pseudo-infinity gives the default NaN", PSEUDO_INF, 0xFFF8000000000000ull},
};

TEST(X87, ToDouble)
{
    for (const f64_row& r : to_f64_rows) {
        EXPECT_EQ(x87_to_f64_bits(r.a), r.bits) << r.what;
        EXPECT_EQ(std::bit_cast<uint64_t>(x87_to_f64(r.a)), r.bits) << r.what;
        // Rounding in place must equal a trip through double, including its narrower exponent
        // range, so the expected value comes from the widening function that FromDouble checks.
        EXPECT_X87(x87_rnd_f64(r.a), x87_from_f64_bits(r.bits)) << r.what;
    }
}

// Widening is exact: the fraction moves up 11 bits beneath an explicit integer bit. Double
// denormals become normal, since 2^-1074 is well inside the extended exponent range.
const f64_row from_f64_rows[] = {
    {"0.1 is exact", X(0x3FFB, 0xCCCCCCCCCCCCD000ull), 0x3FB999999999999Aull},
    {"-0", NEG_ZERO, 0x8000000000000000ull},
    {"smallest denormal is normalised", X(0x3BCD, J), 1},
    {"largest denormal", X(0x3C00, 0xFFFFFFFFFFFFF000ull), 0x000FFFFFFFFFFFFFull},
    {"infinity", PINF, 0x7FF0000000000000ull},
    {"signalling NaN is quietened, payload on top", X(0xFFFF, 0xC000000000000800ull), 0xFFF0000000000001ull},
    {"quiet NaN", X(0x7FFF, 0xC000000000000000ull), 0x7FF8000000000000ull},
};

TEST(X87, FromDouble)
{
    for (const f64_row& r : from_f64_rows) {
        EXPECT_X87(x87_from_f64_bits(r.bits), r.a) << r.what;
        EXPECT_X87(x87_from_f64(std::bit_cast<double>(r.bits)), r.a) << r.what;
    }
    // Non-NaN values go back to the same double.
    for (const f64_row& r : from_f64_rows) {
        // NaNs are left out because a signalling one does not return unchanged: 0xFFF0000000000001
        // comes back with its quiet bit set.
        if (!x87_is_nan(r.a)) {
            EXPECT_EQ(x87_to_f64_bits(r.a), r.bits) << r.what;
        }
    }
}

// A float keeps 24 bits, so the low 40 are dropped and bit 39 is the halfway point. In the NaN
// case fraction 0x123456 gains quiet bit 0x400000 and becomes 0x523456.
TEST(X87, Float)
{
    EXPECT_EQ(x87_to_f32_bits(THIRD), 0x3EAAAAABu);
    EXPECT_EQ(std::bit_cast<uint32_t>(x87_to_f32(THIRD)), 0x3EAAAAABu);
    EXPECT_EQ(x87_to_f32_bits(X(0x3FFF, 0x8000008000000000ull)), 0x3F800000u); // tie kept even
    EXPECT_EQ(x87_to_f32_bits(X(0x407E, 0xFFFFFF8000000000ull)), 0x7F800000u); // carries into infinity
    EXPECT_EQ(x87_to_f32_bits(X(0x3F6A, J)), 1u);                              // smallest denormal
    EXPECT_EQ(x87_to_f32_bits(X(0x3F69, J)), 0u);                              // its half
    EXPECT_EQ(x87_to_f32_bits(X(0xFFFF, 0x9234560000000000ull)), 0xFFD23456u); // NaN payload, made quiet
    EXPECT_EQ(x87_to_f32_bits(PSEUDO_NAN), 0xFFC00000u);
    EXPECT_X87(x87_rnd_f32(THIRD), X(0x3FFD, 0xAAAAAB0000000000ull));
    EXPECT_X87(x87_from_f32(65535.0f), X(0x400E, 0xFFFF000000000000ull));
    EXPECT_X87(x87_from_f32_bits(1), X(0x3F6A, J));
    EXPECT_X87(x87_from_f32_bits(0xFF800001u), X(0xFFFF, 0xC000010000000000ull));
}

// The trunc fields round toward zero, and the rn fields round to nearest with ties to even.
struct int_row {
    const char* what;
    x87_t a;
    int32_t trunc32, rn32;
    int64_t trunc64, rn64;
};

// The answer for NaN, infinity, invalid encodings and results out of range. It has the same bits
// as a genuine -2^31, so rows where the minimum really fits spell out INT32_MIN instead.
constexpr int32_t I32X = INT32_MIN;
constexpr int64_t I64X = INT64_MIN;

// The range is judged after rounding: 2147483647.5 truncates to INT32_MAX, but to nearest it
// becomes 2^31 and is out of range. The 32-bit results are not the low half of the 64-bit ones
// either: 2^62 + 0.5 gives I32X, not 0.
const int_row int_rows[] = {
    {"-2.7", x87_from_f64(-2.7), -2, -3, -2, -3},
    {"2.5: tie to even", X(0x4000, 0xA000000000000000ull), 2, 2, 2, 2},
    {"3.5: tie to even", X(0x4000, 0xE000000000000000ull), 3, 4, 3, 4},
    {"-0.5", X(0xBFFE, J), 0, 0, 0, 0},
    {"0.75", X(0x3FFE, 0xC000000000000000ull), 0, 1, 0, 1},
    {"0.5 + 2^-64", X(0x3FFE, J | 1), 0, 1, 0, 1},
    {"-0", NEG_ZERO, 0, 0, 0, 0},
    {"denormal", X(0x8000, 5), 0, 0, 0, 0},
    {"pseudo-denormal", PSEUDO_DENORMAL, 0, 0, 0, 0},
    {"2^31", X(0x401E, J), I32X, I32X, 0x80000000ll, 0x80000000ll},
    {"-2^31 fits", X(0xC01E, J), INT32_MIN, INT32_MIN, -0x80000000ll, -0x80000000ll},
    {"2147483647.5: rounds out of range", X(0x401D, 0xFFFFFFFF00000000ull), INT32_MAX, I32X, INT32_MAX, 0x80000000ll},
    {"2147483646.5: rounds to even inside", X(0x401D, 0xFFFFFFFD00000000ull), 2147483646, 2147483646, 2147483646,
     2147483646},
    {"-2147483648.5: rounds to even, fits", X(0xC01E, 0x8000000080000000ull), INT32_MIN, INT32_MIN, -2147483648ll,
     -2147483648ll},
    {"-2147483649", X(0xC01E, 0x8000000100000000ull), I32X, I32X, -2147483649ll, -2147483649ll},
    {"2^63 - 0.5: the tie rounds out of range", X(0x403D, 0xFFFFFFFFFFFFFFFFull), I32X, I32X, INT64_MAX, I64X},
    {"2^63 - 1", X(0x403D, 0xFFFFFFFFFFFFFFFEull), I32X, I32X, INT64_MAX, INT64_MAX},
    {"2^63", X(0x403E, J), I32X, I32X, I64X, I64X},
    {"-2^63", X(0xC03E, J), I32X, I32X, INT64_MIN, INT64_MIN},
    {"2^62 + 0.5", X(0x403D, 0x8000000000000001ull), I32X, I32X, 0x4000000000000000ll, 0x4000000000000000ll},
    {"2^80", X(0x404F, J), I32X, I32X, I64X, I64X},
    {"NaN", QNAN, I32X, I32X, I64X, I64X},
    {"-inf", NINF, I32X, I32X, I64X, I64X},
    {"unnormal", UNNORMAL, I32X, I32X, I64X, I64X},
    {"pseudo-zero", PSEUDO_ZERO, I32X, I32X, I64X, I64X},
};

TEST(X87, ToInteger)
{
    for (const int_row& r : int_rows) {
        EXPECT_EQ(x87_to_i32_trunc(r.a), r.trunc32) << r.what;
        EXPECT_EQ(x87_to_i32_rn(r.a), r.rn32) << r.what;
        EXPECT_EQ(x87_to_i64_trunc(r.a), r.trunc64) << r.what;
        EXPECT_EQ(x87_to_i64_rn(r.a), r.rn64) << r.what;
    }
}

// A 64-bit significand holds every int64_t exactly, so nothing rounds here. The minimum values
// matter because their magnitudes, 2^31 and 2^63, do not fit the signed source type and cannot be
// formed by a plain signed negation.
TEST(X87, FromInteger)
{
    EXPECT_X87(x87_from_i32(0), POS_ZERO);
    EXPECT_X87(x87_from_i32(-1), NEG_ONE);
    EXPECT_X87(x87_from_i32(INT32_MIN), X(0xC01E, J));
    EXPECT_X87(x87_from_i32(INT32_MAX), X(0x401D, 0xFFFFFFFE00000000ull));
    EXPECT_X87(x87_from_i64(INT64_MIN), X(0xC03E, J));
    EXPECT_X87(x87_from_i64(INT64_MAX), X(0x403D, 0xFFFFFFFFFFFFFFFEull));
    EXPECT_X87(x87_from_i64(3), THREE);
}

struct cmp_row {
    const char* what;
    x87_t a, b;
    // The code packs the condition bits C3, C2 and C0 as bits 2, 1 and 0.
    int fucom; // 0 >, 1 <, 4 ==, 7 unordered
};

// Ordering goes by value, so a pseudo-denormal equals its normal twin although the encodings
// differ. NaNs and invalid encodings are unordered, even against themselves.
const cmp_row cmp_rows[] = {
    {"1 < 2", ONE, TWO, 1},
    {"2 > 1", TWO, ONE, 0},
    {"-1 > -2", NEG_ONE, X(0xC000, J), 0},
    {"-0 == +0", NEG_ZERO, POS_ZERO, 4},
    {"+0 > -1", POS_ZERO, NEG_ONE, 0},
    {"smallest denormal > +0", MIN_DENORMAL, POS_ZERO, 0},
    {"-smallest denormal < -0", X(0x8000, 1), NEG_ZERO, 1},
    {"largest denormal < smallest normal", MAX_DENORMAL, MIN_NORMAL, 1},
    {"pseudo-denormal == its normal twin", PSEUDO_DENORMAL, MIN_NORMAL, 4},
    {"inf == inf", PINF, PINF, 4},
    {"-inf < -largest", NINF, X(0xFFFE, ~0ull), 1},
    {"inf > largest", PINF, X(0x7FFE, ~0ull), 0},
    {"NaN vs 1", QNAN, ONE, 7},
    {"1 vs signalling NaN", ONE, SNAN, 7},
    {"NaN vs itself", QNAN, QNAN, 7},
    {"unnormal vs 1", UNNORMAL, ONE, 7},
    {"pseudo-zero vs 0", PSEUDO_ZERO, POS_ZERO, 7},
    {"pseudo-infinity vs inf", PSEUDO_INF, PINF, 7},
    {"1 vs pseudo-NaN", ONE, PSEUDO_NAN, 7},
};

// Derives what each comparison function must return from the single code in the row, so they
// cannot drift apart.
TEST(X87, Comparisons)
{
    for (const cmp_row& r : cmp_rows) {
        const int c = r.fucom;
        EXPECT_EQ(x87_fucom(r.a, r.b), c) << r.what;
        // The same bits at their places in the status word: C3 is 0x4000, C2 is 0x0400 and C0 is
        // 0x0100, making unordered 0x4500.
        const uint16_t sw = c == 0 ? 0x0000 : c == 1 ? 0x0100 : c == 4 ? 0x4000 : 0x4500;
        EXPECT_EQ(x87_fucom_sw(r.a, r.b), sw) << r.what;
        EXPECT_EQ(x87_cmp(r.a, r.b), c == 0 ? 1 : c == 1 ? -1 : c == 4 ? 0 : 2) << r.what;
        EXPECT_EQ(x87_lt(r.a, r.b), c == 1) << r.what;
        EXPECT_EQ(x87_gt(r.a, r.b), c == 0) << r.what;
        // Not the negation of x87_gt: for unordered operands both must be false, while x87_ne is
        // the one predicate that is true.
        EXPECT_EQ(x87_le(r.a, r.b), c == 1 || c == 4) << r.what;
        EXPECT_EQ(x87_ge(r.a, r.b), c == 0 || c == 4) << r.what;
        EXPECT_EQ(x87_eq(r.a, r.b), c == 4) << r.what;
        EXPECT_EQ(x87_ne(r.a, r.b), c != 4) << r.what;
        // Swapping the operands mirrors the answer.
        EXPECT_EQ(x87_fucom(r.b, r.a), c == 0 ? 1 : c == 1 ? 0 : c) << r.what;
    }
}

// Stands for a * b * 2^32 / (c * d - e * f), truncated to 32 bits.
struct quot_row {
    const char* what;
    int32_t a, b, c, d, e, f;
    int32_t want;
};

// A zero denominator or a quotient out of range gives INT32_MIN. The carry rows need the quotient
// rounded to 64 bits before it is truncated: the first is about 3e-15 short of 238321, under half
// a unit there (2^-47, about 7e-15), so it rounds up to 238321, where exact integer division would
// give 238320.
const quot_row quot_rows[] = {
    {"2^32 / 4", 1, 1, 2, 2, 0, 0, 1 << 30},
    {"zero denominator", 1, 1, 2, 2, 4, 1, INT32_MIN},
    {"zero over zero", 0, 5, 2, 2, 4, 1, INT32_MIN},
    {"zero numerator", 0, 7, 3, 1, 1, 1, 0},
    {"negative quotient", -1, 1, 2, 2, 0, 0, -(1 << 30)},
    {"negative denominator", 1, 1, 0, 0, 2, 2, -(1 << 30)},
    {"quotient 2^31 does not fit", 1, 1, 1, 2, 0, 0, INT32_MIN},
    {"quotient -2^31", -1, 1, 1, 2, 0, 0, INT32_MIN},
    {"just below 2^31", 1, 1, 2, 1, -1, 1, 1431655765}, // 2^32 / 3
    {"truncated toward zero", -1, 1, 3, 1, 0, 0, -1431655765},
    {"opposite-sign products of full size", 1, 1, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN, 0},
    {"rounding to 64 bits carries into the integer", 122397101, -2090694, -2147482220, 2147482219, -2126113975, 1,
     238321},
    {"carry with a negative quotient", -49546009, -61994213, -2147483499, 2147483499, -2028291495, 1, -2860619},
    {"carry, negative denominator", 13847279, -28752, 2146887202, 2146887202, 1847156418, 1, -371},
};

TEST(X87, QuotTrunc)
{
    for (const quot_row& r : quot_rows)
        EXPECT_EQ(x87_quot_trunc(r.a, r.b, r.c, r.d, r.e, r.f), r.want) << r.what;
}

// The quotient is the one of the extended operations it stands for.
TEST(X87, QuotTruncAgreesWithTheExtendedOperations)
{
    // Reuses the same rows, so the direct function and the chain of extended operations are held
    // to one set of answers.
    for (const quot_row& r : quot_rows) {
        // Subtracting as unsigned avoids signed overflow in the expression. The true difference
        // stays within 2^63 - 2^31 in magnitude, so converting back to int64_t gives it exactly.
        const int64_t den = static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(r.c) * r.d) -
                                                 static_cast<uint64_t>(static_cast<int64_t>(r.e) * r.f));
        // The product a * b fits in 64 bits and scaling by 2^32 changes just the exponent, so the
        // numerator is exact and the division is the first step that can round.
        const x87_t num = x87_mul(x87_from_i64(static_cast<int64_t>(r.a) * r.b), x87_from_i64(int64_t{1} << 32));
        // With a zero denominator the division yields an infinity or the default NaN, and the
        // conversion turns either into INT32_MIN, as the table expects.
        EXPECT_EQ(x87_to_i32_trunc(x87_div(num, x87_from_i64(den))), r.want) << r.what;
    }
}

} // namespace
