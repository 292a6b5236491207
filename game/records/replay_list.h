// The list of replay files and folders that the replay browser shows.
#pragma once

#include <cstdint>

inline constexpr int QZR_MAX_FILES = 1024;

struct QZR_FILE_ENTRY {
    char* path;              // owned copy of the full path
    uint8_t is_dir;          // 1 for a folder
    uint8_t is_parent;       // 1 for ".."
    int32_t version_marker;  // 0 this version, 1 for "001", 130 for "130"
};

extern QZR_FILE_ENTRY qzr_file_list[QZR_MAX_FILES];
extern int num_qzr_files;

int get_sort_method();
void set_sort_method(int m);

int add_qzr_file(const char* path, int attributes);
int my_strcmp(const QZR_FILE_ENTRY* a, const QZR_FILE_ENTRY* b);
void update_file_list(const char* dir);
// Frees every path of the list and empties it.
void free_file_list();
