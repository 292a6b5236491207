/*
 * Lists, tests, measures and deletes files across the user folder and the asset folders. A pattern
 * is split into a folder part and a name pattern; the folder part is expanded into the folders to
 * search, each is enumerated into one shared vector, and the merged result is sorted. Wildcard
 * tests and the callback walk are built on that listing, while plain names go through
 * a4_resolve_read instead. Names containing '#' are first tried as packfile objects. Several
 * failures are also reported through allegro_errno.
 */
#include "a4/a4_filelist.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>

#include "a4/a4_errno.h"
#include "a4/a4_file_posix.h"
#include "a4/a4_filename.h"
#include "a4/a4_packfile.h"
#include "a4/a4_wildcard.h"
#include "platform/plat_sdl.h"

namespace {

// Longest full name, in bytes without the terminator, that for_each_file_ex hands to its callback.
constexpr size_t NAME_LIMIT = 1023;

const char* skip_dot_slash(const char* s)
{
    while (s[0] == '.' && (s[1] == '/' || s[1] == '\\')) s += 2;
    return s;
}

bool has_wildcard(const char* s)
{
    return std::strpbrk(s, "*?") != nullptr;
}

// Returns the folders in order of precedence. With no user folder, or for an absolute dir_part,
// the only candidate is dir_part itself, or "./" when it is empty.
std::vector<std::string> search_dirs(const std::string& dir_part)
{
    std::vector<std::string> dirs;
    const char* user = plat_user_dir();
    bool no_user = !user || !*user;
    if (no_user || (!dir_part.empty() && plat_is_absolute(dir_part.c_str()))) {
        dirs.push_back(dir_part.empty() ? "./" : dir_part);
        return dirs;
    }
    // The platform folders are joined to rel with no separator added, so they have to end in one.
    // "./data/" becomes "data/" first, giving the user folder followed by "data/".
    std::string rel = skip_dot_slash(dir_part.c_str());
    dirs.push_back(std::string(user) + rel);
    for (int i = 0; i < plat_asset_dir_count(); ++i) dirs.push_back(std::string(plat_asset_dir(i)) + rel);
    return dirs;
}

bool dir_exists(const std::string& d)
{
    SDL_PathInfo info;
    return SDL_GetPathInfo(d.empty() ? "." : d.c_str(), &info) && info.type == SDL_PATHTYPE_DIRECTORY;
}

// Carries the state of one folder's enumeration through SDL's untyped userdata pointer. It only
// borrows its pointers, and out is the same vector for every folder, which is what lets collect
// see names found earlier.
struct enum_ctx {
    const std::string* dir;
    const char* name_pattern;
    std::vector<a4_dir_entry>* out;
};

SDL_EnumerationResult SDLCALL collect(void* userdata, const char*, const char* fname)
{
    auto* ctx = static_cast<enum_ctx*>(userdata);
    // a4_list_files adds these two itself, once for the whole listing, so they are skipped here.
    if (std::strcmp(fname, ".") == 0 || std::strcmp(fname, "..") == 0) return SDL_ENUM_CONTINUE;
    if (!a4_wildcard_match(ctx->name_pattern, fname)) return SDL_ENUM_CONTINUE;
    for (const auto& e : *ctx->out)
        if (strcasecmp(e.name.c_str(), fname) == 0) return SDL_ENUM_CONTINUE;  // an earlier folder wins
    // dir keeps its trailing separator, so plain concatenation gives the path. An entry whose
    // attributes cannot be read, such as a dangling link, is left out.
    int attr = a4_file_attributes((*ctx->dir + fname).c_str());
    if (attr < 0) return SDL_ENUM_CONTINUE;
    ctx->out->push_back({fname, attr});
    return SDL_ENUM_CONTINUE;
}

int sort_rank(const std::string& n)
{
    if (n == ".") return 0;
    if (n == "..") return 1;
    return 2;
}

// Orders "." first, ".." second, then names by their bytes with ASCII lower case raised to upper:
// 'a' (97) compares as 65, equal to 'A'. When one name is a prefix of the other the shorter comes
// first, so "ab" precedes "ABC".
bool name_less(const a4_dir_entry& a, const a4_dir_entry& b)
{
    int ra = sort_rank(a.name), rb = sort_rank(b.name);
    if (ra != rb) return ra < rb;
    auto up = [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; };
    size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = up(static_cast<unsigned char>(a.name[i])), cb = up(static_cast<unsigned char>(b.name[i]));
        if (ca != cb) return ca < cb;
    }
    return a.name.size() < b.name.size();
}

// A relative name that climbs above the folder it is joined to.
bool climbs_out(const char* rel)
{
    // Tracks how many folders below the start the path is, and fails as soon as that goes
    // negative. "a/../b" runs 1, 0, 1 and stays inside; "a/../../b" runs 1, 0, -1 and climbs out,
    // even though a name follows.
    int depth = 0;
    const char* p = rel;
    while (*p) {
        const char* end = p;
        while (*end && *end != '/' && *end != '\\') ++end;
        size_t len = static_cast<size_t>(end - p);
        if (len == 2 && p[0] == '.' && p[1] == '.') {
            if (--depth < 0) return true;
        } else if (len > 0 && !(len == 1 && p[0] == '.')) {
            ++depth;
        }
        p = *end ? end + 1 : end;
    }
    return false;
}

}  // namespace

std::vector<a4_dir_entry> a4_list_files(const char* pattern)
{
    std::vector<a4_dir_entry> out;
    if (!pattern) return out;
    const char* name_pattern = get_filename(pattern);
    std::string dir_part(pattern, static_cast<size_t>(name_pattern - pattern));
    bool first = true;
    for (const std::string& dir : search_dirs(dir_part)) {
        if (!dir_exists(dir)) continue;
        // The special entries come from the first folder that exists, so searching several folders
        // does not repeat them. If no folder exists the listing is empty.
        if (first) {
            for (const char* special : {".", ".."})
                if (a4_wildcard_match(name_pattern, special)) out.push_back({special, FA_DIREC});
            first = false;
        }
        enum_ctx ctx{&dir, name_pattern, &out};
        SDL_EnumerateDirectory(dir.empty() ? "." : dir.c_str(), collect, &ctx);
    }
    std::sort(out.begin(), out.end(), name_less);
    return out;
}

bool file_exists(const char* name, int allowed, int* out_attributes)
{
    if (!name) return false;
    // A name with '#' that does not open as a packfile object falls through and is tested as an
    // ordinary file name.
    if (std::strchr(name, '#')) {
        PACKFILE* f = a4_pack_fopen_special_file(name, "r");
        if (f) {
            pack_fclose(f);
            constexpr int dat_attr = FA_RDONLY | FA_ARCH;
            if (out_attributes) *out_attributes = dat_attr;
            // Each attribute the file has must be in allowed. An object counts as 33 (read-only
            // plus archive), so allowed = 32 leaves 33 & ~32 = 1 and refuses it.
            return (dat_attr & ~allowed) == 0;
        }
    }
    const char* part = get_filename(name);
    if (has_wildcard(part)) {
        // The listing is sorted, so the attributes reported are those of the first acceptable name
        // in that order.
        for (const auto& e : a4_list_files(name)) {
            if ((e.attributes & ~allowed) == 0) {
                if (out_attributes) *out_attributes = e.attributes;
                return true;
            }
        }
        return false;
    }
    // A name ending in a separator has no file part and never counts as existing.
    if (!*part) return false;
    char path[2048];
    if (!a4_resolve_read(name, path, sizeof path)) return false;
    int attr = a4_file_attributes(path);
    if (attr < 0 || (attr & ~allowed) != 0) return false;
    if (out_attributes) *out_attributes = attr;
    return true;
}

bool exists(const char* name)
{
    // Directories (16) and system files (4) fall outside this mask, so only regular files and
    // packfile objects pass.
    return file_exists(name, FA_RDONLY | FA_ARCH, nullptr);
}

int64_t file_size_ex(const char* name)
{
    if (!name) return 0;
    if (std::strchr(name, '#')) {
        PACKFILE* f = a4_pack_fopen_special_file(name, "r");
        if (f) {
            int64_t size = a4_pack_todo(f);
            pack_fclose(f);
            return size;
        }
    }
    char path[2048];
    SDL_PathInfo info;
    if (!a4_resolve_read(name, path, sizeof path) || !SDL_GetPathInfo(path, &info)) {
        *allegro_errno = ENOENT;
        return 0;
    }
    // A directory or other special entry gives 0 without setting an error, unlike a missing file.
    return info.type == SDL_PATHTYPE_FILE ? static_cast<int64_t>(info.size) : 0;
}

int delete_file(const char* name)
{
    if (!name) return -1;
    const char* user = plat_user_dir();
    std::string path;
    // These names are used exactly as given, without the user folder in front.
    if (!user || !*user || plat_is_absolute(name)) {
        path = name;
    } else {
        const char* rel = skip_dot_slash(name);
        // Names can come from stored files: never reach outside the user
        // folder through "..".
        if (climbs_out(rel)) {
            *allegro_errno = EACCES;
            return -1;
        }
        path = std::string(user) + rel;
    }
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path.c_str(), &info)) {
        *allegro_errno = ENOENT;
        return -1;
    }
    // SDL_RemovePath also removes empty directories, so they are refused before it is called.
    if (info.type == SDL_PATHTYPE_DIRECTORY || !SDL_RemovePath(path.c_str())) {
        *allegro_errno = EACCES;
        return -1;
    }
    return 0;
}

int for_each_file_ex(const char* pattern, int required, int excluded,
                     int (*callback)(const char* name, int attrib, void* param), void* param)
{
    if (!pattern || !callback) return 0;
    *allegro_errno = 0;
    std::string dir_part(pattern, static_cast<size_t>(get_filename(pattern) - pattern));
    int count = 0;
    // The listing is complete before the first callback runs, so a callback may delete or create
    // files without disturbing the walk.
    for (const auto& e : a4_list_files(pattern)) {
        if ((e.attributes & required) != required || (e.attributes & excluded) != 0) continue;
        std::string full = dir_part + e.name;
        // A name cut to fit could be another file's: leave it out instead.
        if (full.size() > NAME_LIMIT) continue;
        // The call that stops the walk is not counted.
        if (callback(full.c_str(), e.attributes, param) != 0) break;
        ++count;
    }
    // ENOENT alone is cleared at the end; another code set during the walk stays for the caller to
    // see.
    if (*allegro_errno == ENOENT) *allegro_errno = 0;
    return count;
}
