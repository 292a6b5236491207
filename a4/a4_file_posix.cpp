/*
 * Asks the POSIX system about files and the running program, and finds game data whose letter case
 * on disk differs from the name asked for. Name lookup starts from the platform's own answer; only
 * when nothing exists there is the name split into components and matched level by level, under
 * the user folder and then under each asset folder. Nothing is kept between calls.
 */
#include "a4/a4_file_posix.h"

#include <SDL3/SDL.h>

#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/plat_sdl.h"

int a4_file_attributes(const char* path)
{
    // stat follows symbolic links, so a link reports its target's kind and a dangling link gives
    // -1.
    struct stat st {};
    if (!path || stat(path, &st) != 0) return -1;
    if (S_ISDIR(st.st_mode)) return 16;
    if (S_ISREG(st.st_mode)) return access(path, W_OK) == 0 ? 32 : 33;
    return 4;
}

bool a4_executable_path(char* out, size_t size)
{
    if (!out || size == 0) return false;
    // readlink adds no terminator, hence the spare byte. A result that fills the space may have
    // been cut, so it counts as failure: with size 16, 14 bytes is the longest path accepted.
    ssize_t n = readlink("/proc/self/exe", out, size - 1);
    if (n <= 0 || static_cast<size_t>(n) >= size - 1) return false;
    out[n] = '\0';
    return true;
}

namespace {

bool is_sep(char c)
{
    return c == '/' || c == '\\';
}

bool path_exists(const std::string& p)
{
    struct stat st {};
    return stat(p.c_str(), &st) == 0;
}

// The entry of dir whose name equals want ignoring ASCII case; the
// smallest such name when several do, so the choice never depends on the
// order the folder lists them in.
bool find_folded(const std::string& dir, const std::string& want, std::string* found)
{
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool any = false;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, want.c_str()) != 0) continue;
        if (!any || std::string(e->d_name) < *found) *found = e->d_name;
        any = true;
    }
    closedir(d);
    return any;
}

// Walks the components of rel below root, matching each one exactly or
// else case-insensitively.
bool walk_folded(const std::string& root, const std::vector<std::string>& parts, std::string* out)
{
    std::string path = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string next = path + parts[i];
        if (!path_exists(next)) {
            std::string found;
            if (!find_folded(path, parts[i], &found)) return false;
            next = path + found;
        }
        path = next;
        if (i + 1 < parts.size()) path += '/';
    }
    *out = path;
    return true;
}

}  // namespace

bool a4_resolve_read(const char* name, char* out, size_t size)
{
    if (!plat_resolve_read(name, out, size)) return false;
    if (!plat_started() || plat_is_absolute(name) || SDL_GetPathInfo(out, nullptr)) return true;

    // The relative name, as the platform sees it.
    const char* rel = name;
    while (rel[0] == '.' && is_sep(rel[1])) rel += 2;
    std::vector<std::string> parts;
    std::string cur;
    for (const char* c = rel;; ++c) {
        // The terminator closes the last component just as a separator would. Empty components are
        // dropped, so "data//a.bmp" gives "data" and "a.bmp".
        if (*c == '\0' || is_sep(*c)) {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
            if (!*c) break;
        } else {
            cur += *c;
        }
    }
    if (parts.size() < 2) return true;
    if (strcasecmp(parts[0].c_str(), "data") != 0 && strcasecmp(parts[0].c_str(), "characters") != 0)
        return true;

    std::vector<std::string> roots;
    if (const char* u = plat_user_dir(); u && *u) roots.emplace_back(u);
    for (int i = 0; i < plat_asset_dir_count(); ++i) roots.emplace_back(plat_asset_dir(i));
    for (const std::string& root : roots) {
        std::string found;
        if (walk_folded(root, parts, &found)) {
            if (found.size() + 1 > size) return false;
            SDL_strlcpy(out, found.c_str(), size);
            return true;
        }
    }
    // A failed search still succeeds, leaving in out the path the platform chose.
    return true;
}
