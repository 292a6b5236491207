// Start-up's gamepad step: whether a pad is there and what its buttons do.
#pragma once

// Starts the joystick layer; with a pad, the game's controls use it and
// the map comes from "gamepad.txt" when that exists, else the defaults.
void setup_gamepad();
