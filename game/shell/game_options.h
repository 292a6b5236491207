// The game's own command-line options: check mode with its report flags
// and a replay file, or a file dropped on the program.
#pragma once

extern int dropped_file_is_not_a_replay;
// A profile file named on the command line: its profile name, which
// start-up makes current once the configuration is read; empty otherwise.
extern char cmdline_profile_name[32];

// Parses the options and loads the replay they name into `demo` (sets
// `qzrcheck` and `cmdline`). False when start-up must fail; the messages and
// the check-mode error line have been given then.
bool parse_game_options(int argc, char** argv);

// A file name from the command line as the file layer should open it: a
// relative name that exists from the current folder becomes absolute, so
// "skyhopper -check game.qzr" finds the file beside the shell; anything else
// is resolved by the file layer's rules.
void resolve_command_line_file(const char* name, char* out, int size);
