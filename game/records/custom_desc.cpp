/*
 * Turns a character's description text into a list of keys with file names, and builds the paths
 * those names lead to. Text from a file and text in memory are cut into the same bounded pieces
 * and pass through one line matcher, which appends to the caller's list. Names are stored
 * unchecked, so a caller has to build the path with custom_file_path before opening one.
 */
#include "game/records/custom_desc.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "a4/a4_file_posix.h"
#include "game/glue/log2file.h"
#include "game/records/custom_find.h"

namespace {

// Must stay in the order of custom_key: the matcher casts an index of this table to the enum, and
// custom_key_text casts back.
const char* const key_texts[CUSTOM_KEY_COUNT] = {
    "[frames]", "[datafile]", "[jumplo]", "[jumpmed]", "[jumphi]",
    "[death]",  "[edge]",     "[greeting]", "[pause]", "[bgmusic]",
};

bool ends_name(char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_sep(char c) { return c == '/' || c == '\\'; }

struct file_closer {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Formats into out and tells whether all of it fitted.
template <typename... Args>
bool bounded(char* out, size_t size, const char* format, Args... args)
{
    if (!out || size == 0) return false;
    const int n = std::snprintf(out, size, format, args...);
    // snprintf returns the length the whole text needs, so n equal to size already means a lost
    // last character. The cut text is emptied because it could name another file.
    if (n < 0 || static_cast<size_t>(n) >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

}  // namespace

const char* custom_key_text(custom_key k) { return key_texts[static_cast<int>(k)]; }

void custom_desc_add_line(custom_desc* d, const char* line)
{
    for (int k = 0; k < CUSTOM_KEY_COUNT; ++k) {
        const size_t n = std::strlen(key_texts[k]);
        // The closing bracket belongs to the key, so no key is the beginning of another and the
        // order of the tests does not matter.
        if (std::strncmp(line, key_texts[k], n) != 0) continue;
        const char* p = line + n;
        while (*p == ' ' || *p == '\t') ++p;
        const char* end = p;
        while (!ends_name(*end)) ++end;
        // "[edge] a.wav" stores "a.wav", but "[edge] my fall.wav" stores only "my", as a name ends
        // at the first blank. A key with nothing after it stores an empty name.
        d->lines.push_back({static_cast<custom_key>(k), std::string(p, end)});
        return;
    }
}

void custom_desc_parse(const void* data, size_t size, custom_desc* d)
{
    const char* p = static_cast<const char*>(data);
    const char* end = p + size;
    char line[CUSTOM_LINE_SIZE];
    while (p < end) {
        size_t n = 0;
        // Leaves one byte for the terminator and keeps the newline in the piece, as fgets does: a
        // line of 1500 characters becomes pieces of 1023 and 477.
        while (p < end && n < CUSTOM_LINE_SIZE - 1) {
            const char c = *p++;
            line[n++] = c;
            if (c == '\n') break;
        }
        line[n] = '\0';
        custom_desc_add_line(d, line);
    }
}

bool custom_desc_read(const char* path, custom_desc* d)
{
    char resolved[2048];
    if (!path || !a4_resolve_read(path, resolved, sizeof resolved)) return false;
    std::unique_ptr<FILE, file_closer> f(std::fopen(resolved, "r"));
    if (!f) return false;
    char line[CUSTOM_LINE_SIZE];
    while (std::fgets(line, sizeof line, f.get())) custom_desc_add_line(d, line);
    return true;
}

const custom_desc_line* custom_desc_first(const custom_desc& d, custom_key k)
{
    for (const custom_desc_line& l : d.lines)
        if (l.key == k) return &l;
    return nullptr;
}

bool custom_desc_path(char* out, size_t size, const char* folder)
{
    if (!folder || !custom_folder_name_ok(folder)) return false;
    return bounded(out, size, "characters/%s/%s.txt", folder, folder);
}

bool custom_desc_open(const char* folder, custom_desc* d)
{
    char path[CUSTOM_PATH_SIZE] = "";
    if (custom_desc_path(path, sizeof path, folder) && custom_desc_read(path, d))
        return true;
    // The path is still empty when custom_desc_path refused the folder name, and then the name
    // itself is logged.
    log2file("Could not open %s", path[0] ? path : (folder ? folder : ""));
    return false;
}

bool custom_file_name_ok(const char* file)
{
    if (!file || !*file || is_sep(file[0]) || std::strchr(file, ':')) return false;
    // Component by component: ".." anywhere could climb out of the folder
    // (once through a sub-folder, twice through two).
    const char* c = file;
    for (;;) {
        const char* e = c;
        while (*e && !is_sep(*e)) ++e;
        // Only a component of exactly two dots is refused: "a/../b" fails at its second component,
        // while "a..b" passes.
        if (e - c == 2 && c[0] == '.' && c[1] == '.') return false;
        if (!*e) return true;
        c = e + 1;
    }
}

bool custom_file_path(char* out, size_t size, const char* folder, const char* file)
{
    if (!folder || !custom_folder_name_ok(folder) || !custom_file_name_ok(file)) {
        // The refusal comes before bounded() could empty the buffer, so it is emptied here; a
        // failed call then leaves no old path behind.
        if (out && size) out[0] = '\0';
        return false;
    }
    return bounded(out, size, "characters/%s/%s", folder, file);
}
