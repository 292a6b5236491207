// Operand generators for the differential test: every encoding class, and
// values placed on the rounding boundaries of 24, 53 and 64 bits and of the
// float and double formats.
#pragma once

#include <cstdint>

#include "x87/x87.h"

struct x87_rng {
    uint64_t s;
    uint64_t next()
    {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }
    int32_t range(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(below(static_cast<uint32_t>(hi - lo + 1))); }
    bool coin() { return next() & 1; }
};

// Significand bits (integer bit not forced) that like to sit on rounding
// boundaries: runs of ones and zeros, values with few bits, and patterns that
// end exactly at bit 40 (24-bit precision, float) or bit 11 (53-bit, double).
inline uint64_t gen_bits(x87_rng& r)
{
    switch (r.below(6)) {
    case 0:
        return r.next();
    case 1: { // runs
        uint64_t v = 0;
        int pos = 64;
        bool one = r.coin();
        while (pos > 0) {
            int len = 1 + static_cast<int>(r.below(r.coin() ? 4 : 40));
            if (len > pos)
                len = pos;
            pos -= len;
            if (one)
                v |= (len == 64 ? ~0ull : ((1ull << len) - 1)) << pos;
            one = !one;
        }
        return v;
    }
    case 2: { // short significands: products and sums land on exact ties
        const int keep = 1 + static_cast<int>(r.below(40));
        return r.next() & ~((1ull << (64 - keep)) - 1);
    }
    case 3: { // around a precision boundary: ulp half, just below, just above
        static const int bounds[] = {40, 11, 0, 41, 12, 39, 10};
        const int b = bounds[r.below(7)];
        uint64_t v = r.next() & ~((2ull << b) - 1);
        const uint64_t half = b > 0 ? 1ull << (b - 1) : 0;
        switch (r.below(5)) {
        case 0: v |= half; break;
        case 1: v |= half - 1; break;
        case 2: v |= half + 1; break;
        case 3: v |= (1ull << b) | half; break;
        default: v |= (1ull << b) - 1; break;
        }
        return v;
    }
    case 4: // all ones below a random point: carries all the way up
        return ~0ull << r.below(64) | (r.coin() ? 0 : (1ull << r.below(64)) - 1);
    default: // one or two bits
        return (1ull << r.below(64)) | (r.coin() ? 1ull << r.below(64) : 0);
    }
}

inline uint16_t gen_sign(x87_rng& r) { return r.coin() ? 0x8000 : 0; }

// A value of any class, each class often enough to meet every other.
inline x87_t gen_value(x87_rng& r)
{
    const uint64_t J = 0x8000000000000000ull;
    const uint16_t s = gen_sign(r);
    uint64_t bits = gen_bits(r);
    switch (r.below(20)) {
    case 0:
        return x87_make(s, 0); // zero
    case 1: { // denormal
        const uint64_t v = (bits & ~J) >> r.below(64);
        return x87_make(s, v ? v : 1);
    }
    case 2:
        return x87_make(s, bits | J); // pseudo-denormal
    case 3: // unnormal, including the pseudo-zero
        return x87_make(static_cast<uint16_t>(s | r.range(1, 32766)), r.coin() ? bits & ~J : 0);
    case 4:
        return x87_make(s | 0x7FFF, J); // infinity
    case 5: // pseudo-infinity, pseudo-NaN
        return x87_make(s | 0x7FFF, r.coin() ? 0 : bits & ~J);
    case 6: { // quiet NaN
        return x87_make(s | 0x7FFF, bits | J | (J >> 1));
    }
    case 7: { // signalling NaN, payload anywhere (never zero)
        uint64_t f = bits & (~J >> 1);
        if (r.coin())
            f &= 0x7FF; // payload that a double or float drops
        return x87_make(s | 0x7FFF, J | (f ? f : 1));
    }
    case 8: // smallest and largest exponents
        return x87_make(static_cast<uint16_t>(s | (r.coin() ? r.range(1, 140) : r.range(32627, 32766))), bits | J);
    case 9: // the double range's edges
        return x87_make(static_cast<uint16_t>(s | (r.coin() ? r.range(15360 - 70, 15360 + 3) : r.range(16383 + 1020, 16383 + 1026))),
                        bits | J);
    case 10: // the float range's edges
        return x87_make(static_cast<uint16_t>(s | (r.coin() ? r.range(16256 - 30, 16256 + 3) : r.range(16383 + 124, 16383 + 130))),
                        bits | J);
    case 11:
    case 12: // the integer range
        return x87_make(static_cast<uint16_t>(s | r.range(16383 - 3, 16383 + 64)), bits | J);
    default: // the everyday range
        return x87_make(static_cast<uint16_t>(s | r.range(16383 - 80, 16383 + 80)), bits | J);
    }
}

inline bool gen_is_finite_normal(x87_t v)
{
    const int e = v.sign_exponent & 0x7FFF;
    return e != 0 && e != 0x7FFF && (v.significand >> 63);
}

// A pair for a binary operation: independent, or related so that sums
// cancel, carries ripple, products underflow or overflow and NaNs tie.
inline void gen_pair(x87_rng& r, x87_t& a, x87_t& b)
{
    a = gen_value(r);
    b = gen_value(r);
    if (!gen_is_finite_normal(a) || !gen_is_finite_normal(b)) {
        if (r.below(8) == 0) // same class and significand, sign free: NaN ties
            b = x87_make(static_cast<uint16_t>((a.sign_exponent & 0x7FFF) | gen_sign(r)), a.significand);
        return;
    }
    const int ea = a.sign_exponent & 0x7FFF;
    int eb = ea;
    switch (r.below(6)) {
    case 0: // nearby exponent: alignment shifts from 0 to past 128
        eb = ea + r.range(-131, 131);
        break;
    case 1: // nearly equal: cancellation
        eb = ea;
        b.significand = (a.significand ^ (r.next() >> r.below(64))) | 0x8000000000000000ull;
        break;
    case 2: // exponents that sum near the bottom of the range
        eb = 16383 - ea + r.range(-70, 3);
        break;
    case 3: // exponents that sum near the top
        eb = 16383 + 32766 - ea + r.range(-2, 1);
        break;
    case 4: // exponents whose difference is near the bottom or the top
        eb = r.coin() ? ea - 16383 + r.range(-2, 70) : ea + 16383 - 32766 + r.range(-1, 2);
        break;
    default:
        return;
    }
    if (eb < 1 || eb > 32766)
        return;
    b.sign_exponent = static_cast<uint16_t>((b.sign_exponent & 0x8000) | eb);
}

// a = b * q exactly with a q of 25 or 54 significant bits, so that a / b
// is a tie at 24 or 53 bits.
inline void gen_div_tie(x87_rng& r, x87_t& a, x87_t& b)
{
    const int qbits = r.coin() ? 25 : 54;
    const uint64_t q = (r.next() >> (64 - qbits)) | (1ull << (qbits - 1)) | 1;
    const int bbits = 64 - qbits;
    const uint64_t bs = (r.next() >> (64 - bbits)) | (1ull << (bbits - 1));
    const unsigned __int128 p = static_cast<unsigned __int128>(bs) * q;
    const uint64_t ph = static_cast<uint64_t>(p >> 64), pl = static_cast<uint64_t>(p);
    const int lead = ph ? __builtin_clzll(ph) : 64 + __builtin_clzll(pl);
    const uint64_t as = static_cast<uint64_t>((p << lead) >> 64);
    const int ea = r.range(16383 - 40, 16383 + 40);
    a = x87_make(static_cast<uint16_t>(gen_sign(r) | ea), as);
    b = x87_make(static_cast<uint16_t>(gen_sign(r) | r.range(16383 - 40, 16383 + 40)), bs << __builtin_clzll(bs));
}
