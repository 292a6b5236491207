/*
 * Writes the relative names of the game's files and folders into the caller's buffer, cutting a
 * name that does not fit. Only get_character_dir looks at the disk; the other results are fixed
 * and tell nothing about whether a file exists.
 */
#include "game/records/directories.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <string>

#include "a4/a4_file_posix.h"

namespace {

bool put(char* buf, int size, const char* text)
{
    if (buf && size > 0) SDL_strlcpy(buf, text, static_cast<size_t>(size));
    return true;
}

}  // namespace

bool get_profiles_dir(char* buf, int size)
{
    return put(buf, size, "profiles");
}

bool get_profile_dir_for_profile(char* buf, int size, const char* name)
{
    if (buf && size > 0) std::snprintf(buf, static_cast<size_t>(size), "%s/%s/", "profiles", name ? name : "");
    return true;
}

bool get_character_dir(char* buf, int size, const char* name)
{
    if (!buf || size <= 0) return false;
    // For "bob" the buffer gets "characters/bob/" and the test below uses "characters/bob". The
    // buffer is filled even when the result is false.
    std::snprintf(buf, static_cast<size_t>(size), "characters/%s/", name ? name : "");
    // Tested without the trailing separator: a name ending in one names no
    // file, and the folder itself is what must exist.
    std::string folder = buf;
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    char path[2048];
    SDL_PathInfo info;
    // The type is compared because a plain file of that name would also be found.
    return a4_resolve_read(folder.c_str(), path, sizeof path) && SDL_GetPathInfo(path, &info) &&
           info.type == SDL_PATHTYPE_DIRECTORY;
}

bool get_custom_characters_dir(char* buf, int size)
{
    // Leaves an empty string, not old contents, beside the false result.
    put(buf, size, "");
    return false;
}

bool get_logfile_path(char* buf, int size)
{
    return put(buf, size, "log.txt");
}

bool get_configfile_path(char* buf, int size)
{
    return put(buf, size, "hopper.cfg");
}
