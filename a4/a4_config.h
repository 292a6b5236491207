// The one loaded configuration file: "key = value" lines in [sections].
#pragma once

#include <string>
#include <vector>

struct a4_config_entry {
    bool named;        // false for blank lines and comments
    std::string name;  // "[section]" for a section header
    std::string data;  // the value, or the whole line of a nameless entry
};

// Loads a configuration file in place of the current one (null: nothing).
// A file that cannot be read gives an empty configuration with its name.
void set_config_file(const char* name);
const char* get_config_string(const char* section, const char* name, const char* def);
int get_config_int(const char* section, const char* name, int def);

// Parses configuration text (exposed for tests and fuzzing).
std::vector<a4_config_entry> a4_config_parse(const char* text, size_t size);
