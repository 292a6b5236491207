// Waiting inside a modal screen until the player lets go of what opened it.
#pragma once

// Waits a tick at a time while held() is true; ends at once on a close
// request. The wait is the tick wait (not a short sleep) because a key
// script of a virtual-time run moves on with the ticks only: a shorter
// sleep would never see a scripted key come up.
void wait_while_held(bool (*held)());
