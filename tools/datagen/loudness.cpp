/*
 * Measures sounds by running each channel through two filters in series and turning the mean of
 * the squared output into LUFS. weighted_power does the filtering for both loudness functions,
 * which differ in how they cut the result into blocks and whether quiet blocks are gated out. Peak
 * and DC offset are read from the unfiltered samples. No state is kept between calls.
 */
#include "tools/datagen/loudness.h"

#include <algorithm>
#include <cmath>

namespace {

// Coefficients are already divided by a0, so the filter loop needs no a0 of its own.
struct biquad {
    double b0, b1, b2, a1, a2;
};

// The two stages of the K-weighting filter for any sample rate (the
// analogue prototypes of BS.1770's 48 kHz coefficients).
biquad shelf(int rate)
{
    // The tangent maps the corner frequency to the given sample rate. The resulting gain is 1 at
    // DC and vh at the top of the band, about 1.58 or 4 dB.
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(M_PI * f0 / rate), vh = std::pow(10.0, gain_db / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

biquad rlb(int rate)
{
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate), a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset dies away and adds no lasting
    // loudness.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Squares of the K-weighted signal, summed over the channels with the
// channel weights (a mono channel counts twice: dual mono).
std::vector<double> weighted_power(const pcm_view& p)
{
    std::vector<double> pw(static_cast<size_t>(std::max(p.frames, 0)), 0.0);
    const biquad st[2] = {shelf(p.rate), rlb(p.rate)};
    const double weight = p.channels == 1 ? 2.0 : 1.0;
    for (int c = 0; c < p.channels; ++c) {
        // The filter memory starts at zero for each channel; carrying it over would leak the end
        // of one channel into the start of the next.
        double z[2][4] = {};
        for (int i = 0; i < p.frames; ++i) {
            double x = p.s[static_cast<size_t>(i) * p.channels + c];
            for (int k = 0; k < 2; ++k) {
                const biquad& f = st[k];
                double* m = z[k];  // x1, x2, y1, y2
                const double y = f.b0 * x + f.b1 * m[0] + f.b2 * m[1] - f.a1 * m[2] - f.a2 * m[3];
                m[1] = m[0];
                m[0] = x;
                m[3] = m[2];
                m[2] = y;
                // The first stage's output is the second stage's input.
                x = y;
            }
            pw[i] += weight * x * x;
        }
    }
    return pw;
}

double to_lufs(double mean_power)
{
    // The -200 stands in for the logarithm of zero and lies below silence_lufs, so silent blocks
    // never pass the gate.
    return mean_power > 0 ? -0.691 + 10.0 * std::log10(mean_power) : -200.0;
}

}  // namespace

double integrated_loudness(const pcm_view& p)
{
    if (p.frames <= 0 || p.channels < 1 || p.rate <= 0) return silence_lufs;
    std::vector<double> pw = weighted_power(p);
    // With running sums, each overlapping block costs one subtraction instead of a fresh pass over
    // its samples.
    std::vector<double> prefix(pw.size() + 1, 0.0);
    for (size_t i = 0; i < pw.size(); ++i) prefix[i + 1] = prefix[i] + pw[i];
    // At 44100 Hz a block is 17640 frames and the hop 4410. A sound of 2000 frames gets a block of
    // 2000, and so exactly one block.
    const int block = std::min(p.frames, static_cast<int>(std::lround(0.4 * p.rate)));
    const int hop = std::max(1, static_cast<int>(std::lround(0.1 * p.rate)));
    std::vector<double> blocks;
    for (int at = 0; at + block <= p.frames; at += hop) blocks.push_back((prefix[at + block] - prefix[at]) / block);
    // Averages powers, not decibels, over the blocks above the gate; 0 means that none passed.
    auto gated_mean = [&](double gate_lufs) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (to_lufs(b) > gate_lufs) {
                sum += b;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double ungated = gated_mean(silence_lufs);
    if (ungated <= 0) return silence_lufs;
    // Two blocks at -20 and -40 LUFS average to about -23, which puts the gate near -33; the quiet
    // block drops out and the result is -20.
    const double gated = gated_mean(to_lufs(ungated) - 10.0);
    return gated > 0 ? std::max(silence_lufs, to_lufs(gated)) : silence_lufs;
}

std::vector<double> window_loudness(const pcm_view& p, double window_s)
{
    std::vector<double> out;
    if (p.frames <= 0 || p.channels < 1 || p.rate <= 0) return out;
    // The whole sound is filtered once, so the filters do not restart at each window edge.
    std::vector<double> pw = weighted_power(p);
    const int w = std::max(1, static_cast<int>(std::lround(window_s * p.rate)));
    // Windows do not overlap, and a remainder shorter than one window is dropped; a sound shorter
    // than the window gives an empty result.
    for (int at = 0; at + w <= p.frames; at += w) {
        double sum = 0;
        for (int i = at; i < at + w; ++i) sum += pw[i];
        out.push_back(std::max(silence_lufs, to_lufs(sum / w)));
    }
    return out;
}

double sample_peak(const pcm_view& p)
{
    double m = 0;
    for (size_t i = 0; i < static_cast<size_t>(p.frames) * p.channels; ++i) m = std::max(m, std::fabs(double(p.s[i])));
    return m;
}

double dc_offset(const pcm_view& p)
{
    // Channels are averaged separately, so offsets of 0.1 and -0.1 give 0.1 instead of cancelling.
    // No frames gives 0.
    double worst = 0;
    for (int c = 0; c < p.channels && p.frames > 0; ++c) {
        double sum = 0;
        for (int i = 0; i < p.frames; ++i) sum += p.s[static_cast<size_t>(i) * p.channels + c];
        worst = std::max(worst, std::fabs(sum / p.frames));
    }
    return worst;
}
