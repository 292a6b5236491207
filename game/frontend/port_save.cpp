/*
 * Saves the config, then the profile synced from the options; without a profile, neither.
 */
#include "game/frontend/port_save.h"

#include "game/records/config_file.h"
#include "game/records/profile.h"
#include "game/records/profile_sync.h"

void port_save_state()
{
    if (!profile)
        return;
    save_config();
    syncProfileFromOptions();
    save_profile(profile);
}
