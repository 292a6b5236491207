/*
 * Synthesises notes into float buffers and processes them in place. Channels are interleaved in
 * one vector, so frame i of channel c sits at i * channels + c. Notes and echoes are added to what
 * is there and may pass 1.0 on the way; normalise sets the level afterwards. Nothing random comes
 * from outside, as noise is drawn from the seed in the voice parameters.
 */
#include "tools/datagen/synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float two_pi = 6.28318530718f;

// The decay of a struck note: exponential, from 1 at x = 0 down to
// percussive_floor at x = 1 (the end of the decay) and on by the same curve
// to -60 dB, so a note held longer, or cut by its release, has faded.
float percussive_env(float x)
{
    return std::pow(percussive_floor, std::min(x, 1.5f));
}
}

audio audio_new(int rate, int channels, float seconds)
{
    return audio_frames(rate, channels, static_cast<int>(std::lround(seconds * rate)));
}

audio audio_frames(int rate, int channels, int frames)
{
    audio a;
    a.rate = rate;
    a.channels = channels;
    a.s.assign(static_cast<size_t>(frames) * channels, 0.0f);
    return a;
}

// Equal temperament: 69 gives 440 Hz and 81, twelve semitones up, gives 880. Fractions fall
// between the keys.
float midi_hz(float note)
{
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Adds one voice to the buffer, working out envelope, pitch and waveform anew for each frame. Both
// f0 and f1 must be above zero, since the glide multiplies by a power of their ratio.
void add_note(audio& a, float start, float len, const voice_params& v)
{
    const int n0 = static_cast<int>(std::lround(start * a.rate));
    // A percussive note (no sustain) rings to the end of its decay whatever
    // length it is written with: a drum hit is written with length 0.
    const bool percussive = v.sustain <= 0.0f;
    const float hold = percussive ? std::max(len, v.attack + v.decay) : len;
    const float span = hold + v.release;
    const int total = static_cast<int>(span * a.rate);
    double phase = 0;
    uint32_t rng = v.seed * 2654435761u + 12345u;
    float noise_hold = 0;
    int noise_count = 0;
    for (int i = 0; i < total; ++i) {
        int idx = n0 + i;
        // Frames before the buffer are skipped while i goes on counting, so a note with a negative
        // start enters partway through its envelope and glide.
        if (idx < 0) continue;
        if (idx >= a.frames()) break;
        float t = static_cast<float>(i) / a.rate;
        float env;
        if (t < v.attack) env = t / v.attack;
        else if (percussive) env = percussive_env((t - v.attack) / std::max(1e-4f, v.decay));
        else if (t < v.attack + v.decay) env = 1.0f - (1.0f - v.sustain) * (t - v.attack) / v.decay;
        else env = v.sustain;
        // The release scales whatever level the envelope has, falling in a straight line to zero.
        if (t > hold) env *= std::max(0.0f, 1.0f - (t - hold) / std::max(1e-4f, v.release));
        // The glide covers the release too, so f1 is reached at the very end of the note. It moves
        // evenly in pitch: from 500 to 1300 Hz the halfway point is about 806 Hz.
        float k = std::min(1.0f, t / span);
        float f = v.f0 * std::pow(v.f1 / v.f0, k);
        if (v.vibrato_depth > 0) f *= std::pow(2.0f, v.vibrato_depth / 12.0f * std::sin(two_pi * v.vibrato_hz * t));
        // The phase is summed step by step rather than taken from f * t, which would make the wave
        // jump while the pitch moves. Wrapping it to 0..1 keeps its precision on long notes.
        phase += f / a.rate;
        phase -= std::floor(phase);
        float p = static_cast<float>(phase), x = 0;
        switch (v.w) {
        case wave::sine: x = std::sin(two_pi * p); break;
        case wave::square: x = p < 0.5f ? 0.7f : -0.7f; break;
        // Zero-mean: the same wave as a +-0.7 pulse less its DC of -0.35.
        case wave::pulse25: x = p < 0.25f ? 1.05f : -0.35f; break;
        case wave::triangle: x = 4.0f * std::fabs(p - 0.5f) - 1.0f; break;
        case wave::saw: x = (2.0f * p - 1.0f) * 0.7f; break;
        case wave::noise: {
            // Sample-and-hold noise whose rate follows the pitch: high "f" is hiss, low is rumble.
            int hold = std::max(1, static_cast<int>(a.rate / std::max(1.0f, f)));
            // At 44100 Hz an f of 3000 sets the count to 14, so a value lasts 15 samples: the one
            // that draws it and 14 more.
            if (noise_count-- <= 0) {
                rng = rng * 1664525u + 1013904223u;
                // The top 24 bits fit a float exactly and map to -1 up to just below 1. The low
                // bits of such a generator are its least random and are dropped.
                noise_hold = static_cast<float>(rng >> 8) / 8388608.0f - 1.0f;
                noise_count = hold;
            }
            x = noise_hold;
            break;
        }
        }
        float val = x * env * v.amp;
        if (a.channels == 1) {
            a.s[idx] += val;
        } else {
            // Equal-power panning: 0 is left, 1 is right, and 0.5 gives both sides 0.71, so
            // loudness holds as a sound moves. Mono buffers ignore pan.
            a.s[static_cast<size_t>(idx) * 2] += val * std::sqrt(1.0f - v.pan);
            a.s[static_cast<size_t>(idx) * 2 + 1] += val * std::sqrt(v.pan);
        }
    }
}

void lowpass(audio& a, float cutoff_hz)
{
    // One-pole filter: the output moves by the fraction alpha towards each sample. At 44100 Hz a
    // 3000 Hz cutoff gives about 0.30.
    float rc = 1.0f / (two_pi * cutoff_hz), dt = 1.0f / a.rate, alpha = dt / (rc + dt);
    for (int c = 0; c < a.channels; ++c) {
        float y = 0;
        for (size_t i = c; i < a.s.size(); i += a.channels) {
            y += alpha * (a.s[i] - y);
            a.s[i] = y;
        }
    }
}

void highpass(audio& a, float cutoff_hz)
{
    float rc = 1.0f / (two_pi * cutoff_hz), dt = 1.0f / a.rate, alpha = rc / (rc + dt);
    for (int c = 0; c < a.channels; ++c) {
        float y = 0, prev = 0;
        for (size_t i = c; i < a.s.size(); i += a.channels) {
            float x = a.s[i];
            // Only changes in the input feed the output, so a constant level dies away by the
            // factor alpha per frame.
            y = alpha * (y + x - prev);
            prev = x;
            a.s[i] = y;
        }
    }
}

void dc_block(audio& a, float cutoff_hz, bool loop)
{
    // Butterworth high-pass biquad (bilinear transform), per channel.
    const double k = std::tan(3.14159265358979 * cutoff_hz / a.rate), q = 0.70710678118654752;
    const double norm = 1.0 / (1.0 + k / q + k * k);
    const double b0 = norm, b1 = -2.0 * norm, b2 = norm;
    const double a1 = 2.0 * (k * k - 1.0) * norm, a2 = (1.0 - k / q + k * k) * norm;
    const size_t n = a.s.size();
    for (int c = 0; c < a.channels; ++c) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        // For a loop, pass 0 runs through the samples without writing, just to bring the filter to
        // the state it has at the loop's end. Pass 1 then starts from there, so the seam gets no
        // step.
        for (int pass = loop ? 0 : 1; pass < 2; ++pass)
            for (size_t i = c; i < n; i += a.channels) {
                const double x = a.s[i];
                const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
                x2 = x1;
                x1 = x;
                y2 = y1;
                y1 = y;
                if (pass == 1) a.s[i] = static_cast<float>(y);
            }
    }
}

void echo(audio& a, float delay_s, float feedback, float mix, bool wrap)
{
    const int d = static_cast<int>(delay_s * a.rate);
    const int n = a.frames();
    // A delay of nothing, or of the whole buffer or more, leaves the sound dry.
    if (d <= 0 || d >= n) return;
    std::vector<float> wet(a.s.size(), 0.0f);
    // Two passes around the loop let the wrapped tail settle.
    for (int pass = 0; pass < (wrap ? 2 : 1); ++pass)
        for (int i = 0; i < n; ++i) {
            int j = i - d;
            if (j < 0 && !wrap) continue;
            // With n = 1000 and d = 300, frame 100 reads frame 800, so the end of the loop echoes
            // into its start.
            j = (j + n) % n;
            for (int c = 0; c < a.channels; ++c) {
                size_t di = static_cast<size_t>(i) * a.channels + c, si = static_cast<size_t>(j) * a.channels + c;
                // Ping-pong between the channels for width.
                if (a.channels == 2) si = static_cast<size_t>(j) * 2 + (1 - c);
                // Repeats fade by powers of feedback: 0.35 gives 0.35, then 0.12. The dry samples
                // stay untouched until the sum at the end, so a second pass does not echo its own
                // output twice.
                wet[di] = (a.s[si] + wet[si]) * feedback;
            }
        }
    for (size_t i = 0; i < a.s.size(); ++i) a.s[i] += wet[i] * mix;
}

void normalise(audio& a, float peak)
{
    float m = 0;
    for (float x : a.s) m = std::max(m, std::fabs(x));
    // Silence stays silent, and the division below never meets zero.
    if (m <= 0) return;
    for (float& x : a.s) x *= peak / m;
}

void fade_edges(audio& a, float in_s, float out_s)
{
    int n = a.frames(), fi = static_cast<int>(in_s * a.rate), fo = static_cast<int>(out_s * a.rate);
    for (int i = 0; i < n; ++i) {
        float g = 1.0f;
        if (i < fi) g = static_cast<float>(i) / fi;
        // The last frame gets a gain of 0. In a buffer too short for both fades the smaller gain
        // wins where they overlap.
        if (i >= n - fo) g = std::min(g, static_cast<float>(n - 1 - i) / fo);
        for (int c = 0; c < a.channels; ++c) a.s[static_cast<size_t>(i) * a.channels + c] *= g;
    }
}
