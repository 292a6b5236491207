// Ogg Vorbis encoding with libvorbisenc. The stream serial number and the
// quality are fixed, so the same samples always give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/synth.h"

// Empty on failure. At most two channels (the game's decoder takes no more).
std::vector<uint8_t> ogg_encode(const audio& a, float quality, int serial);
