// Helpers shared by the x87*.cpp files only: operand classes, unpacking into
// an unbounded exponent and a normalised significand, and the one rounding
// step every arithmetic operation ends with.
#pragma once

#include "x87/x87.h"

using x87_u128 = unsigned __int128;

inline constexpr uint64_t X87_J = 0x8000000000000000ull;     // explicit integer bit
inline constexpr uint64_t X87_QUIET = 0x4000000000000000ull; // quiet bit of a NaN
inline constexpr int32_t X87_EMAX = 32767;
inline constexpr int32_t X87_BIAS = 16383;

enum x87_class {
    X87_C_ZERO,
    X87_C_FINITE, // normal, denormal or pseudo-denormal
    X87_C_INF,
    X87_C_NAN,
    X87_C_INVALID, // unnormal, pseudo-infinity, pseudo-NaN
};

inline uint32_t x87_sign(x87_t a) { return a.sign_exponent >> 15; }
inline int32_t x87_exp_field(x87_t a) { return a.sign_exponent & 0x7FFF; }

inline x87_class x87_classify(x87_t a)
{
    const int32_t e = x87_exp_field(a);
    const bool j = (a.significand & X87_J) != 0;
    if (e == 0)
        return a.significand == 0 ? X87_C_ZERO : X87_C_FINITE;
    if (e == X87_EMAX) {
        if (!j)
            return X87_C_INVALID;
        return a.significand == X87_J ? X87_C_INF : X87_C_NAN;
    }
    return j ? X87_C_FINITE : X87_C_INVALID;
}

// x87_make's work, visible to the compiler in every file so that results
// are built in registers.
inline x87_t x87_pack_se(uint32_t sign_exponent, uint64_t significand)
{
    x87_t r{};
    r.significand = significand;
    r.sign_exponent = static_cast<uint16_t>(sign_exponent);
    return r;
}

inline x87_t x87_pack(uint32_t sign, int32_t exp_field, uint64_t significand)
{
    return x87_pack_se((sign << 15) | static_cast<uint32_t>(exp_field), significand);
}

inline x87_t x87_real_indefinite() { return x87_pack_se(0xFFFF, 0xC000000000000000ull); }
inline x87_t x87_inf(uint32_t sign) { return x87_pack(sign, X87_EMAX, X87_J); }
inline x87_t x87_zero(uint32_t sign) { return x87_pack(sign, 0, 0); }

// A finite non-zero operand as (exponent, significand with bit 63 set). A
// denormal's exponent drops below 1 by its shift; a pseudo-denormal keeps 1.
struct x87_unpacked {
    int32_t exp;
    uint64_t sig;
};

inline x87_unpacked x87_unpack(x87_t a)
{
    int32_t e = x87_exp_field(a);
    uint64_t s = a.significand;
    if (e == 0) {
        const int shift = __builtin_clzll(s);
        s <<= shift;
        e = 1 - shift;
    }
    return {e, s};
}

// Rounds sign * (sig + rest / 2^64) * 2^(exp - 16383 - 63) to the precision
// (24, 53, else 64 bits). `rest` only needs to be non-zero below its top bit
// when the exact value has further bits.
x87_t x87_round_general(uint32_t sign, int32_t exp, uint64_t sig, uint64_t rest, int precision);

[[gnu::always_inline]] inline x87_t x87_round(uint32_t sign, int32_t exp, uint64_t sig, uint64_t rest, int precision)
{
    // 64-bit precision with a normal result: no denormalisation, no mask.
    if (precision != X87_PC24 && precision != X87_PC53 && exp >= 1 && exp < X87_EMAX && (sig >> 63) != 0) {
        const bool up = rest > X87_J || (rest == X87_J && (sig & 1) != 0);
        sig += up;
        if (sig == 0) {
            sig = X87_J;
            if (++exp == X87_EMAX)
                return x87_inf(sign);
        }
        return x87_pack(sign, exp, sig);
    }
    return x87_round_general(sign, exp, sig, rest, precision);
}

// Result of an arithmetic operation with at least one NaN operand.
x87_t x87_propagate_nan(x87_t a, x87_t b);
