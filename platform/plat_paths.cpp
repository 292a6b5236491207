// The per-user folder, the data folders and how relative file names become
// paths: reads look in the user folder first, then in the data folders in
// order; writes always go to the user folder.
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/plat_sdl.h"
#include "platform/plat_state.h"

plat_dirs g_plat_dirs;

namespace {

constexpr size_t CANDIDATE_MAX = 2048;

bool is_sep(char c) { return c == '/' || c == '\\'; }

// Copies `src` to `out` if it fits with its terminator.
bool fit_copy(char* out, size_t out_size, const char* src)
{
    size_t n = std::strlen(src);
    if (out_size == 0 || n >= out_size)
        return false;
    std::memcpy(out, src, n + 1);
    return true;
}

// dir + name into out; false (out untouched) when it does not fit.
bool join(char* out, size_t out_size, const char* dir, const char* name)
{
    size_t a = std::strlen(dir), b = std::strlen(name);
    if (out_size == 0 || a + b >= out_size)
        return false;
    std::memcpy(out, dir, a);
    std::memcpy(out + a, name, b + 1);
    return true;
}

// Strips leading "./" and ".\" pairs and turns '\' into '/': on this system
// a backslash is an ordinary file-name character, but game names use it as
// a separator.
// False when the name is too long to hold whole.
bool relative_name(const char* name, char* out, size_t out_size)
{
    while (name[0] == '.' && is_sep(name[1]))
        name += 2;
    size_t n = 0;
    for (; name[n]; ++n) {
        if (n + 1 >= out_size)
            return false;
        out[n] = name[n] == '\\' ? '/' : name[n];
    }
    out[n] = '\0';
    return true;
}

bool exists(const char* path) { return SDL_GetPathInfo(path, nullptr); }

void add_asset_dir(const char* candidate)
{
    if (!candidate || !*candidate || g_plat_dirs.asset_count >= PLAT_MAX_ASSET_DIRS)
        return;
    char text[PLAT_DIR_MAX];
    if (!plat_copy_dir_text(text, candidate)) {
        std::fprintf(stderr, "data folder name too long, ignored: %.60s...\n", candidate);
        return;
    }
    for (int i = 0; i < g_plat_dirs.asset_count; ++i) {
        if (SDL_strcasecmp(g_plat_dirs.assets[i], text) == 0)
            return;
    }
    std::memcpy(g_plat_dirs.assets[g_plat_dirs.asset_count++], text, sizeof text);
}

// The first usable user folder text: an empty value counts as unset (it
// would otherwise make the file-system root the user folder), and one too
// long to hold whole is refused rather than cut into another path.
bool choose_user_dir(const char* candidate)
{
    if (!candidate || !*candidate)
        return false;
    if (!plat_copy_dir_text(g_plat_dirs.user, candidate)) {
        std::fprintf(stderr, "user folder name too long, ignored: %.60s...\n", candidate);
        return false;
    }
    return true;
}

}  // namespace

bool plat_copy_dir_text(char (&dst)[PLAT_DIR_MAX], const char* src)
{
    size_t n = std::strlen(src);
    bool has_sep = n > 0 && is_sep(src[n - 1]);
    if (n + (has_sep ? 0 : 1) > PLAT_DIR_MAX - 1)
        return false;
    std::memcpy(dst, src, n);
    if (!has_sep)
        dst[n++] = '/';
    dst[n] = '\0';
    return true;
}

const char* plat_option_value(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], name) == 0)
            return i + 1 < argc ? argv[i + 1] : nullptr;
    }
    return nullptr;
}

void plat_setup_dirs(int argc, char** argv)
{
    std::memset(&g_plat_dirs, 0, sizeof g_plat_dirs);

    bool have_user = choose_user_dir(plat_option_value(argc, argv, "--user-dir")) ||
                     choose_user_dir(std::getenv("SKYHOP_USER_DIR"));
    if (!have_user) {
        char* pref = SDL_GetPrefPath("SkyHopperPort", "SkyHopper");
        have_user = choose_user_dir(pref);
        SDL_free(pref);
    }
    if (!have_user)
        std::strcpy(g_plat_dirs.user, "./");
    plat_mkdir_p(g_plat_dirs.user);

    add_asset_dir(plat_option_value(argc, argv, "--data"));
    add_asset_dir(std::getenv("SKYHOP_DATA_DIR"));
    const char* base = SDL_GetBasePath();
    add_asset_dir(base);
    // An installed program keeps its data under share/ beside its bin/
    // folder (cmake --install, the Debian package), wherever the prefix is.
    if (base && *base) {
        char installed[PLAT_DIR_MAX];
        if (std::snprintf(installed, sizeof installed, "%s../share/skyhopper/", base) < static_cast<int>(sizeof installed))
            add_asset_dir(installed);
    }
    char* cwd = SDL_GetCurrentDirectory();
    add_asset_dir(cwd);
    SDL_free(cwd);
}

const char* plat_user_dir() { return g_plat_dirs.user; }

int plat_asset_dir_count() { return g_plat_dirs.asset_count; }

const char* plat_asset_dir(int i)
{
    if (i < 0 || i >= g_plat_dirs.asset_count)
        return nullptr;
    return g_plat_dirs.assets[i];
}

bool plat_is_absolute(const char* path)
{
    if (!path || !*path)
        return false;
    if (is_sep(path[0]))
        return true;
    unsigned char c = static_cast<unsigned char>(path[0]);
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':';
}


namespace {

enum class first_step { done, failed, relative };

// The steps both resolvers share: absolute names (and every name before
// start-up) are used as they are; others become a clean relative name.
first_step resolve_first(const char* name, char* out, size_t out_size, char (&rel)[CANDIDATE_MAX], bool* ok)
{
    *ok = false;
    if (!name)
        return first_step::failed;
    if (plat_is_absolute(name) || !plat_started()) {
        *ok = fit_copy(out, out_size, name);
        return first_step::done;
    }
    return relative_name(name, rel, sizeof rel) ? first_step::relative : first_step::failed;
}

}  // namespace

bool plat_resolve_read(const char* name, char* out, size_t out_size)
{
    char rel[CANDIDATE_MAX];
    bool ok;
    if (resolve_first(name, out, out_size, rel, &ok) != first_step::relative)
        return ok;

    char candidate[CANDIDATE_MAX];
    if (!join(candidate, sizeof candidate, g_plat_dirs.user, rel) || !fit_copy(out, out_size, candidate))
        return false;
    if (exists(candidate))
        return true;

    for (int i = 0; i < g_plat_dirs.asset_count; ++i) {
        if (!join(candidate, sizeof candidate, g_plat_dirs.assets[i], rel))
            continue;
        if (exists(candidate))
            return fit_copy(out, out_size, candidate);
    }
    // Found nowhere: the user folder, where a later write would put it.
    return join(out, out_size, g_plat_dirs.user, rel);
}

bool plat_resolve_write(const char* name, char* out, size_t out_size)
{
    char rel[CANDIDATE_MAX];
    bool ok;
    if (resolve_first(name, out, out_size, rel, &ok) != first_step::relative)
        return ok;
    if (!join(out, out_size, g_plat_dirs.user, rel))
        return false;

    const char* slash = std::strrchr(out, '/');
    const char* back = std::strrchr(out, '\\');
    if (back && (!slash || back > slash))
        slash = back;
    if (slash && slash > out) {
        std::string_view dir(out, static_cast<size_t>(slash - out));
        char folder[CANDIDATE_MAX];
        if (dir.size() < sizeof folder) {
            std::memcpy(folder, dir.data(), dir.size());
            folder[dir.size()] = '\0';
            plat_mkdir_p(folder);
        }
    }
    return true;
}

bool plat_mkdir_p(const char* path)
{
    if (!path || !*path)
        return false;
    return SDL_CreateDirectory(path);
}
