// Finding, testing and deleting files. Relative names are looked up the
// way the platform resolves them: the per-user folder first, then the data
// folders; deletions touch the per-user folder only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Attribute bits.
enum : int {
    FA_RDONLY = 1,
    FA_HIDDEN = 2,
    FA_SYSTEM = 4,
    FA_DIREC = 16,
    FA_ARCH = 32,
};

bool file_exists(const char* name, int allowed, int* out_attributes);
bool exists(const char* name);
int64_t file_size_ex(const char* name);
int delete_file(const char* name);
// Calls callback(full name, attributes, param) for each listed entry that
// has every required and no excluded attribute; a nonzero return stops the
// walk. Returns the number of calls that returned 0.
int for_each_file_ex(const char* pattern, int required, int excluded,
                     int (*callback)(const char* name, int attrib, void* param), void* param);

struct a4_dir_entry {
    std::string name;
    int attributes;
};
// The sorted listing of a pattern ("dir/*.qzr") across the search folders.
std::vector<a4_dir_entry> a4_list_files(const char* pattern);
