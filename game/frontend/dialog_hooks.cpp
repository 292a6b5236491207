#include "game/frontend/dialog_hooks.h"

#include "game/frontend/alert.h"
#include "game/frontend/profile_screens.h"
#include "game/records/custom.h"
#include "game/records/profile_sync.h"
#include "game/sim/control.h"

namespace {

// "Change Profile": the selector follows the player's control (its gamepad).
PROFILE* select_with_game_control(const PROFILE* current, profile_entry* list, int count)
{
    return select_profile(current, list, count, &ctrl);
}

}  // namespace

void install_dialog_hooks()
{
    custom_set_alert(custom_alert);
    profile_hooks.select = select_with_game_control;
}
