// Taking file names apart and putting them together. '/', '\' and ':' all
// separate path components.
#pragma once

char* get_filename(const char* path);
char* get_extension(const char* path);
// The directory part of path followed by name. A result that would not fit
// (in size bytes, or in 1023 bytes) is not cut short, since a shortened
// name can name another file: dest becomes empty instead.
char* replace_filename(char* dest, const char* path, const char* name, int size);
// path without its extension, then '.' and ext; the same rule on overflow.
char* replace_extension(char* dest, const char* path, const char* ext, int size);
// The program's full path (or the base folder followed by "skyhopper").
void get_executable_name(char* dest, int size);
// The path the platform resolves name to for reading, or name itself.
char* canonicalize_filename(char* dest, const char* name, int size);

bool a4_is_path_separator(int c);
