// The list of profiles the selector shows: "CREATE NEW PROFILE", then every
// folder of "profiles" that holds its profile file, in the scan's order.
#pragma once

using profile_entry = char[32];

inline constexpr const char* PROFILE_LIST_CREATE = "CREATE NEW PROFILE";

extern profile_entry* profiles;
extern int numProfiles;

// Releases the old list and scans anew; stores the list in *out when given.
// Returns the number of entries.
int rebuild_profile_list(profile_entry** out);
// The scan's callback: adds the folder `path` names when it is a profile.
int add_profile(const char* path);
