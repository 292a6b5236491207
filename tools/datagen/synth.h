// Sound synthesis: oscillators, envelopes, a noise source with a fixed seed,
// simple filters and mixing into float buffers (-1..1). Everything is
// computed from the sample index, so the same call gives the same samples.
#pragma once

#include <cstdint>
#include <vector>

struct audio {
    int rate = 44100;
    int channels = 1;
    std::vector<float> s;  // interleaved frames
    int frames() const { return static_cast<int>(s.size()) / channels; }
};

audio audio_new(int rate, int channels, float seconds);
audio audio_frames(int rate, int channels, int frames);

enum class wave { sine, square, triangle, saw, noise, pulse25 };

// Phase-continuous oscillator over a pitch glide (exponential from f0 to f1).
struct voice_params {
    wave w = wave::square;
    float f0 = 440, f1 = 440;
    float amp = 0.5f;
    float attack = 0.005f, decay = 0.1f, sustain = 0.6f, release = 0.1f;
    float vibrato_hz = 0, vibrato_depth = 0;  // depth in semitones
    float pan = 0.5f;                         // 0 left, 1 right (stereo only)
    uint32_t seed = 1;                        // noise
};

// Adds a note of `len` seconds (release after it) starting at `start` seconds.
// A note without sustain (sustain 0: drums, bells, crashes, thuds) is struck:
// its decay is exponential, reaches percussive_floor at attack + decay, and
// the note sounds at least that long, however short `len` is.
void add_note(audio& a, float start, float len, const voice_params& v);
inline constexpr float percussive_floor = 0.01f;  // -40 dB
// A one-pole low-pass over the whole buffer (per channel).
void lowpass(audio& a, float cutoff_hz);
void highpass(audio& a, float cutoff_hz);
// Removes DC (a second-order high-pass at `cutoff_hz`). With `loop` the
// filter first runs once through the buffer, so its state at the start is
// the one the end leaves and the loop's join stays seamless.
void dc_block(audio& a, float cutoff_hz, bool loop);
// Simple feedback echo, wrapped around the end when `wrap` (for loops).
void echo(audio& a, float delay_s, float feedback, float mix, bool wrap);
// Scales to the given peak.
void normalise(audio& a, float peak);
// Short fades at both ends so one-shot sounds start and stop without clicks.
void fade_edges(audio& a, float in_s, float out_s);
float midi_hz(float note);
