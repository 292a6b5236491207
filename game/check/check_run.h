// Checking a replay: the check mode of the game and the whole of the replay
// checker `qzrcheck`. One implementation: the game's start-up reads its
// check arguments and reports an unloadable replay with check_args.h, and
// plays the replay with check_play; the checker runs qzrcheck_run, which
// does the same in the same order without the platform.
#pragma once

#include "game/records/replay.h"

// Check mode from here on: the log is silent and the play loop neither
// draws, sounds nor waits. Makes the player's record; false when memory is
// short.
bool check_prepare();

// Plays `demo` (already loaded) in check mode; the play loop prints the
// report to standard output at its end. Returns the process's exit status
// (0: a loaded replay is always reported, whatever it claims).
int check_play();

// The replay checker's whole run on its command line: "--help" and
// "--version"; the game's platform options are accepted and ignored, except
// "--sim-trace FILE"; then the check arguments of "skyhopper -check"
// ("-check" itself may be left out). The replay file is read from the
// name as given. Returns the exit status: 0 once the replay loaded, 1 when
// it could not be (after the error line).
int qzrcheck_run(int argc, char** argv);
