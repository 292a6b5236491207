#include "game/glue/log2file.h"

#include <cstdarg>
#include <cstdio>

#include "game/glue/port_game.h"

int qzrcheck = 0;
char last_log[1024];

namespace {
const char* const LOG_NAME = "log.txt";
const char* const VERSION = "1.5.1";
}  // namespace

void log_create()
{
    FILE* f = port_fopen(LOG_NAME, "wt");
    if (!f)
        return;
    std::fprintf(f, "Sky Hopper v%s - log file\n----------------------------\n", VERSION);
    std::fclose(f);
}

void log2file(const char* format, ...)
{
    if (qzrcheck)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(last_log, sizeof last_log, format, args);
    va_end(args);

    // The file gets the whole line even when last_log keeps only its start.
    FILE* f = port_fopen(LOG_NAME, "at");
    if (f) {
        std::vfprintf(f, format, copy);
        std::fputc('\n', f);
        std::fclose(f);
    }
    va_end(copy);
}
