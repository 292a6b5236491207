// Construction, sign handling, NaN propagation and the shared rounding step.
#include "x87/x87_internal.h"

// Builds values from raw fields, edits the sign bit, picks the NaN an operation returns, and
// rounds a 128-bit intermediate into a packed result. The sign helpers leave the significand
// alone, so they work on NaNs and invalid encodings too. Rounding denormalises tiny values first,
// then rounds once to nearest, ties to even, and settles the carry last.
x87_t x87_make(uint16_t sign_exponent, uint64_t significand) { return x87_pack_se(sign_exponent, significand); }
x87_t x87_neg(x87_t a) { return x87_pack_se(a.sign_exponent ^ 0x8000u, a.significand); }
x87_t x87_abs(x87_t a) { return x87_pack_se(a.sign_exponent & 0x7FFFu, a.significand); }

bool x87_is_nan(x87_t a) { return x87_classify(a) == X87_C_NAN; }

bool x87_identical(x87_t a, x87_t b)
{
    return a.significand == b.significand && a.sign_exponent == b.sign_exponent;
}

// A lone NaN wins, even over an invalid encoding. Between two, quiet beats signalling, then the
// larger significand, then the positive sign, so operand order never changes the result.
x87_t x87_propagate_nan(x87_t a, x87_t b)
{
    const bool an = x87_classify(a) == X87_C_NAN;
    const bool bn = x87_classify(b) == X87_C_NAN;
    x87_t w;
    if (an != bn) {
        w = an ? a : b;
    } else {
        const bool qa = (a.significand & X87_QUIET) != 0;
        const bool qb = (b.significand & X87_QUIET) != 0;
        if (qa != qb)
            w = qa ? a : b;
        else if (a.significand != b.significand)
            w = a.significand > b.significand ? a : b;
        else
            w = a.sign_exponent <= b.sign_exponent ? a : b;
    }
    return x87_pack_se(w.sign_exponent, w.significand | X87_QUIET);
}

// Shifts the 128-bit quantity right by n, folding every lost bit into bit 0.
static x87_u128 shift_right_sticky(x87_u128 v, int32_t n)
{
    if (n <= 0)
        return v;
    // Shifting by the full width is undefined, so only the sticky bit is returned.
    if (n >= 128)
        return v != 0;
    const x87_u128 lost = v & ((static_cast<x87_u128>(1) << n) - 1);
    return (v >> n) | (lost != 0);
}

x87_t x87_round_general(uint32_t sign, int32_t exp, uint64_t sig, uint64_t rest, int precision)
{
    if (sig == 0 && rest == 0)
        return x87_zero(sign);
    if (exp > X87_EMAX - 1)
        return x87_inf(sign);
    if (exp < 1) {
        // Tiny results are denormalised before rounding, as the x87 does
        // with underflow masked.
        const x87_u128 v = shift_right_sticky((static_cast<x87_u128>(sig) << 64) | rest, 1 - exp);
        sig = static_cast<uint64_t>(v >> 64);
        rest = static_cast<uint64_t>(v);
        // Field 0 weighs the same as exponent 1, hence the shift by 1 - exp: an exp of -2 shifts
        // by 3.
        exp = 0;
    }

    bool up;
    uint64_t unit;
    if (precision == X87_PC24 || precision == X87_PC53) {
        const int drop = 64 - precision;
        unit = 1ull << drop;
        const uint64_t low = sig & (unit - 1);
        // At 24 bits, drop is 40 and half is 2^39; rest matters only when low equals half.
        const uint64_t half = unit >> 1;
        sig -= low;
        if (low != half)
            up = low > half;
        else
            up = rest != 0 || (sig & unit) != 0;
    } else {
        unit = 1;
        if (rest != X87_J)
            up = rest > X87_J;
        else
            up = (sig & 1) != 0;
    }
    if (up) {
        sig += unit;
        // The sum wraps to 0 only when every kept bit was one; the value is then the next power of
        // two.
        if (sig == 0) {
            sig = X87_J;
            if (++exp >= X87_EMAX)
                return x87_inf(sign);
        }
    }
    // A denormal that rounded up into the normal range.
    if (exp == 0 && (sig & X87_J) != 0)
        exp = 1;
    return x87_pack(sign, exp, sig);
}
