// The audio output stream: stereo float frames at the rate the sound system
// asks for. SDL's audio thread runs the stream callback with the stream's
// lock held, so plat_audio_lock gives mutual exclusion with the mixer.
#include <SDL3/SDL.h>

#include "platform/plat_audio_fill.h"
#include "platform/plat_sdl.h"

namespace {

struct plat_audio_state {
    SDL_AudioStream* stream = nullptr;
    plat_mix_fn mix = nullptr;  // written only while no stream exists
    int rate = 0;
};

plat_audio_state g_audio;

void put_to_stream(const float* frames, int bytes, void* user)
{
    SDL_PutAudioStreamData(static_cast<SDL_AudioStream*>(user), frames, bytes);
}

void SDLCALL stream_callback(void*, SDL_AudioStream* stream, int additional, int)
{
    plat_audio_fill(additional, g_audio.mix, g_audio.rate, put_to_stream, stream);
}

}  // namespace

void plat_audio_fill(int additional, plat_mix_fn mix, int rate, plat_audio_put_fn put, void* user)
{
    // Fixed local buffer: the audio thread must not allocate.
    float buffer[PLAT_AUDIO_CHUNK_FRAMES * 2];
    while (additional >= PLAT_AUDIO_FRAME_BYTES) {
        int frames = additional / PLAT_AUDIO_FRAME_BYTES;
        if (frames > PLAT_AUDIO_CHUNK_FRAMES)
            frames = PLAT_AUDIO_CHUNK_FRAMES;
        SDL_memset(buffer, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
        if (mix)
            mix(buffer, frames, rate);
        int bytes = frames * PLAT_AUDIO_FRAME_BYTES;
        put(buffer, bytes, user);
        additional -= bytes;
    }
}

bool plat_audio_open(int rate, plat_mix_fn mix)
{
    if (g_audio.stream)
        return true;
    if (plat_headless() || !plat_started())
        return false;
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && !SDL_InitSubSystem(SDL_INIT_AUDIO))
        return false;

    g_audio.mix = mix;
    g_audio.rate = rate;
    SDL_AudioSpec format;
    format.format = SDL_AUDIO_F32;
    format.channels = 2;
    format.freq = rate;
    g_audio.stream = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &format, stream_callback, nullptr);
    if (!g_audio.stream)
        return false;
    SDL_ResumeAudioStreamDevice(g_audio.stream);
    return true;
}

void plat_audio_close()
{
    if (!g_audio.stream)
        return;
    SDL_DestroyAudioStream(g_audio.stream);
    g_audio.stream = nullptr;
}

void plat_audio_lock()
{
    if (g_audio.stream)
        SDL_LockAudioStream(g_audio.stream);
}

void plat_audio_unlock()
{
    if (g_audio.stream)
        SDL_UnlockAudioStream(g_audio.stream);
}

int plat_audio_freq() { return g_audio.rate; }
