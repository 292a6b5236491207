// LZSS coder of packed files: a 4096-byte ring, matches of 3 to 18 bytes,
// binary search trees for the match search. Encoder and decoder are
// resumable state machines, so a stream can be packed or unpacked through
// a small buffer, and the packed bytes never depend on how the data were
// split between calls.
#pragma once

#include <cstdint>

inline constexpr int A4_LZSS_N = 4096;       // ring size
inline constexpr int A4_LZSS_F = 18;         // longest match
inline constexpr int A4_LZSS_THRESHOLD = 2;  // matches this short go as literals

// Where the decoder takes its bytes from. get_flag is used for the flag
// byte of each group (old-style encrypted streams decrypt only those).
struct a4_lzss_source {
    void* ctx;
    int (*get)(void* ctx);       // next byte, or -1 at the end
    int (*get_flag)(void* ctx);  // next flag byte, or -1 at the end
};

// Where the encoder puts finished groups; returns false on failure.
struct a4_lzss_sink {
    void* ctx;
    bool (*put)(void* ctx, const unsigned char* bytes, int n);
};

struct a4_lzss_unpack {
    int state = 0;  // 0 running, 1 stopped after a literal, 2 stopped inside a match copy
    int i = 0, j = 0, k = 0, r = A4_LZSS_N - A4_LZSS_F, c = 0, flags = 0;
    unsigned char text_buf[A4_LZSS_N + A4_LZSS_F - 1] = {};
};

struct a4_lzss_pack {
    int state = 0;  // 0 start, 1 filling the look-ahead, 2 main loop
    int i = 0, c = 0, len = 0, r = 0, s = 0, last_match_length = 0, code_buf_ptr = 0;
    unsigned char mask = 0;
    unsigned char code_buf[17] = {};
    int match_position = 0, match_length = 0;
    int lson[A4_LZSS_N + 1] = {};
    int rson[A4_LZSS_N + 257] = {};
    int dad[A4_LZSS_N + 1] = {};
    unsigned char text_buf[A4_LZSS_N + A4_LZSS_F - 1] = {};
};

// Decodes up to n bytes into out; returns how many were produced (fewer
// only when the source ended).
int a4_lzss_read(a4_lzss_unpack* d, const a4_lzss_source& src, unsigned char* out, int n);

// True while the decoder holds output of a match it has not yet delivered.
// A copy whose last byte filled the output is complete (k has reached j):
// nothing is owed, so a stream ending there can report its end at once.
inline bool a4_lzss_pending(const a4_lzss_unpack* d) { return d->state == 2 && d->k < d->j; }

// Encodes n bytes. With last set the input is complete and every pending
// item, the final partial group included, is passed on. Returns false when
// the sink failed.
bool a4_lzss_write(a4_lzss_pack* e, const a4_lzss_sink& sink, const unsigned char* in, int n, bool last);
