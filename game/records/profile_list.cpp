/*
 * Keeps the selector's entries as 32-byte names packed in one character vector and publishes them
 * through a pointer and a count. A rebuild empties the vector, puts the create entry first, then
 * scans the profiles folder, whose callback adds each name that passes the checks and has a
 * profile file.
 */
#include "game/records/profile_list.h"

#include <cstring>
#include <vector>

#include "a4/a4_filelist.h"
#include "a4/a4_filename.h"
#include "game/records/directories.h"
#include "game/records/profile.h"
#include "game/records/record_name.h"

profile_entry* profiles = nullptr;
int numProfiles = 0;

namespace {

std::vector<char> store;

void append(const char* name)
{
    store.resize(store.size() + sizeof(profile_entry), '\0');
    char* entry = store.data() + store.size() - sizeof(profile_entry);
    copy_name_field(entry, sizeof(profile_entry), name);
    // Set again after each append, because growing the vector may move it. A list pointer taken
    // earlier is valid only until the next append or rebuild.
    profiles = reinterpret_cast<profile_entry*>(store.data());
    ++numProfiles;
}

int scan_callback(const char* path, int, void*) { return add_profile(path); }

}  // namespace

int add_profile(const char* path)
{
    const char* name = get_filename(path);
    // Skips "." and ".." along with every other name that starts with a dot.
    if (name[0] == '.')
        return 0;
    // A folder name that does not fit an entry whole would name another,
    // non-existent profile; one that fails the check cannot be a profile.
    char file[1024];
    if (!profile_name_valid(name) || !profile_file_path(file, sizeof file, name) || !exists(file))
        return 0;
    append(name);
    return 0;
}

int rebuild_profile_list(profile_entry** out)
{
    store.clear();
    profiles = nullptr;
    numProfiles = 0;
    append(PROFILE_LIST_CREATE);
    char pattern[1100];
    char dir[1024];
    get_profiles_dir(dir, sizeof dir);
    std::strcat(std::strcpy(pattern, dir), "/*");
    for_each_file_ex(pattern, FA_DIREC, 0, scan_callback, nullptr);
    if (out)
        *out = profiles;
    return numProfiles;
}
