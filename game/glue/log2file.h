// The game's log: one line per call in "log.txt" in the user folder. Silent
// in check mode, where standard output carries the report.
#pragma once

extern int qzrcheck;
extern char last_log[1024];

void log2file(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Empties the log and writes its header (start of a run); from then on the
// lines go to "log.txt" of the user folder, once the platform knows that
// folder (game/glue/log_file.cpp). Before that, and in programs that never
// call it (the replay checker has no user folder), log2file only keeps the
// last line.
void log_create();

// Where the formatted lines go (without their newline); none by default.
// log_create installs the user folder's file.
using log_sink_fn = void (*)(const char* line);
void log_set_sink(log_sink_fn sink);
