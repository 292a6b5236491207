// Profiles on disk: creating, loading, saving and deleting the ".qzp" file
// and its statistics text in "profiles/<name>/".
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <SDL3/SDL.h>

#include "a4/a4_filelist.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/directories.h"
#include "game/records/profile.h"
#include "game/records/profile_stats.h"
#include "game/records/record_name.h"
#include "platform/atomic_file.h"
#include "platform/plat_sdl.h"

namespace {

constexpr size_t PATH_SIZE = 1024;

// Checks the name before any path is built from it, so no other function here makes a path from an
// unchecked name. A result that fills the buffer counts as cut off: with 1024 bytes the longest
// folder path accepted is 1022 characters. On false, out may still hold text and must not be used.
bool profile_dir(char* out, size_t size, const char* name)
{
    if (!profile_name_valid(name))
        return false;
    get_profile_dir_for_profile(out, static_cast<int>(size), name);
    return std::strlen(out) + 1 < size;
}

bool format_path(char* out, size_t size, const char* name, const char* ending)
{
    char dir[PATH_SIZE];
    if (!profile_dir(dir, sizeof dir, name))
        return false;
    // The folder path already ends in '/', so the name follows it directly. snprintf returns the
    // length it wanted to write, so a result of size or more means the path was cut, and the
    // caller gets false instead of a path to some other file.
    const int n = std::snprintf(out, size, "%s%s%s", dir, name, ending);
    return n > 0 && static_cast<size_t>(n) < size;
}

// unique_ptr calls this only for a non-null pointer, so a failed open never reaches fclose.
struct file_closer {
    void operator()(FILE* f) const { std::fclose(f); }
};

// The bytes a profile can use: the record and the control record. A longer
// file is read no further.
bool read_profile_file(const char* path, std::vector<uint8_t>& out)
{
    std::unique_ptr<FILE, file_closer> f(port_fopen(path, "rb"));
    if (!f)
        return false;
    out.resize(PROFILE_FILE_SIZE);
    // Shrinks the buffer to what was really read. A file shorter than the record is then refused
    // by profile_from_bytes, and one that ends within the control record loads without controls.
    out.resize(std::fread(out.data(), 1, out.size(), f.get()));
    return true;
}

// Keeps a file that could not be opened apart from one that failed while writing, so that the
// caller can log which it was. A failed commit counts as not_written.
enum class save_result { ok, not_opened, not_written };

// Replaces a file in the user folder as a whole: the old one stays until
// the new one is complete on disk.
save_result save_whole_file(const char* name, const void* data, size_t size)
{
    char path[2048];
    if (!plat_resolve_write(name, path, sizeof path))
        return save_result::not_opened;
    atomic_file* f = atomic_file_begin(path);
    if (!f)
        return save_result::not_opened;
    // Once begin has succeeded, each way out goes through exactly one abort or commit.
    if (!atomic_file_write(f, data, size)) {
        atomic_file_abort(f);
        return save_result::not_written;
    }
    return atomic_file_commit(f) ? save_result::ok : save_result::not_written;
}

// Removes a folder of the user folder if it is empty (the removal of a
// folder that still holds files fails, which is what keeps replays).
void remove_empty_folder(const std::string& rel)
{
    const char* user = plat_user_dir();
    // A relative path is taken from the user folder; an absolute one, or any path when no user
    // folder is set, is used as it stands.
    const std::string path = user && *user && !plat_is_absolute(rel.c_str()) ? std::string(user) + rel : rel;
    SDL_PathInfo info;
    // SDL_RemovePath deletes plain files too, so the type is checked first.
    if (SDL_GetPathInfo(path.c_str(), &info) && info.type == SDL_PATHTYPE_DIRECTORY)
        SDL_RemovePath(path.c_str());
}

// Shared by create_profile and save_profile, which differ only in the controls they store. Returns
// 0 when both the profile and its statistics text are written, otherwise -1. The date and checksum
// in *p are updated even if the writing then fails.
int save_with_controls(PROFILE* p, const control_t* controls)
{
    char dir[PATH_SIZE], replays[PATH_SIZE + 8], path[PATH_SIZE], stats[PATH_SIZE];
    // All three paths are checked before the first folder is made, so a refused name leaves
    // nothing on disk. The null test must come first, as the others read p->name.
    if (!p || !profile_dir(dir, sizeof dir, p->name) || !profile_file_path(path, sizeof path, p->name) ||
        !profile_stats_path(stats, sizeof stats, p->name)) {
        log2file("Refusing to save a profile whose name cannot name a folder");
        return -1;
    }
    // The eight extra bytes of this buffer are for "replays/", so any folder path that passed the
    // check fits.
    std::snprintf(replays, sizeof replays, "%sreplays/", dir);
    // The parent folder has to exist before "replays" can be made in it.
    port_mkdir(dir);
    port_mkdir(replays);

    // The order matters: the checksum covers last_updated, so the date is set first, and the image
    // is copied only once the checksum is in the record. Any field changed between these steps
    // would make the file fail its check on loading.
    profile_today(p->last_updated);
    p->checksum = static_cast<int32_t>(calc_profile_checksum(p));
    const std::vector<uint8_t> bytes = profile_to_bytes(p, controls);
    switch (save_whole_file(path, bytes.data(), bytes.size())) {
    case save_result::ok:
        break;
    case save_result::not_opened:
        log2file("Failed to open \"%s\" for writing", path);
        return -1;
    case save_result::not_written:
        log2file("Failed to write \"%s\"", path);
        return -1;
    }

    // Written second, so a failure from here on returns -1 although the new profile file is
    // already in place.
    const std::string text = profile_stats_text(p);
    switch (save_whole_file(stats, text.data(), text.size())) {
    case save_result::ok:
        return 0;
    case save_result::not_opened:
        log2file("failed to open profile stats \"%s\" for writing", stats);
        return -1;
    case save_result::not_written:
        log2file("failed to write profile stats \"%s\"", stats);
        return -1;
    }
    return -1;
}

}  // namespace

bool profile_file_path(char* out, size_t size, const char* name) { return format_path(out, size, name, ".qzp"); }

bool profile_stats_path(char* out, size_t size, const char* name)
{
    return format_path(out, size, name, "_stats.txt");
}

// Returns a record the caller must release with destroy_profile, or null when the name is refused,
// the file exists and overwrite is 0, memory runs out or saving fails. The current profile is not
// changed.
PROFILE* create_profile(const char* name, int overwrite)
{
    char path[PATH_SIZE];
    if (!profile_file_path(path, sizeof path, name)) {
        log2file("failed to create profile %s", name ? name : "");
        return nullptr;
    }
    if (!overwrite && exists(path)) {
        log2file("Overwrite is false and %s already exists", path);
        return nullptr;
    }
    char today[16];
    profile_today(today);
    PROFILE* p = new_profile_record(name, today);
    if (!p)
        return nullptr;
    // The game's controls take their defaults only once the new profile
    // is safely on disk.
    control_t defaults;
    profile_default_controls(&defaults);
    if (save_with_controls(p, &defaults) != 0) {
        log2file("failed to create profile %s", name);
        destroy_profile(p);
        return nullptr;
    }
    *profile_controls() = defaults;
    return p;
}

// Parses into a local control record, so the game's controls stay as they were unless the profile
// loads and its file holds a whole control record. The caller owns the result; the current profile
// is not replaced here.
PROFILE* load_profile(const char* name)
{
    char path[PATH_SIZE];
    if (!profile_file_path(path, sizeof path, name))
        return nullptr;
    std::vector<uint8_t> bytes;
    if (!read_profile_file(path, bytes))
        return nullptr;
    control_t controls;
    bool got_controls = false;
    PROFILE* p = profile_from_bytes(bytes, &controls, &got_controls);
    // The local controls are uninitialised until got_controls is true, so they must not be copied
    // without this test.
    if (p && got_controls)
        *profile_controls() = controls;
    return p;
}

int save_profile(PROFILE* p) { return save_with_controls(p, profile_controls()); }

// Works from the inside out, since a folder can be removed only when empty: the replays folder,
// the two files, then the profile's folder. If replays remain, both folders stay.
void delete_profile(const char* name)
{
    char dir[PATH_SIZE], path[PATH_SIZE], stats[PATH_SIZE];
    if (!profile_dir(dir, sizeof dir, name) || !profile_file_path(path, sizeof path, name) ||
        !profile_stats_path(stats, sizeof stats, name))
        return;
    remove_empty_folder(std::string(dir) + "replays");
    delete_file(path);
    delete_file(stats);
    std::string folder = dir;
    folder.pop_back();  // the trailing '/'
    remove_empty_folder(folder);
}
