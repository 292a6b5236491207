// `--help` and `--version`: answered before anything else starts, so they
// work on a machine without a display, audio or game data.
#pragma once

#include <string>

// The usage text, one line per option.
std::string help_text();
// The version text is the checker's too: game/check/command_line.h.

// When the command line asks for help or the version, prints it to standard
// output and returns the exit status (0); otherwise returns -1. Values of
// options that take one ("--keys --help") are not mistaken for the request.
int answer_help_or_version(int argc, char** argv);
