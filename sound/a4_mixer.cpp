// The software mixer. Runs on the audio thread with the stream locked, so it
// reads the voice tables without further locking; it allocates nothing.
// Sums are kept as signed 24-bit values in 32-bit ints, positions in frames
// with 8 fraction bits, gains as 16-bit fractions.
#include <algorithm>
#include <cstring>

#include "sound/a4_sound_state.h"

namespace {

int32_t accum[A4_MIX_CHUNK * 2];

// One source value as a signed 24-bit number.
inline int32_t source_value(const a4_channel& c, int64_t frame, int ch)
{
    const int64_t k = frame * c.channels + ch;
    if (c.bits == 8)
        return (static_cast<int32_t>(static_cast<const uint8_t*>(c.data)[k]) - 128) * 65536;
    return static_cast<int32_t>(static_cast<const uint16_t*>(c.data)[k]) * 256 - 8388608;
}

inline bool channel_loops(const a4_channel& c, const a4_phys_voice& p)
{
    return (p.playmode & A4_PLAYMODE_LOOP) && c.loop_start < c.loop_end;
}

// Brings a looping position back into the loop. A step longer than the loop
// (a short loop played fast) can overshoot by several loop lengths, so one
// subtraction would leave the position past the data.
inline int64_t wrap_into_loop(const a4_channel& c, int64_t pos)
{
    if (pos < c.loop_end)
        return pos;
    return c.loop_start + (pos - c.loop_start) % (c.loop_end - c.loop_start);
}

void mix_silent(a4_channel& c, const a4_phys_voice& p, int frames)
{
    c.pos += c.step * frames;
    if (channel_loops(c, p))
        c.pos = wrap_into_loop(c, c.pos);
    else if (c.pos >= c.len)
        c.playing = 0;
}

void mix_channel(a4_channel& c, const a4_phys_voice& p, int frames)
{
    const bool loops = channel_loops(c, p);
    // Past the last frame, interpolate toward the loop's first frame when the
    // loop runs to the end of the sample, toward silence otherwise.
    const bool wrap_next = loops && c.loop_end == c.len;
    const int64_t wrap_frame = c.loop_start >> 8;
    const int64_t lvol = c.lvol;
    const int64_t rvol = c.rvol;
    const int chans = c.channels;

    for (int n = 0; n < frames; ++n) {
        const int64_t i = c.pos >> 8;
        const int64_t f = c.pos & 255;
        const bool has_next = c.pos < c.len - 256;
        int64_t val[2] = {0, 0};
        for (int ch = 0; ch < chans; ++ch) {
            const int64_t cur = source_value(c, i, ch);
            int64_t next = 0;
            if (has_next)
                next = source_value(c, i + 1, ch);
            else if (wrap_next)
                next = source_value(c, wrap_frame, ch);
            val[ch] = (f * next + (256 - f) * cur) >> 8;
        }
        if (chans == 1)
            val[1] = val[0];
        accum[2 * n] += static_cast<int32_t>((lvol * val[0]) >> 16);
        accum[2 * n + 1] += static_cast<int32_t>((rvol * val[1]) >> 16);

        c.pos += c.step;
        if (loops) {
            c.pos = wrap_into_loop(c, c.pos);
        } else if (c.pos >= c.len) {
            c.playing = 0;
            return;
        }
    }
}

void mix_chunk(float* out, int frames)
{
    std::memset(accum, 0, sizeof(int32_t) * 2 * static_cast<size_t>(frames));
    for (int i = 0; i < a4_snd.phys_count; ++i) {
        a4_channel& c = a4_snd.chan[i];
        if (!c.playing)
            continue;
        const a4_phys_voice& p = a4_snd.phys[i];
        if (!c.data || c.len <= 0) {
            c.playing = 0;
            continue;
        }
        // Only a position inside the data can be read; every path that moves
        // it keeps it there, this guards the tables against a stray state.
        if (c.pos < 0 || c.pos >= c.len) {
            c.playing = 0;
            continue;
        }
        if ((p.vol >> A4_FIX_SHIFT) < 1)
            mix_silent(c, p, frames);
        else
            mix_channel(c, p, frames);
    }

    const float gain = a4_snd.master_gain;
    for (int k = 0; k < 2 * frames; ++k) {
        // Clip the sum at the 24-bit range, then keep 16 bits of it.
        const int32_t b = std::clamp<int32_t>(accum[k] + 8388608, 0, 16777215);
        out[k] = static_cast<float>((b >> 8) - 32768) * gain / 32768.0f;
    }
}

}  // namespace

void a4_mix(float* out, int frames, int rate)
{
    if (!out || frames <= 0)
        return;
    if (rate > 0 && rate != a4_snd.mix_rate) {
        a4_snd.mix_rate = rate;
        for (int i = 0; i < a4_snd.phys_count; ++i)
            if (a4_snd.phys[i].owner >= 0)
                a4_update_step(i);
    }
    while (frames > 0) {
        const int n = std::min(frames, A4_MIX_CHUNK);
        mix_chunk(out, n);
        out += 2 * n;
        frames -= n;
    }
}
