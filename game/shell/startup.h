// Start-up and shutdown of the game: everything between the bare process
// and the main menu, and back.
#pragma once

// 1 once init_game succeeded (check mode included).
extern int init_ok;

// Non-zero when the game is ready; 0 after a failure that has been logged
// and shown (the caller cleans up with uninit_game).
int init_game(int argc, char** argv);
// Saves the configuration and the profile when start-up succeeded outside
// check mode, then releases everything; safe after any failed start.
void uninit_game();
