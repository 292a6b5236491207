/*
 * Builds mono effects by mixing enveloped notes into a silent buffer, shaping the result with
 * filters or echo and passing it through finish for level and clean edges. The buffer length is
 * set first and cuts off whatever rings past it, so a change to a note's start, length or release
 * may need a longer buffer. Spoken lines come from speak and are returned as they are, except in
 * the combo sounds, which join a word to a jingle. Times are in seconds, and most tunes are
 * written as MIDI notes.
 */
#include "tools/datagen/sfx.h"

#include <algorithm>
#include <cmath>

#include "tools/datagen/voice.h"

namespace {

// Parameters not listed here, such as vibrato, keep their defaults; callers that want them set
// them on the result.
voice_params tone(wave w, float f0, float f1, float amp, float attack, float decay, float sustain, float release)
{
    voice_params v;
    v.w = w;
    v.f0 = f0;
    v.f1 = f1;
    v.amp = amp;
    v.attack = attack;
    v.decay = decay;
    v.sustain = sustain;
    v.release = release;
    return v;
}

// A bell: a sine with a few inharmonic partials, decaying.
void bell(audio& a, float start, float hz, float amp, float len)
{
    // Zero sustain makes add_note treat these as struck notes, so they ring for attack plus decay
    // although their length is 0. The higher partials decay faster, which lets the tone start
    // bright and end pure.
    add_note(a, start, 0.0f, tone(wave::sine, hz, hz, amp, 0.002f, len, 0.0f, 0.01f));
    add_note(a, start, 0.0f, tone(wave::sine, hz * 2.76f, hz * 2.76f, amp * 0.35f, 0.002f, len * 0.5f, 0.0f, 0.01f));
    add_note(a, start, 0.0f, tone(wave::sine, hz * 5.4f, hz * 5.4f, amp * 0.15f, 0.002f, len * 0.25f, 0.0f, 0.01f));
}

// The fades come after the level is set, so a peak that lies within the last 20 ms ends up lower
// than asked. The fade-out also hides the click of a note cut by the buffer's end.
audio finish(audio a, float peak = 0.85f)
{
    normalise(a, peak);
    fade_edges(a, 0.002f, 0.02f);
    return a;
}

// Appends b after a (with an overlap in seconds), both mono 44100.
audio concat(const audio& a, const audio& b, float overlap)
{
    // An overlap of 0.12 s moves b back by 5292 frames. One longer than a is held at 0, so both
    // start together.
    int off = std::max(0, a.frames() - static_cast<int>(overlap * 44100));
    audio out = audio_frames(44100, 1, off + b.frames());
    for (int i = 0; i < a.frames(); ++i) out.s[i] += a.s[i];
    for (int i = 0; i < b.frames(); ++i) out.s[off + i] += b.s[i];
    return out;
}

// Indexed by combo level and kept in step with combo_syllables: a changed word needs its count
// changed too.
const char* const combo_words[10] = {"nice",    "good",      "great",      "super",        "wow",
                                     "amazing", "fantastic", "incredible", "unbelievable", "legendary"};
const int combo_syllables[10] = {1, 1, 1, 2, 1, 3, 3, 4, 5, 4};
const char* const hurry_line = "hurry up!";
const char* const oh_no_line = "oh no!";
const char* const bye_line = "see you later!";

}  // namespace

// The ten combo words come first, in level order, then the three fixed lines. Texts given to
// char_line are not among them.
std::vector<std::string> sfx_voice_lines()
{
    std::vector<std::string> l(combo_words, combo_words + 10);
    for (const char* x : {hurry_line, oh_no_line, bye_line}) l.push_back(x);
    return l;
}

audio sfx_milestone()
{
    // The last bell starts at 0.24 s and rings for about 1.11 s, so it just fits.
    audio a = audio_new(44100, 1, 1.4f);
    const float notes[4] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) bell(a, i * 0.08f, midi_hz(notes[i]), 0.4f, 1.1f);
    add_note(a, 0.32f, 0.5f, tone(wave::triangle, midi_hz(96), midi_hz(96), 0.15f, 0.01f, 0.2f, 0.5f, 0.4f));
    echo(a, 0.11f, 0.35f, 0.5f, false);
    return finish(a);
}

audio sfx_fanfare()
{
    audio a = audio_new(44100, 1, 2.2f);
    // Da-da-da-daaa, with a harmony a third below and a drum roll.
    const float mel[5] = {72, 72, 72, 77, 81};
    const float at[5] = {0.0f, 0.14f, 0.28f, 0.42f, 0.8f};
    const float len[5] = {0.1f, 0.1f, 0.1f, 0.32f, 0.9f};
    for (int i = 0; i < 5; ++i) {
        voice_params lead = tone(wave::square, midi_hz(mel[i]), midi_hz(mel[i]), 0.3f, 0.005f, 0.05f, 0.7f, 0.08f);
        lead.vibrato_hz = 6;
        // The wobble is kept for the long last note; the others are too short for a 6 Hz cycle to
        // be heard as vibrato.
        lead.vibrato_depth = i == 4 ? 0.25f : 0;
        add_note(a, at[i], len[i], lead);
        add_note(a, at[i], len[i], tone(wave::pulse25, midi_hz(mel[i] - 4), midi_hz(mel[i] - 4), 0.16f, 0.005f, 0.05f, 0.7f, 0.08f));
        add_note(a, at[i], len[i], tone(wave::triangle, midi_hz(mel[i] - 24), midi_hz(mel[i] - 24), 0.35f, 0.005f, 0.05f, 0.8f, 0.08f));
    }
    // Twelve hits 30 ms apart swell from 0.12 to 0.23. The last starts at 0.75 s and has died away
    // before the final note and its noise crash at 0.8 s.
    for (int i = 0; i < 12; ++i)
        add_note(a, 0.42f + i * 0.03f, 0.0f, tone(wave::noise, 3000, 3000, 0.12f + i * 0.01f, 0.001f, 0.025f, 0.0f, 0.01f));
    add_note(a, 0.8f, 0.0f, tone(wave::noise, 6000, 2000, 0.3f, 0.001f, 1.2f, 0.0f, 0.01f));
    echo(a, 0.13f, 0.3f, 0.35f, false);
    return finish(a);
}

audio sfx_select()
{
    audio a = audio_new(44100, 1, 0.2f);
    add_note(a, 0.0f, 0.04f, tone(wave::square, midi_hz(76), midi_hz(76), 0.4f, 0.001f, 0.03f, 0.5f, 0.02f));
    add_note(a, 0.05f, 0.08f, tone(wave::square, midi_hz(83), midi_hz(83), 0.4f, 0.001f, 0.05f, 0.4f, 0.05f));
    // Takes the harshest upper harmonics off the square waves.
    lowpass(a, 6000);
    return finish(a, 0.7f);
}

audio sfx_move()
{
    audio a = audio_new(44100, 1, 0.06f);
    add_note(a, 0.0f, 0.02f, tone(wave::pulse25, midi_hz(88), midi_hz(86), 0.4f, 0.001f, 0.02f, 0.3f, 0.02f));
    lowpass(a, 7000);
    return finish(a, 0.6f);
}

audio sfx_speed_up()
{
    audio a = audio_new(44100, 1, 1.1f);
    // Two rising sirens and a whoosh of filtered noise.
    for (int i = 0; i < 2; ++i) {
        voice_params s = tone(wave::square, 500, 1300, 0.25f, 0.01f, 0.1f, 0.9f, 0.06f);
        add_note(a, i * 0.3f, 0.24f, s);
    }
    // The noise gets a buffer of its own so that the 3000 Hz filter dulls it without touching the
    // sirens. Both buffers have the same length, which the sum below relies on.
    audio w = audio_new(44100, 1, 1.1f);
    add_note(w, 0.3f, 0.5f, tone(wave::noise, 800, 9000, 0.5f, 0.3f, 0.1f, 0.8f, 0.2f));
    lowpass(w, 3000);
    for (size_t i = 0; i < a.s.size(); ++i) a.s[i] += w.s[i];
    return finish(a);
}

audio sfx_crash()
{
    audio a = audio_new(44100, 1, 0.9f);
    // A falling boom, a burst of debris and a rumble that rings to the end.
    add_note(a, 0.0f, 0.0f, tone(wave::sine, 120, 40, 0.9f, 0.001f, 0.6f, 0.0f, 0.01f));
    add_note(a, 0.0f, 0.0f, tone(wave::noise, 1800, 300, 0.8f, 0.001f, 0.5f, 0.0f, 0.01f));
    add_note(a, 0.05f, 0.0f, tone(wave::noise, 400, 100, 0.5f, 0.001f, 0.8f, 0.0f, 0.01f));
    lowpass(a, 2500);
    // Driven a little into saturation: grit, and loudness the peak allows.
    normalise(a, 1.0f);
    // The level was set to 1 first so that the drive is the same whatever the mix. Full scale
    // stays at 1 while 0.2 rises to about 0.47, which lifts the quiet parts.
    for (float& x : a.s) x = std::tanh(2.5f * x) / std::tanh(2.5f);
    return finish(a, 0.95f);
}

audio sfx_land()
{
    audio a = audio_new(44100, 1, 0.09f);
    add_note(a, 0.0f, 0.0f, tone(wave::sine, 180, 70, 0.8f, 0.001f, 0.07f, 0.0f, 0.01f));
    add_note(a, 0.0f, 0.0f, tone(wave::noise, 2500, 800, 0.25f, 0.001f, 0.03f, 0.0f, 0.01f));
    lowpass(a, 1800);
    return finish(a, 0.6f);
}

// The level must be 0 to 9, as it indexes the word tables. Level 9 plays 3 + 4 = 7 notes, which
// still fits the eight steps.
audio sfx_combo(int level)
{
    // The jingle: an arpeggio that grows longer and higher with the level.
    int notes = 3 + level / 2;
    float base = 67.0f + level;
    const float steps[8] = {0, 4, 7, 12, 16, 19, 24, 28};
    // From level 5 a closing bell rings on under the word.
    audio j = audio_new(44100, 1, notes * 0.06f + (level >= 5 ? 0.45f : 0.35f));
    for (int i = 0; i < notes; ++i) {
        float n = base + steps[i];
        add_note(j, i * 0.06f, 0.05f, tone(wave::square, midi_hz(n), midi_hz(n), 0.22f, 0.002f, 0.04f, 0.6f, 0.06f));
        add_note(j, i * 0.06f, 0.05f, tone(wave::triangle, midi_hz(n - 12), midi_hz(n - 12), 0.2f, 0.002f, 0.04f, 0.6f, 0.06f));
    }
    // Struck where the next arpeggio note would fall, two octaves above the base. At level 5 that
    // is 0.30 s, and it ends near 0.71 s in a buffer of 0.75 s.
    if (level >= 5) bell(j, notes * 0.06f, midi_hz(base + 24), 0.3f, 0.4f);
    lowpass(j, 8000);
    normalise(j, 0.55f);
    audio v = speak(combo_words[level], 1.12f + level * 0.015f, combo_syllables[level]);
    normalise(v, 0.9f);
    // The jingle is set to 0.55 and the word to 0.9 before joining, so the word stands out; finish
    // scales both alike and keeps that balance. At level 5 the word's buffer begins at 0.63 s,
    // under the end of the bell.
    audio a = concat(j, v, 0.12f);
    return finish(a);
}

audio sfx_hurry()
{
    return speak(hurry_line, 1.18f, 3);
}

audio sfx_oh_no()
{
    audio v = speak(oh_no_line, 1.05f, 2);
    return v;
}

audio sfx_bye()
{
    return speak(bye_line, 1.15f, 4);
}

// The height must be 0, 1 or 2, as it indexes the tables. A higher jump lasts longer and sweeps
// further up: at pitch 1 the medium one aims from 260 to 700 Hz.
audio char_jump(int height, float pitch)
{
    const float len[3] = {0.14f, 0.2f, 0.3f};
    const float f0[3] = {220, 260, 300}, f1[3] = {520, 700, 1000};
    audio a = audio_new(44100, 1, len[height] + 0.08f);
    voice_params v = tone(wave::square, f0[height] * pitch, f1[height] * pitch, 0.35f, 0.002f, 0.05f, 0.6f, 0.06f);
    add_note(a, 0.0f, len[height], v);
    voice_params sub = tone(wave::triangle, f0[height] * pitch / 2, f1[height] * pitch / 2, 0.3f, 0.002f, 0.05f, 0.6f, 0.06f);
    add_note(a, 0.0f, len[height], sub);
    // The highest jump gets a fast warble that carries on from the top pitch of the main sweep,
    // starting before that sweep is over.
    if (height == 2) {
        voice_params sp = tone(wave::pulse25, f1[height] * pitch, f1[height] * pitch * 1.5f, 0.15f, 0.002f, 0.05f, 0.5f, 0.05f);
        sp.vibrato_hz = 25;
        sp.vibrato_depth = 1.0f;
        add_note(a, 0.12f, 0.15f, sp);
    }
    lowpass(a, 5000);
    return finish(a, 0.7f);
}

audio char_fall(float pitch)
{
    // A slide whistle all the way down.
    audio a = audio_new(44100, 1, 2.2f);
    voice_params v = tone(wave::sine, 1400 * pitch, 180 * pitch, 0.6f, 0.01f, 0.2f, 0.9f, 0.3f);
    v.vibrato_hz = 7;
    v.vibrato_depth = 0.4f;
    add_note(a, 0.0f, 1.8f, v);
    // Copied after the vibrato is set, so the octave above wobbles in step with the main tone.
    voice_params h = v;
    h.w = wave::triangle;
    h.amp = 0.2f;
    h.f0 *= 2;
    h.f1 *= 2;
    add_note(a, 0.0f, 1.8f, h);
    return finish(a, 0.75f);
}

audio char_edge(float pitch)
{
    // "Whoa-oa": a wobbling tone, short, for it repeats while balancing.
    audio a = audio_new(44100, 1, 0.26f);
    voice_params v = tone(wave::triangle, 520 * pitch, 440 * pitch, 0.5f, 0.01f, 0.08f, 0.8f, 0.06f);
    // 16 cycles a second give about three wobbles in the 0.19 s note, each 1.5 semitones up and
    // down.
    v.vibrato_hz = 16;
    v.vibrato_depth = 1.5f;
    add_note(a, 0.0f, 0.19f, v);
    return finish(a, 0.6f);
}

audio char_line(const char* text, float pitch, int syllables)
{
    return speak(text, pitch, syllables);
}
