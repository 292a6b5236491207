#include "tools/datagen/master.h"

#include <algorithm>
#include <cmath>

#include "sound/logg_port.h"
#include "tools/datagen/loudness.h"
#include "tools/datagen/ogg_encode.h"

namespace {

double from_db(double d)
{
    return std::pow(10.0, d / 20.0);
}

// Decodes an encoded job as the game does (16-bit, unsigned in memory).
bool decode(const std::vector<uint8_t>& ogg, audio* out)
{
    SAMPLE* s = logg_load_memory(ogg.data(), ogg.size());
    if (!s) return false;
    const int ch = s->stereo ? 2 : 1;
    *out = audio_frames(s->freq, ch, static_cast<int>(s->len));
    const auto* d = static_cast<const uint16_t*>(s->data);
    for (size_t i = 0; i < out->s.size(); ++i) out->s[i] = (static_cast<int>(d[i]) - 32768) / 32768.0f;
    destroy_sample(s);
    return true;
}

}  // namespace

void duck_under(audio& under, const audio& over, float depth_db)
{
    // The voice's envelope: peak-following with a fast attack and a 60 ms
    // release, as a fraction of its loudest point; the alarm's gain falls
    // by depth_db where the voice is at full level. A 15 ms look-ahead lets
    // the alarm make room before each word starts.
    const int n = over.frames();
    std::vector<float> env(static_cast<size_t>(n), 0.0f);
    const float rel = std::exp(-1.0f / (0.06f * over.rate));
    float e = 0, top = 0;
    for (int i = 0; i < n; ++i) {
        float x = 0;
        for (int c = 0; c < over.channels; ++c) x = std::max(x, std::fabs(over.s[static_cast<size_t>(i) * over.channels + c]));
        e = std::max(x, e * rel);
        env[i] = e;
        top = std::max(top, e);
    }
    if (top <= 0) return;
    const int ahead = over.rate * 15 / 1000;
    const float floor_gain = static_cast<float>(from_db(-depth_db));
    for (int i = 0; i < under.frames(); ++i) {
        // Over the look-ahead window, the loudest the voice is about to be.
        float v = 0;
        int j = std::min(n - 1, i + ahead);
        if (i < n + ahead && j >= 0) v = std::min(1.0f, std::max(i < n ? env[i] : 0.0f, env[j]) / (0.5f * top));
        float g = 1.0f - (1.0f - floor_gain) * v;
        for (int c = 0; c < under.channels; ++c) under.s[static_cast<size_t>(i) * under.channels + c] *= g;
    }
}

bool master_and_encode(std::vector<sound_job>& jobs, std::string* why)
{
    const double pre_ceiling = from_db(encode_ceiling_dbfs), ceiling = from_db(peak_ceiling_dbfs);
    for (sound_job& j : jobs) {
        dc_block(j.a, 20.0f, j.loop);
        const double target =
            effect_target_lufs - (j.role == sound_role::music ? music_below_effects : 0.0) + j.trim_lu;
        const double l = integrated_loudness(view_of(j.a));
        double gain = from_db(target - l);
        const double pk = sample_peak(view_of(j.a));
        if (pk * gain > pre_ceiling) {
            gain = pre_ceiling / pk;
            j.peak_limited = true;
        }
        // The coder may overshoot: check the decoded stream, and go lower by
        // the excess when it is over.
        for (int attempt = 0;; ++attempt) {
            audio g = j.a;
            for (float& x : g.s) x = static_cast<float>(x * gain);
            j.ogg = ogg_encode(g, j.quality, j.serial);
            audio back;
            if (j.ogg.empty() || !decode(j.ogg, &back)) return *why = "cannot encode " + j.name, false;
            j.lufs = integrated_loudness(view_of(back));
            j.peak = sample_peak(view_of(back));
            j.dc = dc_offset(view_of(back));
            j.seconds = static_cast<double>(back.frames()) / back.rate;
            if (j.peak <= pre_ceiling * 1.02 && j.peak < ceiling) break;
            if (attempt == 4) return *why = j.name + " stays over the peak ceiling", false;
            gain *= pre_ceiling / j.peak;
            j.peak_limited = true;
        }
        j.gain_db = db(gain);
    }
    return true;
}
