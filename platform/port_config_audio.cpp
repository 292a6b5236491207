// Hands the audio settings to the sound system before it opens its output.
#include "platform/port_config.h"
#include "sound/a4_sound.h"

void port_config_apply_audio()
{
    const port_audio_settings& a = port_audio_cfg();
    a4_sound_configure(a.rate, static_cast<float>(a.master_volume) / 100.0f);
}
