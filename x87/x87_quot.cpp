// The sprite mapper's quotient trunc(a*b*2^32 / (c*d - e*f)), with the
// rounding of the quotient to 64 significant bits that the x87 applies
// before the truncation.
#include "x87/x87_internal.h"

int32_t x87_quot_trunc(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f)
{
    // D = c*d - e*f fits in 64 bits (|D| < 2^63); work on magnitudes so that
    // products of opposite signs cannot overflow on the way.
    const int64_t cd = static_cast<int64_t>(c) * d;
    const int64_t ef = static_cast<int64_t>(e) * f;
    const int64_t den = static_cast<int64_t>(static_cast<uint64_t>(cd) - static_cast<uint64_t>(ef));
    if (den == 0)
        return X87_INDEFINITE_I32;
    const int64_t num = static_cast<int64_t>(a) * b;
    if (num == 0)
        return 0;
    const bool negative = (num < 0) != (den < 0);
    const uint64_t m = num < 0 ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    const uint64_t l = den < 0 ? 0 - static_cast<uint64_t>(den) : static_cast<uint64_t>(den);
    if (2 * m >= l) // |quotient| >= 2^31 (m <= 2^62, so 2m cannot wrap)
        return X87_INDEFINITE_I32;

    // q = floor(m * 2^32 / l) < 2^31, with its remainder.
    const x87_u128 n = static_cast<x87_u128>(m) << 32;
    uint64_t q = static_cast<uint64_t>(n / l);
    const uint64_t r = static_cast<uint64_t>(n % l);
    if (r != 0 && q > 1) {
        // The quotient keeps 63 - k fraction bits (k = top bit of q); rounding
        // them carries into the integer part when the fraction r/l is at
        // least 1 - 2^-(64-k) (the tie goes to the even q + 1).
        const int k = 63 - __builtin_clzll(q);
        if ((l >> (64 - k)) >= l - r) {
            if (++q >= (1ull << 31))
                return X87_INDEFINITE_I32;
        }
    }
    return negative ? static_cast<int32_t>(0 - static_cast<uint32_t>(q)) : static_cast<int32_t>(q);
}
