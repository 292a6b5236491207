/*
 * Moves volumes, rejump and eye candy between the global options and the current profile, and
 * switches profiles. While a profile is in use the options hold the live values, so they are
 * copied back into it before it is saved. Taking settings from a profile also points the replay
 * folder at that profile's own.
 */
#include "game/records/profile_sync.h"

#include <cstdio>

#include "game/records/config_file.h"
#include "game/records/directories.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/record_name.h"
#include "game/records/replay.h"

profile_hooks_t profile_hooks = {};

void syncOptionsFromProfile()
{
    if (!profile)
        return;
    options.music_volume = profile->music_volume;
    options.sound_volume = profile->sound_volume;
    options.rejump = profile->rejump;
    options.eyecandy = profile->eyecandy;
    // Room for "replays/" behind the folder within the replay folder's field.
    char dir[sizeof replay_directory - 8];
    get_profile_dir_for_profile(dir, sizeof dir, profile->name);
    std::snprintf(replay_directory, sizeof replay_directory, "%sreplays/", dir);
    if (profile_hooks.settings_taken)
        profile_hooks.settings_taken(profile);
}

void syncProfileFromOptions()
{
    if (!profile)
        return;
    profile->music_volume = options.music_volume;
    profile->sound_volume = options.sound_volume;
    profile->eyecandy = options.eyecandy;
    profile->rejump = options.rejump;
}

void change_profile()
{
    // Saved before the selector runs, so the old profile keeps its settings even if nothing is
    // chosen.
    if (profile) {
        syncProfileFromOptions();
        save_profile(profile);
    }
    PROFILE* chosen = profile_hooks.select ? profile_hooks.select(profile, profiles, numProfiles) : nullptr;
    if (!chosen)
        return;
    // The selector may return the current profile itself, which must then not be released.
    if (chosen != profile)
        destroy_profile(profile);
    profile = chosen;
    copy_name_field(options.profile_name, sizeof options.profile_name, profile->name);
    syncOptionsFromProfile();
    save_config();
    rebuild_profile_list(nullptr);
}
