// Names of the replays that set a profile's bests. They live in 32-byte
// slots, so the profile name gives way to the suffix that tells the
// category and the result.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/records/profile.h"

void port_best_replay_name(char dest[32], const char* name, const char* pattern, ...)
{
    char suffix[65];
    va_list ap;
    va_start(ap, pattern);
    const int r = std::vsnprintf(suffix, sizeof suffix, pattern, ap);
    va_end(ap);
    if (r < 0)
        suffix[0] = '\0';
    // A suffix longer than a slot (only absurd values make one) is cut so
    // the name still ends inside its slot.
    size_t n = std::strlen(suffix);
    if (n > 31)
        n = 31;
    const size_t keep = 31 - n;
    size_t len = name ? strnlen(name, keep) : 0;
    std::memset(dest, 0, 32);
    std::memcpy(dest, name ? name : "", len);
    std::memcpy(dest + len, suffix, n);
}
