// The shell's side of the play loop: picture, sounds, keys, focus, the
// beat measurement, screenshots and the pause screens of a game played or
// watched in the window (or headless).
#pragma once

// Fills play_hooks; check mode never installs them.
void install_play_hooks();
