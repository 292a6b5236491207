// Measurements of a sound as a player hears it: integrated loudness after
// ITU-R BS.1770 (K-weighting, 400 ms blocks with 75 % overlap, an absolute
// gate at -70 LUFS and a relative gate 10 LU under the ungated level),
// sample peak and DC offset. Used by the generator's loudness pass and by the
// sound check of the tests, on the samples the game decodes.
//
// Two choices fit the game rather than broadcast:
// - A mono sound counts as two equal channels (dual mono), because the
//   mixer plays it on both sides at pan 128, just as it plays a stereo
//   track: mono effects and stereo music are measured on one scale.
// - A sound shorter than one 400 ms block is measured as one block of its
//   own length (the game's ticks, thuds and clicks are that short).
#pragma once

#include <cmath>
#include <vector>

#include "tools/datagen/synth.h"

// Interleaved frames in -1..1.
struct pcm_view {
    const float* s = nullptr;
    int frames = 0;
    int channels = 1;
    int rate = 44100;
};

inline pcm_view view_of(const audio& a)
{
    return {a.s.data(), a.frames(), a.channels, a.rate};
}

inline constexpr double silence_lufs = -70.0;

// Integrated loudness in LUFS; silence_lufs when everything is gated away.
double integrated_loudness(const pcm_view& p);
// Loudness of consecutive windows of `window_s` seconds (no gating), for
// comparing two sounds over time; silent windows give silence_lufs.
std::vector<double> window_loudness(const pcm_view& p, double window_s);
// Highest absolute sample value.
double sample_peak(const pcm_view& p);
// The largest absolute mean of one channel.
double dc_offset(const pcm_view& p);

inline double db(double x)
{
    return x > 0 ? 20.0 * std::log10(x) : -200.0;
}
