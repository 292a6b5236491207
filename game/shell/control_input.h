// Where the game's controls read the keyboard, gamepad and touch input.
#pragma once

// Installs the platform input as the source of every control poll.
void install_control_source();
