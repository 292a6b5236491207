// Hands the audio settings to the sound system. The sound system is not
// part of the tree yet: until it is, its settings stay in port_audio_cfg(),
// where install_sound can read them. When it lands, this becomes
//   a4_sound_configure(a.rate, a.master_volume / 100.0f);
#include "platform/port_config.h"

void port_config_apply_audio()
{
    [[maybe_unused]] const port_audio_settings& a = port_audio_cfg();
}
