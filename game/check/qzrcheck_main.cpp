// The replay checker: verifies a replay as "skyhopper -check" does, built
// from the simulation and the replay records alone (no display, audio, SDL
// or drawing), for servers that check many replays, one process each.
#include "game/check/check_run.h"

int main(int argc, char** argv) { return qzrcheck_run(argc, argv); }
