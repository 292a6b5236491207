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

// Empties the log and writes its header (start of a run).
void log_create();
