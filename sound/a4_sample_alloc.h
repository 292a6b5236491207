// Sample construction shared by create_sample and the loaders that fill
// their own buffer before they know the final length.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/a4_sound.h"

// Bytes of a sample's data block: len x channels x (1 or 2), never 0.
size_t a4_sample_bytes(int bits, int stereo, uint32_t len);

// A sample record with the interface's defaults (priority 128, loop over the
// whole sample) that takes ownership of `data`, a block from malloc of at
// least a4_sample_bytes(bits, stereo, len) bytes. Null when out of memory
// (`data` then stays with the caller).
SAMPLE* a4_sample_adopt(int bits, int stereo, int freq, uint32_t len, void* data);
