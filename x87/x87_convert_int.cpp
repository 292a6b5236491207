// Conversions between the extended format and integers.
#include "x87/x87_internal.h"

x87_t x87_from_i64(int64_t v)
{
    if (v == 0)
        return x87_zero(0);
    const uint32_t sign = v < 0;
    const uint64_t mag = sign ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    const int lead = __builtin_clzll(mag);
    return x87_pack(sign, X87_BIAS + 63 - lead, mag << lead);
}

x87_t x87_from_i32(int32_t v) { return x87_from_i64(v); }

namespace {

// The integer nearest to |a| (truncated, or rounded ties-to-even), with
// `ok` false for NaNs, infinities, invalid encodings and magnitudes of 2^64
// or more. Exponent field 0 is below 1 in magnitude in every case.
struct magnitude {
    bool ok;
    uint32_t sign;
    uint64_t mag;
};

magnitude integer_magnitude(x87_t a, bool round_nearest)
{
    const x87_class c = x87_classify(a);
    if (c == X87_C_NAN || c == X87_C_INF || c == X87_C_INVALID)
        return {false, 0, 0};
    const uint32_t sign = x87_sign(a);
    const int32_t e = x87_exp_field(a) - X87_BIAS; // weight of bit 63
    if (c == X87_C_ZERO || e < -1)
        return {true, sign, 0};
    const uint64_t s = a.significand;
    if (e == -1) // in [0.5, 1): only a value above one half rounds to 1
        return {true, sign, round_nearest && s > X87_J ? 1u : 0u};
    if (e >= 64)
        return {false, 0, 0};
    uint64_t mag = e == 63 ? s : s >> (63 - e);
    if (round_nearest && e < 63) {
        const uint64_t frac = s << (e + 1);
        if (frac > X87_J || (frac == X87_J && (mag & 1))) {
            if (++mag == 0)
                return {false, 0, 0};
        }
    }
    return {true, sign, mag};
}

// The range is checked on the rounded value, as the x87 unit does.
int64_t to_signed(magnitude m, uint64_t max_positive, int64_t indefinite)
{
    if (!m.ok || m.mag > max_positive + m.sign)
        return indefinite;
    return m.sign ? static_cast<int64_t>(0 - m.mag) : static_cast<int64_t>(m.mag);
}

} // namespace

int32_t x87_to_i32_trunc(x87_t a)
{
    return static_cast<int32_t>(to_signed(integer_magnitude(a, false), INT32_MAX, X87_INDEFINITE_I32));
}

int64_t x87_to_i64_trunc(x87_t a)
{
    return to_signed(integer_magnitude(a, false), INT64_MAX, X87_INDEFINITE_I64);
}

int32_t x87_to_i32_rn(x87_t a)
{
    return static_cast<int32_t>(to_signed(integer_magnitude(a, true), INT32_MAX, X87_INDEFINITE_I32));
}

int64_t x87_to_i64_rn(x87_t a)
{
    return to_signed(integer_magnitude(a, true), INT64_MAX, X87_INDEFINITE_I64);
}
