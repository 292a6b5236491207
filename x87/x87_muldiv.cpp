// Multiplication and division.
#include "x87/x87_internal.h"

namespace {

// Zeros, infinities, NaNs and invalid encodings of a product; false when
// both operands are finite and non-zero.
bool mul_special(x87_t a, x87_t b, uint32_t sign, x87_t* out)
{
    const x87_class ca = x87_classify(a);
    const x87_class cb = x87_classify(b);
    if (ca == X87_C_NAN || cb == X87_C_NAN)
        *out = x87_propagate_nan(a, b);
    else if (ca == X87_C_INVALID || cb == X87_C_INVALID)
        *out = x87_real_indefinite();
    else if (ca == X87_C_INF || cb == X87_C_INF)
        *out = ca == X87_C_ZERO || cb == X87_C_ZERO ? x87_real_indefinite() : x87_inf(sign);
    else if (ca == X87_C_ZERO || cb == X87_C_ZERO)
        *out = x87_zero(sign);
    else
        return false;
    return true;
}

// The same for a quotient.
bool div_special(x87_t a, x87_t b, uint32_t sign, x87_t* out)
{
    const x87_class ca = x87_classify(a);
    const x87_class cb = x87_classify(b);
    if (ca == X87_C_NAN || cb == X87_C_NAN)
        *out = x87_propagate_nan(a, b);
    else if (ca == X87_C_INVALID || cb == X87_C_INVALID)
        *out = x87_real_indefinite();
    else if (ca == X87_C_INF)
        *out = cb == X87_C_INF ? x87_real_indefinite() : x87_inf(sign);
    else if (cb == X87_C_INF)
        *out = x87_zero(sign);
    else if (cb == X87_C_ZERO)
        *out = ca == X87_C_ZERO ? x87_real_indefinite() : x87_inf(sign);
    else if (ca == X87_C_ZERO)
        *out = x87_zero(sign);
    else
        return false;
    return true;
}

[[gnu::always_inline]] inline x87_t mul_finite(uint32_t sign, x87_unpacked ua, x87_unpacked ub, int precision)
{
    x87_u128 p = static_cast<x87_u128>(ua.sig) * ub.sig;
    int32_t exp = ua.exp + ub.exp - X87_BIAS;
    if (p >> 127)
        ++exp;
    else
        p <<= 1;
    return x87_round(sign, exp, static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p), precision);
}

[[gnu::noinline]] x87_t mul_general(x87_t a, x87_t b, int precision)
{
    const uint32_t sign = x87_sign(a) ^ x87_sign(b);
    x87_t special;
    if (mul_special(a, b, sign, &special))
        return special;
    return mul_finite(sign, x87_unpack(a), x87_unpack(b), precision);
}

// Fields are read into scalars first: the short path then runs in registers.
[[gnu::always_inline]] inline x87_t mul(x87_t a, x87_t b, int precision)
{
    const uint64_t sa = a.significand, sb = b.significand;
    const uint32_t sea = a.sign_exponent, seb = b.sign_exponent;
    const uint32_t ea = (sea & 0x7FFF) - 1u, eb = (seb & 0x7FFF) - 1u;
    if (ea < 32766u && eb < 32766u && ((sa & sb) >> 63) != 0) [[likely]]
        return mul_finite((sea ^ seb) >> 15, {static_cast<int32_t>(ea + 1), sa}, {static_cast<int32_t>(eb + 1), sb},
                          precision);
    // A normal operand times a true zero is a zero of the combined sign,
    // exactly, at every precision.
    if (((sea & 0x7FFF) == 0 && sa == 0 && eb < 32766u && (sb >> 63) != 0) ||
        ((seb & 0x7FFF) == 0 && sb == 0 && ea < 32766u && (sa >> 63) != 0))
        return x87_zero(((sea ^ seb) >> 15) & 1);
    return mul_general(a, b, precision);
}

// (hi:lo) / d for hi < d: the quotient fits 64 bits. The hardware divide is
// an integer instruction and exact, so it gives the same bits as a shift-and-
// subtract loop, only faster.
inline uint64_t udiv128(uint64_t hi, uint64_t lo, uint64_t d, uint64_t* rem)
{
#if defined(__x86_64__) && defined(__GNUC__)
    uint64_t q, r;
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    *rem = r;
    return q;
#else
    const x87_u128 n = (static_cast<x87_u128>(hi) << 64) | lo;
    *rem = static_cast<uint64_t>(n % d);
    return static_cast<uint64_t>(n / d);
#endif
}

[[gnu::always_inline]] inline x87_t div_finite(uint32_t sign, x87_unpacked ua, x87_unpacked ub, int precision)
{
    int32_t exp = ua.exp - ub.exp + (X87_BIAS - 1);
    // 64 quotient bits with the top one set: the dividend is taken as
    // sig_a * 2^64, or sig_a * 2^63 when it is not smaller than the divisor.
    uint64_t hi = ua.sig, lo = 0;
    if (ua.sig >= ub.sig) {
        ++exp;
        lo = hi << 63;
        hi >>= 1;
    }
    uint64_t r;
    const uint64_t q = udiv128(hi, lo, ub.sig, &r);
    // The 65th quotient bit is set when 2r >= divisor; a remainder left after
    // it becomes the sticky bit.
    const uint64_t gap = ub.sig - r;
    uint64_t rest;
    if (r >= gap)
        rest = X87_J | (r != gap);
    else
        rest = r != 0;
    return x87_round(sign, exp, q, rest, precision);
}

[[gnu::noinline]] x87_t div_general(x87_t a, x87_t b, int precision)
{
    const uint32_t sign = x87_sign(a) ^ x87_sign(b);
    x87_t special;
    if (div_special(a, b, sign, &special))
        return special;
    return div_finite(sign, x87_unpack(a), x87_unpack(b), precision);
}

[[gnu::always_inline]] inline x87_t div(x87_t a, x87_t b, int precision)
{
    const uint64_t sa = a.significand, sb = b.significand;
    const uint32_t sea = a.sign_exponent, seb = b.sign_exponent;
    const uint32_t ea = (sea & 0x7FFF) - 1u, eb = (seb & 0x7FFF) - 1u;
    if (ea < 32766u && eb < 32766u && ((sa & sb) >> 63) != 0) [[likely]]
        return div_finite((sea ^ seb) >> 15, {static_cast<int32_t>(ea + 1), sa}, {static_cast<int32_t>(eb + 1), sb},
                          precision);
    return div_general(a, b, precision);
}

} // namespace

x87_t x87_mul_pc(x87_t a, x87_t b, int precision) { return mul(a, b, precision); }
x87_t x87_div_pc(x87_t a, x87_t b, int precision) { return div(a, b, precision); }
x87_t x87_mul(x87_t a, x87_t b) { return mul(a, b, X87_PC64); }
x87_t x87_div(x87_t a, x87_t b) { return div(a, b, X87_PC64); }
