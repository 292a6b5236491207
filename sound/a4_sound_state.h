// The voice tables and mixer channels shared by the voice functions (main
// thread, under the audio lock) and the mixer (audio thread, lock held by
// the platform). Nothing outside sound/ includes this.
#pragma once

#include <cstdint>

#include "sound/a4_sound.h"

inline constexpr int A4_VIRTUAL_VOICES = 256;
inline constexpr int A4_PHYS_VOICE_ROOM = 64;
inline constexpr int A4_PHYS_VOICES = 8;
inline constexpr int A4_MIX_CHUNK = 1024;

// Volumes, pans and frequencies are kept shifted left by 12 bits.
inline constexpr int A4_FIX_SHIFT = 12;

// Highest playback frequency in Hz. Kept below 2^19 so that the frequency
// still fits an int when shifted left 12 bits; a VOC time constant of 255
// alone asks for 1 MHz.
inline constexpr int A4_MAX_FREQ = (1 << 19) - 1;

struct a4_virt_voice {
    const SAMPLE* sample;  // null when free
    int phys;              // physical voice, -1 when none
    int autokill;          // freed by a later play_sample once finished
    int start_time;        // 1/70 s units of the platform clock
    int priority;
};

struct a4_phys_voice {
    int owner;     // virtual voice, -1 when free
    int playmode;  // bit 0: loop
    int vol;       // 0..255 << 12
    int pan;       // 0..255 << 12
    int freq;      // Hz << 12
};

// Positions and lengths are in frames x 256 (8 fraction bits).
struct a4_channel {
    int playing;
    int channels;  // 1 or 2
    int bits;      // 8, anything else is read as 16
    const void* data;
    int64_t pos;
    int64_t step;
    int64_t len;
    int64_t loop_start;
    int64_t loop_end;
    int lvol;  // 0..65535
    int rvol;
};

inline constexpr int A4_PLAYMODE_LOOP = 1;

struct a4_sound_state {
    bool installed = false;
    bool device_open = false;
    bool tables_ready = false;
    int digi_volume = -1;
    int mix_rate = 44100;
    int device_rate = 44100;
    float master_gain = 1.0f;
    int phys_count = 0;
    a4_virt_voice virt[A4_VIRTUAL_VOICES];
    a4_phys_voice phys[A4_PHYS_VOICE_ROOM];
    a4_channel chan[A4_PHYS_VOICE_ROOM];
};

extern a4_sound_state a4_snd;

// Voice tables: all voices free, all channels silent.
void a4_reset_voice_tables();
void a4_ensure_voice_tables();

// Derived channel values; callers hold the audio lock.
void a4_update_gains(int phys);
void a4_update_step(int phys);

// A channel that has stopped or run past its end.
bool a4_channel_finished(const a4_channel& c);
// Detaches physical voice `phys` from its owner and silences its channel.
void a4_release_phys(int phys);
// Frees every virtual voice and silences every channel.
void a4_release_all_voices();

// RAII hold of the audio stream's lock.
struct a4_audio_lock {
    a4_audio_lock();
    ~a4_audio_lock();
    a4_audio_lock(const a4_audio_lock&) = delete;
    a4_audio_lock& operator=(const a4_audio_lock&) = delete;
};
