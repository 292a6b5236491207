// The operating-system side of the file functions on POSIX systems: file
// attributes, the executable's own path, and the case-insensitive fallback
// for names of the game data (files made on systems whose names ignore
// letter case may name "Frames.BMP" for "frames.bmp").
#pragma once

#include <cstddef>

// Attribute bits of a path, or -1 when it cannot be read. Directories are
// 16; regular files 32 (archive), plus 1 when not writable; anything else
// counts as a system file (4), which plain-file tests reject.
int a4_file_attributes(const char* path);

// The running program's full path; false when the system cannot tell.
bool a4_executable_path(char* out, size_t size);

// plat_resolve_read, plus: a name under "data/" or "characters/" that is
// not found exactly is looked for case-insensitively, component by
// component, in the user folder and then in each data folder.
bool a4_resolve_read(const char* name, char* out, size_t size);
