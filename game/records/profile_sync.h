// The current profile and the options: the settings both keep (volumes,
// eye candy, rejump) copied between them, and changing the current profile.
#pragma once

#include "game/records/profile_list.h"

struct PROFILE;

// What these need from the screens above the records; the front end fills
// them at start-up. An unset hook does nothing.
struct profile_hooks_t {
    // The profile selector: the chosen or newly created profile, loaded,
    // or none when the player left it.
    PROFILE* (*select)(const PROFILE* current, profile_entry* list, int count);
    // After the options took the current profile's settings: the menus'
    // eye-candy selection and volume sliders, and the current character
    // (the loaded character whose folder is the profile's), follow them.
    void (*settings_taken)(const PROFILE* p);
};
extern profile_hooks_t profile_hooks;

// The options' volumes, rejump and eye candy from the current profile; the
// replay folder becomes the profile's.
void syncOptionsFromProfile();
// The current profile's volumes, eye candy and rejump from the options.
void syncProfileFromOptions();
// Saves the current profile, lets the player pick another and makes it
// current, with the options and "hopper.cfg" following.
void change_profile();
