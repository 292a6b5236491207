// The byte source the WAV and VOC readers parse from: a packfile for the
// file entry points, a memory span for datafile objects, tests and fuzzing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/a4_sound.h"

struct a4_sound_reader {
    void* ctx;
    // Copies up to n bytes to dst; returns how many it copied (fewer only at
    // the end of the data or on an error).
    size_t (*read)(void* ctx, void* dst, size_t n);
};

// Reads exactly n bytes; false on a short read.
bool a4_reader_get(a4_sound_reader& r, void* dst, size_t n);
// Little-endian fields; false on a short read.
bool a4_reader_u8(a4_sound_reader& r, uint8_t& out);
bool a4_reader_u16(a4_sound_reader& r, uint16_t& out);
bool a4_reader_u32(a4_sound_reader& r, uint32_t& out);
// Skips n bytes by reading them; false when the data ends first.
bool a4_reader_skip(a4_sound_reader& r, uint64_t n);

// A reader over memory; `cursor` must outlive the reader.
struct a4_memory_cursor {
    std::span<const uint8_t> data;
    size_t pos = 0;
};
a4_sound_reader a4_memory_reader(a4_memory_cursor& cursor);

SAMPLE* a4_read_wav(a4_sound_reader& r);
SAMPLE* a4_read_voc(a4_sound_reader& r);

SAMPLE* a4_load_wav_memory(std::span<const uint8_t> bytes);
SAMPLE* a4_load_voc_memory(std::span<const uint8_t> bytes);

// Reads `bytes` bytes into a new malloc block, growing it as data arrives
// so that a length claimed by a header costs memory only when the data is
// really there. `block_size` (>= bytes, so the sample can be padded) is the
// size of the returned block, zero-filled past what was read. Null on a
// short read or when memory runs out.
void* a4_reader_read_block(a4_sound_reader& r, uint64_t bytes, size_t block_size);
