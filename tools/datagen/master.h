// The mix stage of the sound set: every sound of the set (sfx15.dat and the
// characters' files) passes through it together before it is encoded.
// - DC is blocked (a 20 Hz high-pass; around the loop for music).
// - Loudness: effects and voices are brought to effect_target_lufs (each
//   may carry a small trim within the band), music sits music_below_effects
//   under them, measured as in loudness.h.
// - Peaks: no sample over the ceiling, checked on the decoded stream: the
//   Vorbis coder can overshoot, so an object whose decoded peak is over is
//   encoded again a little lower.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/synth.h"

enum class sound_role { effect, music };

inline constexpr double effect_target_lufs = -15.0;
inline constexpr double music_below_effects = 5.0;
inline constexpr double peak_ceiling_dbfs = -1.0;   // what the set promises
inline constexpr double encode_ceiling_dbfs = -1.3;  // what the encoder is given

struct sound_job {
    std::string name;  // for messages and the report
    audio a;
    sound_role role = sound_role::effect;
    double trim_lu = 0;  // offset from the role's target
    bool loop = false;
    float quality = 0.4f;
    int serial = 0;
    // Filled by master_and_encode:
    std::vector<uint8_t> ogg;
    double gain_db = 0;  // applied by the loudness pass
    bool peak_limited = false;
    double lufs = 0, peak = 0, dc = 0, seconds = 0;  // of the decoded stream
};

// Keeps `under` (the speed-up alarm) out of the way of `over` (the hurry-up
// voice played at the same moment): the alarm's gain follows the voice's
// envelope down by up to `depth_db`. Both start together in the game.
void duck_under(audio& under, const audio& over, float depth_db);

// Runs the mix stage over all jobs and encodes each. False (with `why`) when
// an object cannot be encoded or decoded, or stays over the ceiling.
bool master_and_encode(std::vector<sound_job>& jobs, std::string* why);
