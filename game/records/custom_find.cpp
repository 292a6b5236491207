#include "game/records/custom_find.h"

#include <cstdio>

#include "a4/a4_filelist.h"
#include "a4/a4_filename.h"
#include "game/glue/log2file.h"
#include "game/records/custom.h"

bool custom_folder_name_ok(const char* name)
{
    if (!name || !*name || name[0] == '.') return false;
    size_t n = 0;
    for (const char* p = name; *p; ++p, ++n) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return n < static_cast<size_t>(CUSTOM_NAME_SIZE);
}

int check_dir(const char* path, int attributes)
{
    if (!path || !(attributes & FA_DIREC)) return 0;
    log2file("  %s", path);
    const char* name = get_filename(path);
    // Hidden folders, and the listing's "." and "..", are never characters.
    if (name[0] == '.') return 0;
    char desc[2048];
    const int n = std::snprintf(desc, sizeof desc, "%s/%s.txt", path, name);
    if (n < 0 || static_cast<size_t>(n) >= sizeof desc || !exists(desc)) {
        log2file(" %s: no description file %s.txt, not a character", name, name);
        return 0;
    }
    // A name that does not fit the record would be cut into the name of
    // another folder; one with odd characters cannot safely become a path.
    if (!custom_folder_name_ok(name)) {
        log2file(" %s: the folder name is too long or not a plain name (at most %d bytes), skipped", name,
                 CUSTOM_NAME_SIZE - 1);
        return 0;
    }
    return 1;
}

namespace {

int add_folder(const char* path, int attributes, void* param)
{
    if (check_dir(path, attributes)) static_cast<std::vector<std::string>*>(param)->emplace_back(get_filename(path));
    return 0;
}

}  // namespace

std::vector<std::string> custom_find_folders()
{
    std::vector<std::string> found;
    for_each_file_ex("characters/*", FA_DIREC, 0, add_folder, &found);
    return found;
}
