// Installing and removing the sound system, the settings it takes from the
// settings file, and the digital volume that scales every voice.
#include <algorithm>
#include <array>

#include "platform/plat_sdl.h"
#include "sound/a4_sound_state.h"

void a4_sound_configure(int rate, float gain)
{
    if (rate >= 8000 && rate <= 192000)
        a4_snd.device_rate = rate;
    // NaN fails both comparisons and ends up silent rather than unbounded.
    a4_snd.master_gain = gain >= 0.0f ? std::min(gain, 1.0f) : 0.0f;
}

int install_sound(int digi, int, const char*)
{
    if (a4_snd.installed)
        return 0;
    {
        a4_audio_lock lock;
        a4_reset_voice_tables();
        a4_snd.digi_volume = -1;
        a4_snd.mix_rate = 44100;
        a4_snd.phys_count = digi ? A4_PHYS_VOICES : 0;
        a4_snd.installed = true;
    }
    // Without an output everything still works; it is merely not heard.
    if (a4_snd.phys_count > 0 && !plat_headless())
        a4_snd.device_open = plat_audio_open(a4_snd.device_rate, a4_mix);
    return 0;
}

void remove_sound()
{
    // Closed before the voices go, outside the lock: the stream's callback
    // takes the same lock while it is being torn down.
    if (a4_snd.device_open) {
        plat_audio_close();
        a4_snd.device_open = false;
    }
    a4_audio_lock lock;
    a4_ensure_voice_tables();
    a4_release_all_voices();
    a4_snd.phys_count = 0;
    a4_snd.installed = false;
}

void set_volume(int digi_volume, int)
{
    if (digi_volume < 0)
        return;
    a4_audio_lock lock;
    a4_ensure_voice_tables();

    // The volume each voice was asked for, before the old scaling.
    std::array<int, A4_VIRTUAL_VOICES> requested{};
    const int prev = a4_snd.digi_volume;
    for (int i = 0; i < A4_VIRTUAL_VOICES; ++i) {
        const int phys = a4_snd.virt[i].phys;
        if (phys < 0)
            continue;
        const int vol = a4_snd.phys[phys].vol >> A4_FIX_SHIFT;
        if (prev < 0)
            requested[i] = vol;
        else if (prev > 0)
            requested[i] = std::min(vol * 255 / prev, 255);
        else
            requested[i] = 0;
    }

    a4_snd.digi_volume = std::min(digi_volume, 255);
    for (int i = 0; i < A4_VIRTUAL_VOICES; ++i) {
        const int phys = a4_snd.virt[i].phys;
        if (phys < 0)
            continue;
        a4_snd.phys[phys].vol = (a4_snd.digi_volume * requested[i] / 255) << A4_FIX_SHIFT;
        a4_update_gains(phys);
    }
}
