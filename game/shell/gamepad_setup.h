// Start-up's gamepad step: whether a pad is there and what its buttons do.
#pragma once

#include <cstdint>

// Starts the joystick layer; with a pad, the game's controls use it and
// the map comes from "gamepad.txt" when that exists, else the defaults.
void setup_gamepad();
// Fills the map (4 directions, then buttons 1..32) from a "gamepad.txt"
// style file: each entry names what the direction or button does; an entry
// that is missing or names nothing known does nothing.
void read_gamepad_map(const char* file, int32_t* map);
