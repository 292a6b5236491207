// The log's file: "log.txt" in the user folder, opened for every line so
// that a crash loses nothing that was logged.
#include <cstdio>

#include "config/skyhop_version.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "platform/plat_sdl.h"

namespace {
const char* const LOG_NAME = "log.txt";

// Before the platform has chosen the user folder a relative name would land
// in the current folder; the log waits for the user folder instead.
bool user_folder_known()
{
    const char* dir = plat_user_dir();
    return dir && dir[0];
}

void append_line(const char* line)
{
    FILE* f = user_folder_known() ? port_fopen(LOG_NAME, "at") : nullptr;
    if (!f)
        return;
    std::fputs(line, f);
    std::fputc('\n', f);
    std::fclose(f);
}

}  // namespace

void log_create()
{
    log_set_sink(append_line);
    if (!user_folder_known())
        return;
    FILE* f = port_fopen(LOG_NAME, "wt");
    if (!f)
        return;
    std::fprintf(f, "Sky Hopper v%s - log file\n----------------------------\n", SKYHOP_VERSION);
    std::fclose(f);
}
