// 80-bit extended-precision arithmetic done with integer operations only, so
// that replays give the same bits on every host, compiler and optimisation
// level. Every result is the one an x87 unit gives with all exceptions
// masked, rounding to nearest-even and the stated precision control.
#pragma once

#include <cstddef>
#include <cstdint>

// Two 64-bit words: the significand (explicit integer bit 63), then a word
// whose low 16 bits hold the sign (bit 15) and the biased exponent. The upper
// 48 bits of the second word are ignored on input and zero on output.
struct x87_t {
    uint64_t significand;
    uint16_t sign_exponent;
    uint16_t reserved16; // with reserved32: the unused upper 48 bits
    uint32_t reserved32;
};
static_assert(sizeof(x87_t) == 16, "x87_t is two 64-bit words");
static_assert(alignof(x87_t) == 8, "x87_t is two 64-bit words");
static_assert(offsetof(x87_t, significand) == 0, "significand is the first word");
static_assert(offsetof(x87_t, sign_exponent) == 8, "sign and exponent open the second word");

// Precision-control values accepted by the *_pc forms; any other value means 64.
enum { X87_PC24 = 24, X87_PC53 = 53, X87_PC64 = 64 };

// Integer indefinite: what a failed conversion to an integer returns.
inline constexpr int32_t X87_INDEFINITE_I32 = INT32_MIN;
inline constexpr int64_t X87_INDEFINITE_I64 = INT64_MIN;

// Construction and sign.
x87_t x87_make(uint16_t sign_exponent, uint64_t significand);
x87_t x87_neg(x87_t a);
x87_t x87_abs(x87_t a);
bool x87_is_nan(x87_t a);
bool x87_identical(x87_t a, x87_t b);

// Arithmetic, rounded to 64 significant bits.
x87_t x87_add(x87_t a, x87_t b);
x87_t x87_sub(x87_t a, x87_t b);
x87_t x87_mul(x87_t a, x87_t b);
x87_t x87_div(x87_t a, x87_t b);

// Arithmetic rounded to 24, 53 or 64 significant bits; the exponent range
// stays that of the 80-bit format, as on the x87.
x87_t x87_add_pc(x87_t a, x87_t b, int precision);
x87_t x87_sub_pc(x87_t a, x87_t b, int precision);
x87_t x87_mul_pc(x87_t a, x87_t b, int precision);
x87_t x87_div_pc(x87_t a, x87_t b, int precision);

// Conversions in: all exact.
x87_t x87_from_i32(int32_t v);
x87_t x87_from_i64(int64_t v);
x87_t x87_from_f32(float v);
x87_t x87_from_f64(double v);
x87_t x87_from_f32_bits(uint32_t bits);
x87_t x87_from_f64_bits(uint64_t bits);

// Conversions out to float and double, rounded to nearest-even.
double x87_to_f64(x87_t a);
float x87_to_f32(x87_t a);
uint64_t x87_to_f64_bits(x87_t a);
uint32_t x87_to_f32_bits(x87_t a);
// Rounded to double (float) precision and range, kept as an extended value.
x87_t x87_rnd_f64(x87_t a);
x87_t x87_rnd_f32(x87_t a);

// Conversions to integers; the integer indefinite when the value does not fit.
int32_t x87_to_i32_trunc(x87_t a);
int64_t x87_to_i64_trunc(x87_t a);
int32_t x87_to_i32_rn(x87_t a);
int64_t x87_to_i64_rn(x87_t a);

// Comparisons. A NaN or an invalid encoding on either side is unordered.
int x87_cmp(x87_t a, x87_t b);           // -1, 0, 1; 2 when unordered
int x87_fucom(x87_t a, x87_t b);         // 0 >, 1 <, 4 ==, 7 unordered (C0, C2, C3)
uint16_t x87_fucom_sw(x87_t a, x87_t b); // 0x0000, 0x0100, 0x4000, 0x4500
bool x87_lt(x87_t a, x87_t b);
bool x87_gt(x87_t a, x87_t b);
bool x87_le(x87_t a, x87_t b);
bool x87_ge(x87_t a, x87_t b);
bool x87_eq(x87_t a, x87_t b);
bool x87_ne(x87_t a, x87_t b);

// trunc((a*b*2^32) / (c*d - e*f)) as the x87 computes it: the quotient rounded
// to 64 significant bits, then truncated; 0x80000000 when it does not fit.
int32_t x87_quot_trunc(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f);
