// How the audio stream callback turns a byte request into mixed chunks.
// Separate so the chunking can be checked without an audio device.
#pragma once

#include "platform/plat_sdl.h"

constexpr int PLAT_AUDIO_FRAME_BYTES = 8;  // one stereo float frame
constexpr int PLAT_AUDIO_CHUNK_FRAMES = 1024;

using plat_audio_put_fn = void (*)(const float* frames, int bytes, void* user);

// Mixes whole frames for `additional` bytes in chunks of at most 1024 frames,
// each zeroed and then mixed into, and hands every chunk to `put`. A
// remainder of less than one frame is left unfilled.
void plat_audio_fill(int additional, plat_mix_fn mix, int rate, plat_audio_put_fn put, void* user);
