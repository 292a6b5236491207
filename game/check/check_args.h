// The check mode's own arguments, as the game and the replay checker read
// them, and its error line.
#pragma once

struct check_args {
    bool check;        // "-check" was among them
    const char* file;  // the last argument that does not begin with '-'; none without one
};

// Reads the arguments after argument 0 without regard to case: "-check",
// the report flags ("-jumps", "-combos", "-sd", "-keys", "-all", "-tiny"),
// which it sets in `cmdline`, and the replay file.
check_args parse_check_args(int argc, char** argv);

// The report in place of a replay that cannot be loaded: one line naming
// the file without its folders, on standard output.
void print_check_error(const char* file);
