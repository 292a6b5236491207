// Module state of the sound system, the voice tables and the values derived
// from a physical voice's volume, pan and frequency.
#include <algorithm>

#include "platform/plat_sdl.h"
#include "sound/a4_sound_state.h"

a4_sound_state a4_snd;

a4_audio_lock::a4_audio_lock() { plat_audio_lock(); }
a4_audio_lock::~a4_audio_lock() { plat_audio_unlock(); }

void a4_reset_voice_tables()
{
    for (a4_virt_voice& v : a4_snd.virt)
        v = a4_virt_voice{nullptr, -1, 0, 0, 0};
    for (a4_phys_voice& p : a4_snd.phys)
        p = a4_phys_voice{-1, 0, 0, 0, 0};
    for (a4_channel& c : a4_snd.chan)
        c = a4_channel{};
    a4_snd.tables_ready = true;
}

void a4_ensure_voice_tables()
{
    if (!a4_snd.tables_ready)
        a4_reset_voice_tables();
}

void a4_update_gains(int phys)
{
    const a4_phys_voice& p = a4_snd.phys[phys];
    // 64-bit: the products of out-of-range values must still clamp, not wrap.
    const int64_t v = p.vol >> A4_FIX_SHIFT;
    const int64_t pan = p.pan >> A4_FIX_SHIFT;
    auto gain = [](int64_t x) {
        x += x >> 7;  // 255 * 255 -> 65533: nearly the full 16-bit range
        return static_cast<int>(std::clamp<int64_t>(x, 0, 65535));
    };
    a4_snd.chan[phys].lvol = gain((255 - pan) * v);
    a4_snd.chan[phys].rvol = gain(pan * v);
}

void a4_update_step(int phys)
{
    const int64_t freq = a4_snd.phys[phys].freq;
    const int rate = a4_snd.mix_rate > 0 ? a4_snd.mix_rate : 44100;
    // A step of 0 would never reach the end, so the voice would never be
    // released; the slowest voice advances one 1/256 frame per output frame.
    a4_snd.chan[phys].step = std::max<int64_t>(((freq >> 4) / rate), 1);
}

bool a4_channel_finished(const a4_channel& c)
{
    return !c.playing || c.pos >= c.len || static_cast<int32_t>(c.pos >> 8) < 0;
}

void a4_release_phys(int phys)
{
    a4_snd.phys[phys].owner = -1;
    a4_snd.chan[phys].playing = 0;
    a4_snd.chan[phys].data = nullptr;
}
