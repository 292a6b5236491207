/*
 * Builds the sorted list of folders and replay files the game can show for one directory. A
 * refresh empties the global table, scans the folder through a callback that filters and appends
 * entries, then sorts the result. The table owns its path strings until the next refresh or an
 * explicit free. The sort method is shared state read during sorting, so changing it does not
 * reorder a list already built.
 */
#include "game/records/replay_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "a4/a4_filelist.h"
#include "a4/a4_filename.h"
#include "game/records/replay.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"

QZR_FILE_ENTRY qzr_file_list[QZR_MAX_FILES];
int num_qzr_files = 0;

namespace {
int sort_method = 1;

// A full list keeps its first rows; the rest of the folder is not shown
// rather than written past the table.
bool append(const char* path, bool is_dir, bool is_parent, int marker)
{
    if (num_qzr_files >= QZR_MAX_FILES) {
        log2file("Too many replays, %s not listed", path);
        return false;
    }
    // The entry needs its own heap copy because free_file_list releases it with free.
    char* copy = strdup(path);
    if (!copy)
        return false;
    QZR_FILE_ENTRY& e = qzr_file_list[num_qzr_files++];
    e.path = copy;
    e.is_dir = is_dir ? 1 : 0;
    e.is_parent = is_parent ? 1 : 0;
    e.version_marker = marker;
    return true;
}

int scan_callback(const char* name, int attrib, void*) { return add_qzr_file(name, attrib); }

int compare(const void* a, const void* b)
{
    return my_strcmp(static_cast<const QZR_FILE_ENTRY*>(a), static_cast<const QZR_FILE_ENTRY*>(b));
}
}  // namespace

int get_sort_method() { return sort_method; }
void set_sort_method(int m) { sort_method = m; }

int add_qzr_file(const char* path, int attributes)
{
    const char* base = get_filename(path);
    // The folder itself is dropped, while ".." is kept and flagged as the parent.
    if (port_stricmp(base, ".") == 0)
        return 0;
    if (attributes & FA_DIREC) {
        append(path, true, std::strcmp(base, "..") == 0, 0);
        return 0;
    }
    if (port_stricmp(get_extension(path), "qzr") != 0)
        return 0;
    // Property 0 only checks the header, without loading runs or verifying the checksum.
    const int result = get_replay_property(path, 0);
    if (result == -1 || result == -1000)
        return 0;
    // Older header versions stay listed with a marker: -1001 gives 1 and -1130 gives 130, while a
    // current file gives 0.
    append(path, false, false, result < 0 ? -1000 - result : 0);
    return 0;
}

int my_strcmp(const QZR_FILE_ENTRY* a, const QZR_FILE_ENTRY* b)
{
    // Folders come before files under every sort method.
    if (a->is_dir != b->is_dir)
        return a->is_dir ? -1 : 1;
    // These methods double as property numbers: 2 score, 3 combo, 4 floor. Each comparison opens
    // both files again; other methods compare paths.
    if (!a->is_dir && (sort_method == 2 || sort_method == 3 || sort_method == 4)) {
        // Larger values first; ties have no fixed order.
        const int va = get_replay_property(a->path, sort_method);
        const int vb = get_replay_property(b->path, sort_method);
        return va > vb ? -1 : 1;
    }
    return port_stricmp(a->path, b->path);
}

void free_file_list()
{
    for (int i = 0; i < num_qzr_files; ++i) {
        std::free(qzr_file_list[i].path);
        qzr_file_list[i].path = nullptr;
        qzr_file_list[i].is_dir = 0;
    }
    num_qzr_files = 0;
}

void update_file_list(const char* dir)
{
    // Resets the count too, so the scan fills the table from its first slot.
    free_file_list();
    char pattern[1100];
    std::snprintf(pattern, sizeof pattern, "%s/*", dir);
    for_each_file_ex(pattern, 0, 0, scan_callback, nullptr);
    std::qsort(qzr_file_list, static_cast<size_t>(num_qzr_files), sizeof(QZR_FILE_ENTRY), compare);
}
