// Samples, voices and the software mixer: the sound interface the game code
// is written against. Everything here runs on the main thread except a4_mix,
// which the platform's audio stream calls on its own thread with the stream
// locked; every call below that touches voices or samples takes that lock.
#pragma once

#include <cstddef>
#include <cstdint>

// PCM sound in memory. Data is unsigned: 8-bit values centre on 128, 16-bit
// values (host order) on 0x8000. Frames interleave left and right when stereo.
struct SAMPLE {
    int bits;             // 8 or 16
    int stereo;           // non-zero: two interleaved channels
    int freq;             // sample rate in Hz
    int priority;         // 0..255; higher survives voice stealing
    uint32_t len;         // length in frames
    uint32_t loop_start;  // loop start frame
    uint32_t loop_end;    // loop end frame
    uint32_t param;
    void* data;           // owned by the sample
};

// MIDI is not supported; the type exists so that its entry points can be
// called, and no object of it is ever made.
struct MIDI;

inline constexpr int DIGI_AUTODETECT = -1;
inline constexpr int DIGI_NONE = 0;
inline constexpr int MIDI_AUTODETECT = -1;
inline constexpr int MIDI_NONE = 0;

// Output rate and master gain, from the settings file; taken before
// install_sound opens the audio output.
void a4_sound_configure(int rate, float gain);

int install_sound(int digi, int midi, const char* cfg);
void remove_sound();
void set_volume(int digi_volume, int midi_volume);

SAMPLE* create_sample(int bits, int stereo, int freq, int len);
void destroy_sample(SAMPLE* spl);

int play_sample(const SAMPLE* spl, int vol, int pan, int freq, int loop);
void adjust_sample(const SAMPLE* spl, int vol, int pan, int freq, int loop);
void stop_sample(const SAMPLE* spl);
void voice_stop(int voice);
int voice_get_position(int voice);

MIDI* load_midi(const char* filename);
void destroy_midi(MIDI* midi);
int play_midi(MIDI* midi, int loop);
void stop_midi();

// The mixer: writes `frames` interleaved stereo float frames to `out` from
// every playing voice, at `rate` Hz. Given to the platform as its mix
// function; callable directly (tests, benchmarks) when no device is open.
void a4_mix(float* out, int frames, int rate);
