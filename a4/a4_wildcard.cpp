/*
 * Matches names against patterns in which '*' stands for any run of characters and '?' for one,
 * ignoring ASCII case.
 */
#include "a4/a4_wildcard.h"

#include <cstring>
#include <string>

#include "a4/a4_unicode.h"

namespace {

// Bytes from 0x80 up are compared unchanged.
int fold(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

bool match(const char* p, const char* n)
{
    // Only the latest '*' is kept for retrying. For "*ab" on "aab", 'b' fails at the second 'a',
    // so retry moves there and matches.
    const char* star = nullptr;
    const char* retry = nullptr;
    while (*n) {
        if (*p == '*') {
            star = ++p;
            retry = n;
            continue;
        }
        if (*p == '?') {
            ++p;
            a4_ugetx(&n);  // always moves at least one byte, never past the end
            continue;
        }
        if (*p && fold(static_cast<unsigned char>(*p)) == fold(static_cast<unsigned char>(*n))) {
            ++p;
            ++n;
            continue;
        }
        if (!star) return false;
        // Let the last '*' take one more character and try again.
        p = star;
        a4_ugetx(&retry);
        n = retry;
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

}  // namespace

bool a4_wildcard_match(const char* pattern, const char* name)
{
    if (!pattern || !name) return false;
    if (std::strcmp(pattern, "*.*") == 0) return true;
    if (match(pattern, name)) return true;
    // A trailing ".*" also accepts names without a dot: "foo.*" matches "foo".
    size_t len = std::strlen(pattern);
    if (len >= 2 && pattern[len - 2] == '.' && pattern[len - 1] == '*' && !std::strchr(name, '.'))
        return match(std::string(pattern, len - 2).c_str(), name);
    return false;
}
