/*
 * Splits and rebuilds path names as text, and turns names into full paths through the POSIX
 * helpers. The get_ functions for name and extension return pointers into the caller's string,
 * while the replace_ functions build a new string and store it whole or not at all.
 */
#include "a4/a4_filename.h"

#include <SDL3/SDL.h>

#include <cstring>
#include <string>

#include "a4/a4_file_posix.h"
#include "a4/a4_unicode.h"

namespace {

constexpr size_t NAME_LIMIT = 1023;

// Stores an empty string when s does not fit, since a shortened name could denote another file.
// The terminator counts: size 8 holds at most 7 bytes.
char* put_result(char* dest, int size, const std::string& s)
{
    if (!dest || size <= 0) return dest;
    if (s.size() > NAME_LIMIT || s.size() + 1 > static_cast<size_t>(size))
        dest[0] = '\0';
    else
        std::memcpy(dest, s.c_str(), s.size() + 1);
    return dest;
}

}  // namespace

bool a4_is_path_separator(int c)
{
    return c == '/' || c == '\\' || c == ':';
}

char* get_filename(const char* path)
{
    const char* last = path;
    for (const char* p = path; *p; ++p)
        if (a4_is_path_separator(static_cast<unsigned char>(*p))) last = p + 1;
    return const_cast<char*>(last);
}

char* get_extension(const char* path)
{
    char* name = get_filename(path);
    // Only the last component is searched, so the dot in "a.b/c" is not taken for an extension;
    // the result then points at the terminator.
    char* dot = std::strrchr(name, '.');
    return dot ? dot + 1 : name + std::strlen(name);
}

char* replace_filename(char* dest, const char* path, const char* name, int size)
{
    std::string dir(path, static_cast<size_t>(get_filename(path) - path));
    return put_result(dest, size, dir + name);
}

char* replace_extension(char* dest, const char* path, const char* ext, int size)
{
    const char* name = get_filename(path);
    const char* dot = std::strrchr(name, '.');
    // For "a.b/c.txt" the dot is at offset 5, so "a.b/c" is kept.
    size_t keep = dot ? static_cast<size_t>(dot - path) : std::strlen(path);
    return put_result(dest, size, std::string(path, keep) + "." + ext);
}

void get_executable_name(char* dest, int size)
{
    if (!dest || size <= 0) return;
    char buf[4096];
    if (a4_executable_path(buf, sizeof buf)) {
        a4_ustrzcpy(dest, size, buf);
        return;
    }
    // Fallback when the system cannot name the executable. SDL owns the returned string, so it is
    // not freed.
    const char* base = SDL_GetBasePath();
    std::string s = std::string(base ? base : "./") + "skyhopper";
    a4_ustrzcpy(dest, size, s.c_str());
}

char* canonicalize_filename(char* dest, const char* name, int size)
{
    if (!dest || size <= 0 || !name) return dest;
    char buf[2048];
    if (a4_resolve_read(name, buf, sizeof buf))
        a4_ustrzcpy(dest, size, buf);
    else
        a4_ustrzcpy(dest, size, name);
    return dest;
}
