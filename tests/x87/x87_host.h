// The host's own x87 unit, driven by inline assembly, as the reference that
// the software arithmetic is compared with. Only on x86-64 with GCC or Clang.
#pragma once

#include <cstdint>

#include "x87/x87.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define SKYHOP_HOST_X87 1

// All exceptions masked; precision control 24, 53 or 64 bits; rounding to
// nearest, or toward zero when `truncate` is set.
inline uint16_t host_cw(int precision, bool truncate = false)
{
    const uint16_t pc = precision == 24 ? 0x0000 : precision == 53 ? 0x0200 : 0x0300;
    return static_cast<uint16_t>(0x007F | pc | (truncate ? 0x0C00 : 0));
}

// x87_t begins with the 10-byte extended format, so it serves as the memory
// operand of fldt/fstpt directly.
#define HOST_X87_BINOP(name, insn)                                                   \
    inline x87_t name(x87_t a, x87_t b, int precision)                              \
    {                                                                                \
        x87_t r{};                                                                   \
        uint16_t old;                                                                \
        const uint16_t cw = host_cw(precision);                                      \
        __asm__ volatile("fnstcw %[old]\n\t"                                         \
                         "fldcw %[cw]\n\t"                                           \
                         "fldt %[a]\n\t"                                             \
                         "fldt %[b]\n\t" insn "\n\t"                                 \
                         "fstpt %[r]\n\t"                                            \
                         "fnclex\n\t"                                                \
                         "fldcw %[old]"                                              \
                         : [r] "=m"(r), [old] "=m"(old)                              \
                         : [a] "m"(a), [b] "m"(b), [cw] "m"(cw)                      \
                         : "st", "st(1)");                                           \
        return r;                                                                    \
    }

// st(1) = a, st(0) = b. GNU as spells the Intel "fsubp st(1), st" (st(1) =
// st(1) - st) as fsubrp; the sanity test checks the direction.
HOST_X87_BINOP(host_add, "faddp %%st, %%st(1)")
HOST_X87_BINOP(host_sub, "fsubrp %%st, %%st(1)")
HOST_X87_BINOP(host_mul, "fmulp %%st, %%st(1)")
HOST_X87_BINOP(host_div, "fdivrp %%st, %%st(1)")
// The same operations with the operands in the other registers: st(1) = b,
// st(0) = a, the result still a op b.
HOST_X87_BINOP(host_add_swapped, "fxch\n\tfaddp %%st, %%st(1)")
HOST_X87_BINOP(host_sub_swapped, "fxch\n\tfsubp %%st, %%st(1)")
HOST_X87_BINOP(host_mul_swapped, "fxch\n\tfmulp %%st, %%st(1)")
HOST_X87_BINOP(host_div_swapped, "fxch\n\tfdivp %%st, %%st(1)")
#undef HOST_X87_BINOP

// fucom of a (st) with b (st(1)): the status word's C3, C2 and C0.
inline uint16_t host_fucom_sw(x87_t a, x87_t b)
{
    uint16_t sw;
    __asm__ volatile("fldt %[b]\n\t"
                     "fldt %[a]\n\t"
                     "fucompp\n\t"
                     "fnstsw %[sw]\n\t"
                     "fnclex"
                     : [sw] "=a"(sw)
                     : [a] "m"(a), [b] "m"(b)
                     : "st", "st(1)");
    return sw & 0x4500;
}

inline uint64_t host_to_f64_bits(x87_t a)
{
    uint64_t r;
    __asm__ volatile("fldt %[a]\n\tfstpl %[r]\n\tfnclex" : [r] "=m"(r) : [a] "m"(a) : "st");
    return r;
}

inline uint32_t host_to_f32_bits(x87_t a)
{
    uint32_t r;
    __asm__ volatile("fldt %[a]\n\tfstps %[r]\n\tfnclex" : [r] "=m"(r) : [a] "m"(a) : "st");
    return r;
}

inline x87_t host_from_f64_bits(uint64_t v)
{
    x87_t r{};
    __asm__ volatile("fldl %[v]\n\tfstpt %[r]\n\tfnclex" : [r] "=m"(r) : [v] "m"(v) : "st");
    return r;
}

inline x87_t host_from_f32_bits(uint32_t v)
{
    x87_t r{};
    __asm__ volatile("flds %[v]\n\tfstpt %[r]\n\tfnclex" : [r] "=m"(r) : [v] "m"(v) : "st");
    return r;
}

inline x87_t host_from_i64(int64_t v)
{
    x87_t r{};
    __asm__ volatile("fildll %[v]\n\tfstpt %[r]" : [r] "=m"(r) : [v] "m"(v) : "st");
    return r;
}

inline x87_t host_from_i32(int32_t v)
{
    x87_t r{};
    __asm__ volatile("fildl %[v]\n\tfstpt %[r]" : [r] "=m"(r) : [v] "m"(v) : "st");
    return r;
}

inline int32_t host_to_i32(x87_t a, bool truncate)
{
    int32_t r;
    uint16_t old;
    const uint16_t cw = host_cw(64, truncate);
    __asm__ volatile("fnstcw %[old]\n\tfldcw %[cw]\n\tfldt %[a]\n\tfistpl %[r]\n\tfnclex\n\tfldcw %[old]"
                     : [r] "=m"(r), [old] "=m"(old)
                     : [a] "m"(a), [cw] "m"(cw)
                     : "st");
    return r;
}

inline int64_t host_to_i64(x87_t a, bool truncate)
{
    int64_t r;
    uint16_t old;
    const uint16_t cw = host_cw(64, truncate);
    __asm__ volatile("fnstcw %[old]\n\tfldcw %[cw]\n\tfldt %[a]\n\tfistpll %[r]\n\tfnclex\n\tfldcw %[old]"
                     : [r] "=m"(r), [old] "=m"(old)
                     : [a] "m"(a), [cw] "m"(cw)
                     : "st");
    return r;
}

// trunc(a*b*2^32 / (c*d - e*f)) with 64-bit precision: the numerator and
// denominator are exact 64-bit integers, so fild loads them exactly.
inline int32_t host_quot_trunc(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f)
{
    const int64_t num = static_cast<int64_t>(a) * b;
    const int64_t den = static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(c) * d) -
                                             static_cast<uint64_t>(static_cast<int64_t>(e) * f));
    const int64_t two32 = int64_t{1} << 32;
    const uint16_t cw = host_cw(64);
    const uint16_t cwt = host_cw(64, true);
    int32_t r;
    uint16_t old;
    __asm__ volatile("fnstcw %[old]\n\t"
                     "fldcw %[cw]\n\t"
                     "fildll %[num]\n\t"
                     "fildll %[two32]\n\t"
                     "fmulp %%st, %%st(1)\n\t"
                     "fildll %[den]\n\t"
                     "fdivrp %%st, %%st(1)\n\t"
                     "fldcw %[cwt]\n\t"
                     "fistpl %[r]\n\t"
                     "fnclex\n\t"
                     "fldcw %[old]"
                     : [r] "=m"(r), [old] "=m"(old)
                     : [num] "m"(num), [den] "m"(den), [two32] "m"(two32), [cw] "m"(cw), [cwt] "m"(cwt)
                     : "st", "st(1)");
    return r;
}

#endif
