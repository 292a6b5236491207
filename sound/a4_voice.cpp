// Starting, adjusting and stopping samples on voices. Callers get virtual
// voice handles; a virtual voice sounds only while it holds one of the few
// physical voices, which are shared out by priority and age.
#include <algorithm>

#include "platform/plat_sdl.h"
#include "sound/a4_sound_state.h"

namespace {

int now_70hz()
{
    return static_cast<int>(plat_ticks_ns() / 14285714u);
}

int clamp_freq(int64_t hz)
{
    return static_cast<int>(std::clamp<int64_t>(hz, 1, A4_MAX_FREQ));
}

void empty_virt(a4_virt_voice& v)
{
    v.sample = nullptr;
    v.phys = -1;
}

// Step 1 of play_sample: a free physical voice, a finished one whose owner
// lets go of it, or the one with the highest stealing score.
int find_phys(const SAMPLE* spl, int now)
{
    for (int i = 0; i < a4_snd.phys_count; ++i)
        if (a4_snd.phys[i].owner < 0)
            return i;

    for (int i = 0; i < a4_snd.phys_count; ++i) {
        a4_virt_voice& owner = a4_snd.virt[a4_snd.phys[i].owner];
        if (owner.autokill && a4_channel_finished(a4_snd.chan[i])) {
            a4_release_phys(i);
            empty_virt(owner);
            return i;
        }
    }

    int best = -1;
    int best_score = 0;
    for (int i = 0; i < a4_snd.phys_count; ++i) {
        a4_virt_voice& owner = a4_snd.virt[a4_snd.phys[i].owner];
        if (owner.priority > spl->priority)
            continue;
        int score = std::min(std::max(now - owner.start_time, 0), 32768) + (256 - owner.priority) * 256;
        if (!(a4_snd.phys[i].playmode & A4_PLAYMODE_LOOP))
            score += 32768;
        if (best < 0 || score > best_score) {
            best = i;
            best_score = score;
        }
    }
    if (best >= 0) {
        // The owner keeps its sample: it merely falls silent.
        a4_snd.virt[a4_snd.phys[best].owner].phys = -1;
        a4_release_phys(best);
    }
    return best;
}

// Step 2: a virtual voice without a sample, or one that has finished.
int find_virt()
{
    for (int i = 0; i < A4_VIRTUAL_VOICES; ++i)
        if (!a4_snd.virt[i].sample)
            return i;
    for (int i = 0; i < A4_VIRTUAL_VOICES; ++i) {
        a4_virt_voice& v = a4_snd.virt[i];
        if (!v.autokill)
            continue;
        if (v.phys < 0) {
            empty_virt(v);
            return i;
        }
        if (a4_channel_finished(a4_snd.chan[v.phys])) {
            a4_release_phys(v.phys);
            empty_virt(v);
            return i;
        }
    }
    return -1;
}

void attach_phys(int phys, int virt, const SAMPLE* spl)
{
    a4_phys_voice& p = a4_snd.phys[phys];
    p.owner = virt;
    p.playmode = 0;
    p.pan = 128 << A4_FIX_SHIFT;
    p.vol = (a4_snd.digi_volume < 0 ? 255 : a4_snd.digi_volume) << A4_FIX_SHIFT;
    p.freq = clamp_freq(spl->freq) << A4_FIX_SHIFT;

    a4_channel& c = a4_snd.chan[phys];
    c.playing = 0;
    c.channels = spl->stereo ? 2 : 1;
    c.bits = spl->bits;
    c.data = spl->data;
    c.pos = 0;
    c.len = static_cast<int64_t>(spl->len) << 8;
    // A loop that ends beyond the data would make the mixer read past it.
    c.loop_end = static_cast<int64_t>(std::min(spl->loop_end, spl->len)) << 8;
    c.loop_start = static_cast<int64_t>(spl->loop_start) << 8;
    a4_update_gains(phys);
    a4_update_step(phys);
}

// Steps 5 to 8: volume, pan, frequency and loop mode. Volume and pan are
// held to their documented 0..255 so that the shifted values cannot overflow.
void set_params(int phys, const SAMPLE* spl, int vol, int pan, int freq, int loop)
{
    a4_phys_voice& p = a4_snd.phys[phys];
    int64_t v = std::clamp(vol, 0, 255);
    if (a4_snd.digi_volume >= 0)
        v = v * a4_snd.digi_volume / 255;
    p.vol = static_cast<int>(v) << A4_FIX_SHIFT;
    p.pan = std::clamp(pan, 0, 255) << A4_FIX_SHIFT;
    a4_update_gains(phys);

    int64_t hz = spl->freq;
    if (freq != 1000)
        hz = hz * freq / 1000;
    p.freq = clamp_freq(hz) << A4_FIX_SHIFT;
    a4_update_step(phys);

    a4_channel& c = a4_snd.chan[phys];
    p.playmode = loop ? A4_PLAYMODE_LOOP : 0;
    if (c.pos >= c.len)
        c.pos = 0;
}

void stop_virt(a4_virt_voice& v)
{
    if (v.phys >= 0)
        a4_release_phys(v.phys);
    empty_virt(v);
}

}  // namespace

int play_sample(const SAMPLE* spl, int vol, int pan, int freq, int loop)
{
    if (!spl)
        return -1;
    a4_audio_lock lock;
    a4_ensure_voice_tables();

    const int now = now_70hz();
    const int phys = find_phys(spl, now);
    const int virt = find_virt();
    if (virt < 0)
        return -1;

    a4_virt_voice& v = a4_snd.virt[virt];
    v.sample = spl;
    v.phys = phys;
    v.autokill = 0;
    v.start_time = now;
    v.priority = spl->priority;
    if (phys >= 0) {
        attach_phys(phys, virt, spl);
        set_params(phys, spl, vol, pan, freq, loop);
        a4_snd.chan[phys].playing = 1;
    }
    v.autokill = 1;
    v.start_time = now;
    return virt;
}

void adjust_sample(const SAMPLE* spl, int vol, int pan, int freq, int loop)
{
    if (!spl)
        return;
    a4_audio_lock lock;
    a4_ensure_voice_tables();
    for (a4_virt_voice& v : a4_snd.virt) {
        if (v.sample == spl) {
            if (v.phys >= 0)
                set_params(v.phys, spl, vol, pan, freq, loop);
            return;
        }
    }
}

void stop_sample(const SAMPLE* spl)
{
    if (!spl)
        return;
    a4_audio_lock lock;
    a4_ensure_voice_tables();
    for (a4_virt_voice& v : a4_snd.virt)
        if (v.sample == spl)
            stop_virt(v);
}

void a4_release_all_voices()
{
    for (a4_virt_voice& v : a4_snd.virt)
        stop_virt(v);
    for (int i = 0; i < A4_PHYS_VOICE_ROOM; ++i)
        a4_release_phys(i);
}

void voice_stop(int voice)
{
    if (voice < 0 || voice >= A4_VIRTUAL_VOICES)
        return;
    a4_audio_lock lock;
    a4_ensure_voice_tables();
    const int phys = a4_snd.virt[voice].phys;
    if (phys >= 0)
        a4_snd.chan[phys].playing = 0;
}

int voice_get_position(int voice)
{
    if (voice < 0 || voice >= A4_VIRTUAL_VOICES)
        return -1;
    a4_audio_lock lock;
    a4_ensure_voice_tables();
    const int phys = a4_snd.virt[voice].phys;
    if (phys < 0)
        return -1;
    const a4_channel& c = a4_snd.chan[phys];
    if (!c.playing || c.pos >= c.len)
        return -1;
    return static_cast<int>(c.pos >> 8);
}
