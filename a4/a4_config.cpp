/*
 * Holds one parsed configuration in memory and answers string and integer lookups from it. Loading
 * reads the whole file, cuts it into lines and keeps one entry per line in file order, which lets
 * a lookup follow the section headers as it walks the list. The first lookup loads a default file
 * from beside the executable unless a file was set before. Strings returned from entries belong to
 * the loaded configuration and last only until the next load.
 */
#include "a4/a4_config.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "a4/a4_errno.h"
#include "a4/a4_filename.h"
#include "a4/a4_packfile.h"
#include "a4/a4_unicode.h"

namespace {

struct config {
    std::string filename;
    std::vector<a4_config_entry> entries;
};

config config0;
// Set before any load is tried, so a missing default file is not looked for again at each lookup.
bool config_default_tried = false;

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// "  width = 320 " gives the name "width" and the data "320"; "width 320" gives the same, since
// blanks separate as well as '='. Blanks and '#' inside the value are kept.
a4_config_entry parse_line(const std::string& line)
{
    size_t i = 0;
    while (i < line.size() && is_space(line[i])) ++i;
    if (i == line.size() || line[i] == '=' || line[i] == '#') return {false, "", line};
    size_t name_start = i;
    while (i < line.size() && !is_space(line[i]) && line[i] != '=' && line[i] != '#') ++i;
    std::string name = line.substr(name_start, i - name_start);
    while (i < line.size() && (is_space(line[i]) || line[i] == '=')) ++i;
    size_t end = line.size();
    while (end > i && is_space(line[end - 1])) --end;
    return {true, name, line.substr(i, end - i)};
}

// The whole file, read as its bytes arrive; empty when unreadable.
std::string read_text(const char* name)
{
    std::string text;
    PACKFILE* f = pack_fopen(name, "r");
    if (!f) return text;
    char chunk[4096];
    int n;
    while ((n = pack_fread(chunk, sizeof chunk, f)) > 0) {
        if (text.size() + static_cast<size_t>(n) > 0x7FFFFFFEu) {
            text.clear();  // too large to be a configuration
            break;
        }
        text.append(chunk, static_cast<size_t>(n));
    }
    pack_fclose(f);
    return text;
}

bool is_header(const std::string& name)
{
    // The length test comes first because front and back need a non-empty string.
    return name.size() >= 2 && name.front() == '[' && name.back() == ']';
}

void load_default()
{
    config_default_tried = true;
    char exe[1024];
    char path[1024];
    get_executable_name(exe, sizeof exe);
    replace_filename(path, exe, "allegro.cfg", sizeof path);
    set_config_file(path);
}

}  // namespace

// An empty line still yields a nameless entry, so "a\n\nb" gives three; a line end at the very end
// adds none.
std::vector<a4_config_entry> a4_config_parse(const char* text, size_t size)
{
    std::vector<a4_config_entry> out;
    size_t i = 0;
    while (i < size) {
        size_t start = i;
        while (i < size && text[i] != '\r' && text[i] != '\n') ++i;
        out.push_back(parse_line(std::string(text + start, i - start)));
        if (i < size) {
            // CR, LF, CR LF and LF CR each end one line.
            char first = text[i++];
            if (i < size && (text[i] == '\r' || text[i] == '\n') && text[i] != first) ++i;
        }
    }
    return out;
}

void set_config_file(const char* name)
{
    if (!name) return;
    // Keeps a later lookup from replacing this file with the default one.
    config_default_tried = true;
    config0.filename = name;
    std::string text = read_text(name);
    config0.entries = a4_config_parse(text.data(), text.size());
}

const char* get_config_string(const char* section, const char* name, const char* def)
{
    if (!name) return def;
    if (!config_default_tried) load_default();

    std::string sec;
    if (section && *section) {
        sec = section;
        if (sec.front() != '[') sec.insert(sec.begin(), '[');
        if (sec.back() != ']') sec.push_back(']');
        if (sec.size() > 255) sec.resize(255);
    }
    if (name[0] == '#' || sec.rfind("[#", 0) == 0) return def;

    // Without a section, only entries above the first header are searched.
    bool inside = sec.empty();
    for (const auto& e : config0.entries) {
        if (!e.named) continue;
        bool matches_name = a4_ustricmp(e.name.c_str(), name) == 0;
        // The first match decides, and an empty value counts as absent. A name starting with '['
        // is matched against headers anywhere in the file.
        if ((inside || name[0] == '[') && matches_name) return e.data.empty() ? def : e.data.c_str();
        // Evaluated at each header, so a section that appears twice is searched in both places.
        if (is_header(e.name)) inside = !sec.empty() && a4_ustricmp(e.name.c_str(), sec.c_str()) == 0;
    }
    return def;
}

int get_config_int(const char* section, const char* name, int def)
{
    const char* s = get_config_string(section, name, nullptr);
    if (!s || !*s) return def;
    char ascii[64];
    a4_utoascii(s, ascii, sizeof ascii);
    int saved = errno;
    // Base 0 reads "0x10" as 16 and "010" as 8; text without a number gives 0, not def. Overflow
    // saturates, so the clamps below still pick the right limit, and errno is put back afterwards.
    long long v = std::strtoll(ascii, nullptr, 0);
    errno = saved;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
