// A printf-style function's format checked by the compiler.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define A4_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define A4_PRINTF(fmt, args)
#endif
