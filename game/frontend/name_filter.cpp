// Names become folder and file names: only letters and digits pass.
#include <cstring>

#include "game/frontend/text_entry.h"

namespace {
const char name_allowed[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
}

int replaceBadCharacters(char* text, char replacement)
{
    if (!text)
        return 0;
    int n = 0;
    for (; text[n]; ++n)
        if (!std::strchr(name_allowed, text[n]))
            text[n] = replacement;
    return n;
}
