// Conversions between the extended format and IEEE single and double. Host
// floats are only reinterpreted as bit patterns, never computed with.
#include <bit>

#include "x87/x87_internal.h"

namespace {

// An IEEE binary format: fraction width, exponent width.
struct ieee_fmt {
    int frac_bits;
    int exp_bits;
};
constexpr ieee_fmt F32{23, 8};
constexpr ieee_fmt F64{52, 11};

x87_t from_ieee(uint64_t bits, ieee_fmt f)
{
    const uint32_t sign = static_cast<uint32_t>(bits >> (f.frac_bits + f.exp_bits)) & 1;
    const int32_t emax = (1 << f.exp_bits) - 1;
    const int32_t e = static_cast<int32_t>(bits >> f.frac_bits) & emax;
    const uint64_t frac = bits & ((1ull << f.frac_bits) - 1);
    const int top = 63 - f.frac_bits; // where the fraction lands below bit 63
    if (e == emax) {
        if (frac == 0)
            return x87_inf(sign);
        // Loading a signalling NaN quietens it; the payload stays on top.
        return x87_pack(sign, X87_EMAX, X87_J | X87_QUIET | (frac << top));
    }
    const int32_t rebias = X87_BIAS - (emax >> 1);
    if (e == 0) {
        if (frac == 0)
            return x87_zero(sign);
        // Denormal: normalise. frac = sig * 2^-lead weighs 2^(1 - bias - frac_bits).
        const int lead = __builtin_clzll(frac);
        return x87_pack(sign, rebias + 64 - f.frac_bits - lead, frac << lead);
    }
    return x87_pack(sign, e + rebias, X87_J | (frac << top));
}

uint64_t to_ieee(x87_t a, ieee_fmt f)
{
    const uint64_t sign = static_cast<uint64_t>(x87_sign(a)) << (f.frac_bits + f.exp_bits);
    const uint64_t emax = (1ull << f.exp_bits) - 1;
    const uint64_t inf = emax << f.frac_bits;
    const uint64_t quiet = 1ull << (f.frac_bits - 1);
    const int drop = 63 - f.frac_bits; // significand bits below the fraction
    switch (x87_classify(a)) {
    case X87_C_INVALID:
        return (1ull << (f.frac_bits + f.exp_bits)) | inf | quiet; // default NaN
    case X87_C_NAN:
        return sign | inf | quiet | ((a.significand & ~X87_J) >> drop);
    case X87_C_INF:
        return sign | inf;
    case X87_C_ZERO:
        return sign;
    case X87_C_FINITE:
        break;
    }
    const int32_t e_field = x87_exp_field(a);
    if (e_field == 0)
        return sign; // below 2^-16382: far under the smallest target denormal
    const int64_t e = e_field - (X87_BIAS - static_cast<int32_t>(emax >> 1));
    if (e >= static_cast<int64_t>(emax))
        return sign | inf;
    const uint64_t s = a.significand;
    // Significand bits to discard: `drop` for normal targets, more for
    // denormal ones, whose fraction unit is that of target exponent 1.
    const int64_t shift = e > 0 ? drop : drop + 1 - e;
    uint64_t kept, lost, half;
    if (shift >= 65) {
        return sign;
    } else if (shift == 64) {
        kept = 0;
        lost = s;
        half = X87_J;
    } else {
        kept = s >> shift;
        lost = s & ((1ull << shift) - 1);
        half = 1ull << (shift - 1);
    }
    if (lost > half || (lost == half && (kept & 1)))
        ++kept;
    // For normals kept still holds the integer bit: it and any carry land in
    // the exponent field; a denormal that rounds up becomes the smallest
    // normal the same way.
    const uint64_t mag = e > 0 ? (static_cast<uint64_t>(e - 1) << f.frac_bits) + kept : kept;
    return sign | (mag >= inf ? inf : mag);
}

} // namespace

x87_t x87_from_f32_bits(uint32_t bits) { return from_ieee(bits, F32); }
x87_t x87_from_f64_bits(uint64_t bits) { return from_ieee(bits, F64); }
x87_t x87_from_f32(float v) { return from_ieee(std::bit_cast<uint32_t>(v), F32); }
x87_t x87_from_f64(double v) { return from_ieee(std::bit_cast<uint64_t>(v), F64); }

uint32_t x87_to_f32_bits(x87_t a) { return static_cast<uint32_t>(to_ieee(a, F32)); }
uint64_t x87_to_f64_bits(x87_t a) { return to_ieee(a, F64); }
float x87_to_f32(x87_t a) { return std::bit_cast<float>(x87_to_f32_bits(a)); }
double x87_to_f64(x87_t a) { return std::bit_cast<double>(x87_to_f64_bits(a)); }

x87_t x87_rnd_f32(x87_t a) { return x87_from_f32_bits(x87_to_f32_bits(a)); }
x87_t x87_rnd_f64(x87_t a) { return x87_from_f64_bits(x87_to_f64_bits(a)); }
