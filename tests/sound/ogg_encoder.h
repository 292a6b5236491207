// Makes Ogg Vorbis streams inside the tests: no stream files are shipped.
#pragma once

#include <cstdint>
#include <vector>

// A stream of `frames` frames at `rate` Hz: channel 0 a 440 Hz sine at half
// scale, channel 1 (if any) silence, further channels a 1 kHz sine.
std::vector<uint8_t> ogg_encode(int channels, int rate, int frames, int serial = 1);

// Rewrites the granule position of the stream's last page (the stream's
// claimed length) and fixes that page's checksum.
void ogg_set_last_granule(std::vector<uint8_t>& stream, int64_t granule);
