// 16.16 fixed-point numbers: 32-bit signed values holding value x 65536.
// Overflow saturates to +-0x7FFFFFFF and reports ERANGE (34) through
// allegro_errno; it never traps.
#pragma once

#include <cstdint>

typedef int32_t fixed;

fixed ftofix(double x);
double fixtof(fixed x);
fixed fixmul(fixed a, fixed b);
fixed fixdiv(fixed a, fixed b);

// Entry i: the cosine of i / 512 of a full turn, in 16.16. Callers wrap
// their index with & 511 (a negative index must not reach the table).
extern fixed _cos_tbl[512];
