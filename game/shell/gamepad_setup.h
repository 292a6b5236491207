// Start-up's gamepad step: whether a pad is there and what its buttons do.
#pragma once

#include <cstdint>

// The "--gamepad-mappings" file of the command line (kept, not copied).
void set_gamepad_mappings_option(const char* path);
// Adds the SDL gamepad mappings of "gamecontrollerdb.txt" in the user
// folder, then those of the command line's file, logging what each gave:
// bad lines are skipped with their number, a file over 1 MB is not read.
void load_gamepad_mappings();
// Loads the gamepad mappings and starts the joystick layer; with a pad, the game's controls use it and
// the map comes from "gamepad.txt" when that exists, else the defaults.
void setup_gamepad();
// Fills the map (4 directions, then buttons 1..32) from a "gamepad.txt"
// style file: each entry names what the direction or button does; an entry
// that is missing or names nothing known does nothing.
void read_gamepad_map(const char* file, int32_t* map);
