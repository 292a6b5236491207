// Comparisons, unordered when a NaN or an invalid encoding takes part.
#include "x87/x87_internal.h"

namespace {

bool comparable(x87_class c) { return c != X87_C_NAN && c != X87_C_INVALID; }

// Orders the magnitudes of zeros, denormals, pseudo-denormals, normals and
// infinities: a pseudo-denormal weighs as if its exponent field were 1, and
// so does a denormal, whose integer bit is clear.
x87_u128 magnitude_key(x87_t a)
{
    const int32_t e = x87_exp_field(a);
    return (static_cast<x87_u128>(e == 0 ? 1 : e) << 64) | a.significand;
}

} // namespace

int x87_cmp(x87_t a, x87_t b)
{
    const x87_class ca = x87_classify(a);
    const x87_class cb = x87_classify(b);
    if (!comparable(ca) || !comparable(cb))
        return 2;
    if (ca == X87_C_ZERO && cb == X87_C_ZERO)
        return 0;
    const uint32_t sa = x87_sign(a);
    const uint32_t sb = x87_sign(b);
    if (sa != sb)
        return sa ? -1 : 1;
    const x87_u128 ka = magnitude_key(a);
    const x87_u128 kb = magnitude_key(b);
    if (ka == kb)
        return 0;
    return (ka > kb) != (sa != 0) ? 1 : -1;
}

int x87_fucom(x87_t a, x87_t b)
{
    switch (x87_cmp(a, b)) {
    case 1: return 0;
    case -1: return 1;
    case 0: return 4;
    default: return 7;
    }
}

uint16_t x87_fucom_sw(x87_t a, x87_t b)
{
    const int cc = x87_fucom(a, b);
    return static_cast<uint16_t>(((cc & 1) << 8) | ((cc & 2) << 9) | ((cc & 4) << 12));
}

bool x87_lt(x87_t a, x87_t b) { return x87_cmp(a, b) == -1; }
bool x87_gt(x87_t a, x87_t b) { return x87_cmp(a, b) == 1; }
bool x87_le(x87_t a, x87_t b) { const int c = x87_cmp(a, b); return c == -1 || c == 0; }
bool x87_ge(x87_t a, x87_t b) { const int c = x87_cmp(a, b); return c == 1 || c == 0; }
bool x87_eq(x87_t a, x87_t b) { return x87_cmp(a, b) == 0; }
bool x87_ne(x87_t a, x87_t b) { return x87_cmp(a, b) != 0; }
