// PLACEHOLDER until the profile screens land; deleted by the branch that builds them.
#include "game/frontend/profile_screens.h"

PROFILE* select_profile(const PROFILE*, profile_entry*, int, control_t*) { return nullptr; }
void draw_profile_selector(BITMAP*, const PROFILE*, profile_entry*, int, int, int, int) {}
void view_profile(PROFILE*) {}
int force_create_profile() { return 0; }
