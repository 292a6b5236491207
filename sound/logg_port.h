// Ogg Vorbis streams decoded whole into 16-bit samples at load time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/a4_sound.h"

// Decodes the file `filename` (resolved for reading like every game file).
// Null when it cannot be opened or is not a usable Ogg Vorbis stream.
SAMPLE* logg_load(const char* filename);

// Decodes a stream held in memory; the bytes stay the caller's.
SAMPLE* logg_load_memory(const void* data, size_t size);

// The memory source given to the decoder, exposed for tests.
struct logg_memory_source {
    const uint8_t* data;
    uint64_t size;
    uint64_t pos;
};
size_t logg_mem_read(void* dst, size_t size, size_t count, void* src);
int logg_mem_seek(void* src, int64_t offset, int whence);
long logg_mem_tell(void* src);
int logg_mem_close(void* src);
