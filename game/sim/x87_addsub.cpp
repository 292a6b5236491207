// Addition and subtraction.
#include "game/sim/x87_internal.h"

// b_sign is the sign b takes part with (inverted for a subtraction).
static x87_t add_signed(x87_t a, x87_t b, uint32_t b_sign, int precision)
{
    const x87_class ca = x87_classify(a);
    const x87_class cb = x87_classify(b);
    // A NaN second operand keeps its own sign even in a subtraction.
    if (ca == X87_C_NAN || cb == X87_C_NAN)
        return x87_propagate_nan(a, b);
    if (ca == X87_C_INVALID || cb == X87_C_INVALID)
        return x87_real_indefinite();

    const uint32_t a_sign = x87_sign(a);
    if (ca == X87_C_INF || cb == X87_C_INF) {
        if (ca == X87_C_INF && cb == X87_C_INF && a_sign != b_sign)
            return x87_real_indefinite();
        return x87_inf(ca == X87_C_INF ? a_sign : b_sign);
    }
    if (ca == X87_C_ZERO && cb == X87_C_ZERO)
        return x87_zero(a_sign & b_sign);
    if (ca == X87_C_ZERO || cb == X87_C_ZERO) {
        // The non-zero operand still passes through rounding: the precision
        // control and denormal handling apply to it.
        const x87_unpacked u = x87_unpack(ca == X87_C_ZERO ? b : a);
        return x87_round(ca == X87_C_ZERO ? b_sign : a_sign, u.exp, u.sig, 0, precision);
    }

    x87_unpacked big = x87_unpack(a);
    x87_unpacked small = x87_unpack(b);
    uint32_t sign = a_sign;
    if (big.exp < small.exp || (big.exp == small.exp && big.sig < small.sig)) {
        const x87_unpacked t = big;
        big = small;
        small = t;
        sign = b_sign;
    }

    const x87_u128 hi = static_cast<x87_u128>(big.sig) << 64;
    x87_u128 lo = static_cast<x87_u128>(small.sig) << 64;
    const int32_t d = big.exp - small.exp;
    if (d >= 128) {
        lo = 1; // only its non-zeroness matters below the rounding point
    } else if (d > 0) {
        const x87_u128 lost = lo & ((static_cast<x87_u128>(1) << d) - 1);
        lo = (lo >> d) | (lost != 0);
    }

    int32_t exp = big.exp;
    x87_u128 v;
    if (a_sign == b_sign) {
        v = hi + lo;
        if (v < hi) { // carry out of bit 127
            v = (v >> 1) | (v & 1) | (static_cast<x87_u128>(1) << 127);
            ++exp;
        }
    } else {
        v = hi - lo;
        if (v == 0)
            return x87_zero(0);
        const uint64_t vh = static_cast<uint64_t>(v >> 64);
        const int lz = vh != 0 ? __builtin_clzll(vh) : 64 + __builtin_clzll(static_cast<uint64_t>(v));
        v <<= lz;
        exp -= lz;
    }
    return x87_round(sign, exp, static_cast<uint64_t>(v >> 64), static_cast<uint64_t>(v), precision);
}

x87_t x87_add_pc(x87_t a, x87_t b, int precision) { return add_signed(a, b, x87_sign(b), precision); }
x87_t x87_sub_pc(x87_t a, x87_t b, int precision) { return add_signed(a, b, x87_sign(b) ^ 1, precision); }
x87_t x87_add(x87_t a, x87_t b) { return add_signed(a, b, x87_sign(b), X87_PC64); }
x87_t x87_sub(x87_t a, x87_t b) { return add_signed(a, b, x87_sign(b) ^ 1, X87_PC64); }
