/*
 * Synthesises three looping stereo tunes from tables of scale degrees. Each public function fills
 * a song and hands it to render, which places bass, arpeggio, pad and drums bar by bar, then the
 * lead over the full length, all added into one buffer. The part that rings past the end is folded
 * back onto the start before filter, echo and level are applied. Pitches go from scale degree
 * through degree_note to a MIDI number, which note turns into a frequency.
 */
#include "tools/datagen/music.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Filled by position in the functions at the end, so the order of the fields must match those
// initialisers.
struct song {
    int rate;
    int step;            // samples per sixteenth note
    int bars;
    int key;             // MIDI note of the tonic
    std::vector<int> chords;  // one chord root (scale degree 0..6) per bar
    // Degrees from 7 up simply run on into the next octave: 9 is degree 2 one octave higher. Any
    // negative entry starts no note.
    const int* melody;   // per step: scale degree + 100 octave offset, or -99 rest, -1 hold
    // Must not exceed the length of the melody table, since it is the only bound on reads from it.
    // 128 steps are 8 bars, so a song of 16 bars plays them twice.
    int melody_len;      // in steps; repeats
    float drums;         // drum level
    float lead_amp;
    wave lead;
    // Raises every second eighth of the bass by an octave; the timing stays even.
    bool swing_bass;
};

// Semitones above the tonic for each scale degree.
const int major[7] = {0, 2, 4, 5, 7, 9, 11};

float degree_note(int key, int degree)
{
    // Rounds down for negative degrees as well, so d stays within 0..6: degree -1 gives octave -1
    // and d = 6, one semitone below the key. Plain division would give octave 0 and index major
    // with -1.
    int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - oct * 7;
    return static_cast<float>(key + 12 * oct + major[d]);
}

voice_params note(wave w, float midi, float amp, float pan, float decay, float sustain, float release)
{
    voice_params v;
    v.w = w;
    // Both frequencies are equal for a steady pitch; the drums overwrite them afterwards.
    v.f0 = v.f1 = midi_hz(midi);
    v.amp = amp;
    v.attack = 0.004f;
    v.decay = decay;
    v.sustain = sustain;
    v.release = release;
    v.pan = pan;
    return v;
}

audio render(const song& s)
{
    const int total_steps = s.bars * 16;
    const int frames = total_steps * s.step;
    // Render two seconds past the end, then fold the tail onto the start.
    audio a = audio_frames(s.rate, 2, frames + 2 * s.rate);
    // Length of one step in seconds, as note times are given in seconds while the song counts
    // samples: 4400 / 44000 = 0.1.
    const float st = static_cast<float>(s.step) / s.rate;
    for (int bar = 0; bar < s.bars; ++bar) {
        int root = s.chords[bar % s.chords.size()];
        float t0 = bar * 16 * st;
        // Bass: root and fifth on the eighths, an octave jump on the off-beats.
        for (int e = 0; e < 8; ++e) {
            // Eighths 2 and 6 of the bar take the fifth, four scale degrees above the root. With
            // key 60 and root 0 that is note 43 against 36 for the root.
            int deg = (e % 4 == 2) ? root + 4 : root;
            float n = degree_note(s.key - 24, deg) + ((e % 2 && s.swing_bass) ? 12 : 0);
            add_note(a, t0 + e * 2 * st, st * 1.6f, note(wave::triangle, n, 0.34f, 0.5f, 0.05f, 0.8f, 0.03f));
        }
        // Arpeggio: the chord's notes, up and down, on every sixteenth.
        static const int arp[8] = {0, 2, 4, 7, 4, 2, 0, 2};
        for (int k = 0; k < 16; ++k) {
            // The offsets are scale degrees, not semitones, so the key decides whether a chord
            // comes out major or minor: root 0 is major, root 5 minor.
            float n = degree_note(s.key, root + arp[k % 8]);
            add_note(a, t0 + k * st, st * 0.6f, note(wave::pulse25, n, 0.07f, k % 2 ? 0.3f : 0.7f, 0.04f, 0.4f, 0.03f));
        }
        // Pad: the triad held through the bar.
        for (int d : {0, 2, 4}) {
            voice_params pad = note(wave::triangle, degree_note(s.key - 12, root + d), 0.05f, d == 2 ? 0.5f : (d ? 0.8f : 0.2f), 0.3f, 0.7f, 0.2f);
            // A slower attack than the 4 ms set by note lets the chord swell in instead of
            // clicking at each bar.
            pad.attack = 0.08f;
            add_note(a, t0, 16 * st * 0.95f, pad);
        }
        // Drums.
        if (s.drums > 0)
            for (int k = 0; k < 16; ++k) {
                float t = t0 + k * st;
                // Kick on beats one and three, with an extra hit on step 10 of every second bar.
                if (k % 8 == 0 || (k == 10 && bar % 2 == 1)) {
                    // The pitch passed to note has no effect for drums, because f0 and f1 are
                    // replaced below. With no sustain and a length of 0, the decay shapes the hit.
                    voice_params kick = note(wave::sine, 0, 0.7f * s.drums, 0.5f, 0.12f, 0.0f, 0.01f);
                    kick.f0 = 150;
                    kick.f1 = 45;
                    add_note(a, t, 0.0f, kick);
                }
                // Snare on beats two and four: a noise burst with a short triangle tone under it.
                if (k % 8 == 4) {
                    voice_params sn = note(wave::noise, 0, 0.35f * s.drums, 0.45f, 0.12f, 0.0f, 0.01f);
                    sn.f0 = 7000;
                    sn.f1 = 3000;
                    add_note(a, t, 0.0f, sn);
                    voice_params body = note(wave::triangle, 0, 0.2f * s.drums, 0.45f, 0.06f, 0.0f, 0.01f);
                    body.f0 = 240;
                    body.f1 = 160;
                    add_note(a, t, 0.0f, body);
                }
                // Hats fall on the eighths, louder between the beats; every fourth bar fills steps
                // 13 and 15 as well, as a lead-in to the next phrase.
                if (k % 2 == 0 || (bar % 4 == 3 && k > 11)) {
                    voice_params hat = note(wave::noise, 0, (k % 4 == 2 ? 0.1f : 0.06f) * s.drums, 0.62f, 0.025f, 0.0f, 0.005f);
                    hat.f0 = hat.f1 = 16000;
                    add_note(a, t, 0.0f, hat);
                }
            }
    }
    // Lead melody over everything.
    for (int k = 0; k < total_steps; ++k) {
        int m = s.melody[k % s.melody_len];
        // Skips rests and holds alike; a hold has already been counted in the length of the note
        // before it.
        if (m < 0) continue;
        // Counts the holds that follow, up to 8 steps in all and not past the song's end. In
        // game_melody the 7 at step 6 has three holds, so len is 4: it sounds for 0.36 s and gets
        // vibrato.
        int len = 1;
        while (len < 8 && s.melody[(k + len) % s.melody_len] == -1 && k + len < total_steps) ++len;
        float n = degree_note(s.key + 12, m);
        voice_params v = note(s.lead, n, s.lead_amp, 0.5f, 0.08f, 0.6f, 0.05f);
        v.vibrato_hz = 5.5f;
        v.vibrato_depth = len >= 4 ? 0.18f : 0.0f;
        add_note(a, k * st, len * st * 0.9f, v);
        // Doubles the lead an octave up at 35 % of its level, copying the envelope and vibrato so
        // that both move together.
        voice_params oct = v;
        oct.w = wave::triangle;
        oct.f0 = oct.f1 = midi_hz(n + 12);
        oct.amp = s.lead_amp * 0.35f;
        add_note(a, k * st, len * st * 0.9f, oct);
    }
    // Adds releases that ring past the loop point to the opening samples, where a repeat would
    // hear them. Indices are doubled because the two channels are interleaved. This has to precede
    // the resize, which discards the tail.
    for (size_t i = static_cast<size_t>(frames) * 2; i < a.s.size(); ++i) a.s[i - static_cast<size_t>(frames) * 2] += a.s[i];
    a.s.resize(static_cast<size_t>(frames) * 2);
    lowpass(a, 9000);
    echo(a, st * 3, 0.3f, 0.25f, true);
    // Comes last, so that the level takes in what the filter and echo have changed.
    normalise(a, 0.8f);
    return a;
}

// Melodies, one scale degree per sixteenth (-1 holds, -99 rests), 8 bars.
const int game_melody[128] = {
    4, -1, 2, -1, 4, -1, 7, -1, -1, -1, 5, 4, 2, -1, -99, -99,
    2, -1, 0, -1, 2, -1, 4, -1, -1, -1, 2, 0, -1, -1, -99, -99,
    0, -1, 2, -1, 3, -1, 5, -1, -1, -1, 3, 2, 3, -1, 5, -1,
    4, -1, -1, -1, 6, -1, 4, -1, 1, -1, -1, -1, -99, -99, -99, -99,
    4, -1, 2, -1, 4, -1, 7, -1, -1, -1, 9, 7, 5, -1, 4, -1,
    5, -1, 4, -1, 2, -1, 0, -1, -1, -1, 2, -1, 4, -1, -1, -1,
    3, -1, 5, -1, 7, -1, 8, -1, 7, -1, 5, -1, 4, -1, 2, -1,
    1, -1, 2, -1, 4, -1, -1, -1, 7, -1, -1, -1, -1, -1, -99, -99,
};

// Long held notes: many last four steps or more and so get vibrato in render.
const int menu_melody[128] = {
    7, -1, -1, -1, 4, -1, -1, -1, 5, -1, 4, -1, 2, -1, -1, -1,
    0, -1, -1, -1, 2, -1, 4, -1, 2, -1, -1, -1, -1, -1, -99, -99,
    3, -1, -1, -1, 5, -1, -1, -1, 7, -1, 8, -1, 7, -1, -1, -1,
    6, -1, -1, -1, 4, -1, -1, -1, 6, -1, -1, -1, -1, -1, -99, -99,
    7, -1, -1, -1, 9, -1, -1, -1, 8, -1, 7, -1, 5, -1, -1, -1,
    4, -1, -1, -1, 5, -1, 4, -1, 2, -1, -1, -1, 0, -1, -1, -1,
    3, -1, 2, -1, 3, -1, 5, -1, 4, -1, -1, -1, 2, -1, -1, -1,
    1, -1, -1, -1, 2, -1, -1, -1, 0, -1, -1, -1, -1, -1, -99, -99,
};

// Only four bars, so it is heard four times over the 16 chords of its song. The single-step rests
// give it a clipped, syncopated rhythm.
const int rodney_melody[64] = {
    0, -1, 0, 2, -99, 4, -99, 2, 5, -1, 4, -1, 2, -1, 0, -99,
    0, -1, 0, 2, -99, 4, -99, 5, 7, -1, -1, -1, 4, -1, -99, -99,
    5, -1, 5, 4, -99, 2, -99, 4, 5, -1, 7, -1, 5, -1, 4, -99,
    4, -1, 2, 1, -99, 2, -99, 4, 2, -1, -1, -1, -99, -99, -99, -99,
};

}  // namespace

audio music_game()
{
    // 150 beats a minute at 44000 Hz: a beat is exactly 17600 samples.
    song s{44000, 4400, 16, 60, {0, 5, 3, 4, 0, 5, 3, 4, 3, 4, 2, 5, 3, 4, 0, 0}, game_melody, 128, 1.0f, 0.2f,
           wave::square, true};
    return render(s);
}

audio music_menu()
{
    // 6014 samples a step make about 110 beats a minute, and 16 bars last about 34.9 s. Drums at
    // 0.45 and a plain bass keep it calmer than the game tune.
    song s{44100, 6014, 16, 65, {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 3, 4, 0, 0}, menu_melody, 128, 0.45f, 0.22f,
           wave::triangle, false};
    return render(s);
}

audio music_rodney()
{
    // 4134 samples a step make about 160 beats a minute, the fastest of the three; 16 bars last
    // about 24 s.
    song s{44100, 4134, 16, 62, {0, 0, 3, 4, 0, 0, 3, 4, 5, 3, 4, 4, 5, 3, 4, 0}, rodney_melody, 64, 1.1f, 0.18f,
           wave::pulse25, true};
    return render(s);
}
