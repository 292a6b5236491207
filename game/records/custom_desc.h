// The description file of a character folder, "<folder>/<folder>.txt":
// lines that begin (in the first column, exact letter case) with a key
// such as "[frames]" name a file relative to the character's folder.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class custom_key { frames, datafile, jumplo, jumpmed, jumphi, death, edge, greeting, pause, bgmusic };
inline constexpr int CUSTOM_KEY_COUNT = 10;

// Lines are read in pieces of at most 1023 characters, as a text reader
// with a 1024-byte line buffer does: the rest of a longer line is read as
// a line of its own.
inline constexpr size_t CUSTOM_LINE_SIZE = 1024;
// Relative paths of a character's files; longer ones are not built.
inline constexpr size_t CUSTOM_PATH_SIZE = 1024;

struct custom_desc_line {
    custom_key key;
    std::string file;  // as written; may be empty or unsafe (see custom_file_path)
};

// Every key line of a file, in file order.
struct custom_desc {
    std::vector<custom_desc_line> lines;
};

// "[frames]" and so on.
const char* custom_key_text(custom_key k);

// One line (a NUL-terminated piece as the reader returns it).
void custom_desc_add_line(custom_desc* d, const char* line);
// A whole file held in memory.
void custom_desc_parse(const void* data, size_t size, custom_desc* d);
// Reads the file (a relative name, resolved like every game file); false
// when it cannot be opened.
bool custom_desc_read(const char* path, custom_desc* d);
// The first line with the key, or null.
const custom_desc_line* custom_desc_first(const custom_desc& d, custom_key k);

// "characters/<folder>/<folder>.txt"; false when the folder name is not
// usable or the path does not fit.
bool custom_desc_path(char* out, size_t size, const char* folder);
// Reads the description file of a character folder; when it cannot (an
// unusable name, a path that does not fit, no file) logs "Could not open"
// with the path or the name and returns false.
bool custom_desc_open(const char* folder, custom_desc* d);
// A file name from a description file stays inside the character's folder:
// not empty, not absolute (no leading separator, no drive or stream colon)
// and without a ".." component. Sub-folders are allowed.
bool custom_file_name_ok(const char* file);
// "characters/<folder>/<file>"; false when either name is refused or the
// path does not fit.
bool custom_file_path(char* out, size_t size, const char* folder, const char* file);
