// The profile selector, the profile viewer and the first-start welcome.
#pragma once

struct BITMAP;
struct PROFILE;
struct control_t;
#include "game/records/profile_list.h"

PROFILE* select_profile(const PROFILE* current, profile_entry* list, int count, control_t* control);
void draw_profile_selector(BITMAP* bmp, const PROFILE* current, profile_entry* list, int count, int selected,
                           int top, int y);
void view_profile(PROFILE* p);
// Returns the size of the rebuilt profile list; profile then holds the new
// or the guest profile.
int force_create_profile();
