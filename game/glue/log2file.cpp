// Formatting the log's lines. Writing them is the sink's business, so this
// part needs nothing of the platform and the replay checker links it alone.
#include "game/glue/log2file.h"

#include <cstdarg>
#include <cstdio>
#include <string>

int qzrcheck = 0;
char last_log[1024];

namespace {
log_sink_fn g_sink = nullptr;
}

void log_set_sink(log_sink_fn sink) { g_sink = sink; }

void log2file(const char* format, ...)
{
    if (qzrcheck)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(last_log, sizeof last_log, format, args);
    va_end(args);

    // The sink gets the whole line even when last_log keeps only its start.
    if (g_sink && n >= 0) {
        if (static_cast<size_t>(n) < sizeof last_log) {
            g_sink(last_log);
        } else {
            std::string line(static_cast<size_t>(n) + 1, '\0');
            std::vsnprintf(line.data(), line.size(), format, copy);
            line.resize(static_cast<size_t>(n));
            g_sink(line.c_str());
        }
    }
    va_end(copy);
}
