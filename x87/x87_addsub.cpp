// Addition and subtraction.
#include "x87/x87_internal.h"

namespace {

// Zeros, infinities, NaNs and invalid encodings; false when both operands
// are finite and non-zero, which leaves the exact sum to the caller.
bool add_special(x87_t a, x87_t b, uint32_t b_sign, int precision, x87_t* out)
{
    const x87_class ca = x87_classify(a);
    const x87_class cb = x87_classify(b);
    // A NaN second operand keeps its own sign even in a subtraction.
    if (ca == X87_C_NAN || cb == X87_C_NAN) {
        *out = x87_propagate_nan(a, b);
        return true;
    }
    if (ca == X87_C_INVALID || cb == X87_C_INVALID) {
        *out = x87_real_indefinite();
        return true;
    }
    const uint32_t a_sign = x87_sign(a);
    if (ca == X87_C_INF || cb == X87_C_INF) {
        if (ca == X87_C_INF && cb == X87_C_INF && a_sign != b_sign)
            *out = x87_real_indefinite();
        else
            *out = x87_inf(ca == X87_C_INF ? a_sign : b_sign);
        return true;
    }
    if (ca == X87_C_ZERO && cb == X87_C_ZERO) {
        *out = x87_zero(a_sign & b_sign);
        return true;
    }
    if (ca == X87_C_ZERO || cb == X87_C_ZERO) {
        // The non-zero operand still passes through rounding: the precision
        // control and denormal handling apply to it.
        const x87_unpacked u = x87_unpack(ca == X87_C_ZERO ? b : a);
        *out = x87_round(ca == X87_C_ZERO ? b_sign : a_sign, u.exp, u.sig, 0, precision);
        return true;
    }
    return false;
}

// The exact sum of two finite non-zero operands, unpacked, rounded.
// b_sign is the sign b takes part with (inverted for a subtraction).
[[gnu::always_inline]] inline x87_t add_finite(uint32_t a_sign, x87_unpacked ua, uint32_t b_sign, x87_unpacked ub,
                                               int precision)
{
    x87_unpacked big = ua, small = ub;
    uint32_t sign = a_sign;
    const bool same_sign = a_sign == b_sign;
    if (big.exp < small.exp || (big.exp == small.exp && big.sig < small.sig)) {
        const x87_unpacked t = big;
        big = small;
        small = t;
        sign = b_sign;
    }

    // The smaller operand aligned in a 128-bit window; bits that fall out of
    // the window only matter as a sticky bit far below the rounding point.
    const int32_t d = big.exp - small.exp;
    uint64_t sh = small.sig, sl = 0;
    if (d >= 128) {
        sh = 0;
        sl = 1;
    } else if (d > 64) {
        sl = (sh >> (d - 64)) | ((sh << (128 - d)) != 0);
        sh = 0;
    } else if (d == 64) {
        sl = sh;
        sh = 0;
    } else if (d > 0) {
        sl = sh << (64 - d);
        sh >>= d;
    }

    int32_t exp = big.exp;
    uint64_t hi, lo;
    if (same_sign) {
        lo = sl;
        hi = big.sig + sh;
        if (hi < sh) { // carry out of bit 63 of the high word
            lo = (lo >> 1) | (lo & 1) | (hi << 63);
            hi = (hi >> 1) | X87_J;
            ++exp;
        }
    } else {
        lo = 0 - sl;
        hi = big.sig - sh - (sl != 0);
        if (hi == 0) {
            if (lo == 0)
                return x87_zero(0);
            hi = lo;
            lo = 0;
            exp -= 64;
        }
        const int lz = __builtin_clzll(hi);
        if (lz != 0) {
            hi = (hi << lz) | (lo >> (64 - lz));
            lo <<= lz;
            exp -= lz;
        }
    }
    return x87_round(sign, exp, hi, lo, precision);
}

[[gnu::noinline]] x87_t add_general(x87_t a, x87_t b, uint32_t b_sign, int precision)
{
    x87_t special;
    if (add_special(a, b, b_sign, precision, &special))
        return special;
    return add_finite(x87_sign(a), x87_unpack(a), b_sign, x87_unpack(b), precision);
}

// Fields are read into scalars first: the short path then runs in registers.
[[gnu::always_inline]] inline x87_t add_signed(x87_t a, x87_t b, uint32_t b_flip, int precision)
{
    const uint64_t sa = a.significand, sb = b.significand;
    const uint32_t sea = a.sign_exponent, seb = b.sign_exponent;
    const uint32_t ea = (sea & 0x7FFF) - 1u, eb = (seb & 0x7FFF) - 1u;
    if (ea < 32766u && eb < 32766u && ((sa & sb) >> 63) != 0) [[likely]]
        return add_finite(sea >> 15, {static_cast<int32_t>(ea + 1), sa}, (seb >> 15) ^ b_flip,
                          {static_cast<int32_t>(eb + 1), sb}, precision);
    // A normal operand plus a true zero is that operand (with the sign it
    // takes part with): at full precision there is nothing to round. Common
    // in the game (a character at rest adds a speed of 0 every tick).
    if (precision == X87_PC64) {
        if ((sea & 0x7FFF) == 0 && sa == 0 && eb < 32766u && (sb >> 63) != 0)
            return x87_pack_se((seb & 0x7FFF) | ((((seb >> 15) ^ b_flip) & 1) << 15), sb);
        if ((seb & 0x7FFF) == 0 && sb == 0 && ea < 32766u && (sa >> 63) != 0)
            return x87_pack_se(sea, sa);
    }
    return add_general(a, b, (seb >> 15) ^ b_flip, precision);
}

} // namespace

x87_t x87_add_pc(x87_t a, x87_t b, int precision) { return add_signed(a, b, 0, precision); }
x87_t x87_sub_pc(x87_t a, x87_t b, int precision) { return add_signed(a, b, 1, precision); }
x87_t x87_add(x87_t a, x87_t b) { return add_signed(a, b, 0, X87_PC64); }
x87_t x87_sub(x87_t a, x87_t b) { return add_signed(a, b, 1, X87_PC64); }
