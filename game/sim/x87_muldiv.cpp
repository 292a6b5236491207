// Multiplication and division.
#include "game/sim/x87_internal.h"

x87_t x87_mul_pc(x87_t a, x87_t b, int precision)
{
    const x87_class ca = x87_classify(a);
    const x87_class cb = x87_classify(b);
    if (ca == X87_C_NAN || cb == X87_C_NAN)
        return x87_propagate_nan(a, b);
    if (ca == X87_C_INVALID || cb == X87_C_INVALID)
        return x87_real_indefinite();
    const uint32_t sign = x87_sign(a) ^ x87_sign(b);
    if (ca == X87_C_INF || cb == X87_C_INF) {
        if (ca == X87_C_ZERO || cb == X87_C_ZERO)
            return x87_real_indefinite();
        return x87_inf(sign);
    }
    if (ca == X87_C_ZERO || cb == X87_C_ZERO)
        return x87_zero(sign);

    const x87_unpacked ua = x87_unpack(a);
    const x87_unpacked ub = x87_unpack(b);
    x87_u128 p = static_cast<x87_u128>(ua.sig) * ub.sig;
    int32_t exp = ua.exp + ub.exp - X87_BIAS;
    if (p >> 127)
        ++exp;
    else
        p <<= 1;
    return x87_round(sign, exp, static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p), precision);
}

// (hi:lo) / d for hi < d: the quotient fits 64 bits. The hardware divide is
// an integer instruction and exact, so it gives the same bits as a shift-and-
// subtract loop, only faster.
static uint64_t udiv128(uint64_t hi, uint64_t lo, uint64_t d, uint64_t* rem)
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

x87_t x87_div_pc(x87_t a, x87_t b, int precision)
{
    const x87_class ca = x87_classify(a);
    const x87_class cb = x87_classify(b);
    if (ca == X87_C_NAN || cb == X87_C_NAN)
        return x87_propagate_nan(a, b);
    if (ca == X87_C_INVALID || cb == X87_C_INVALID)
        return x87_real_indefinite();
    const uint32_t sign = x87_sign(a) ^ x87_sign(b);
    if (ca == X87_C_INF)
        return cb == X87_C_INF ? x87_real_indefinite() : x87_inf(sign);
    if (cb == X87_C_INF)
        return x87_zero(sign);
    if (cb == X87_C_ZERO)
        return ca == X87_C_ZERO ? x87_real_indefinite() : x87_inf(sign);
    if (ca == X87_C_ZERO)
        return x87_zero(sign);

    const x87_unpacked ua = x87_unpack(a);
    const x87_unpacked ub = x87_unpack(b);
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

x87_t x87_mul(x87_t a, x87_t b) { return x87_mul_pc(a, b, X87_PC64); }
x87_t x87_div(x87_t a, x87_t b) { return x87_div_pc(a, b, X87_PC64); }
