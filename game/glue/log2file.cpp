#include "game/glue/log2file.h"

#include <cstdarg>
#include <cstdio>

#include "config/skyhop_version.h"
#include "game/glue/port_game.h"
#include "platform/plat_sdl.h"

int qzrcheck = 0;
char last_log[1024];

namespace {
const char* const LOG_NAME = "log.txt";

// Before the platform has chosen the user folder a relative name would land
// in the current folder; the log waits for the user folder instead.
bool user_folder_known()
{
    const char* dir = plat_user_dir();
    return dir && dir[0];
}

}  // namespace

void log_create()
{
    if (!user_folder_known())
        return;
    FILE* f = port_fopen(LOG_NAME, "wt");
    if (!f)
        return;
    std::fprintf(f, "Sky Hopper v%s - log file\n----------------------------\n", SKYHOP_VERSION);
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
    FILE* f = user_folder_known() ? port_fopen(LOG_NAME, "at") : nullptr;
    if (f) {
        std::vfprintf(f, format, copy);
        std::fputc('\n', f);
        std::fclose(f);
    }
    va_end(copy);
}
