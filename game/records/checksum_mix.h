// The final step of the records' tamper checksums: xor-shifts and odd
// multiplications, each step invertible, so two different sums never give
// the same checksum and a change that reaches the sum always shows.
#pragma once

#include <cstdint>

inline uint32_t checksum_mix(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}
