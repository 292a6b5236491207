// Names that come from outside the program (profile names read from files,
// the options or the command line, folder names found by a scan, best-replay
// names stored in a profile) become part of a path only after this check, so
// no stored or typed text can reach a file outside the folder it belongs in.
#pragma once

#include <cstddef>

// True when `name` is terminated within `field_size` bytes, is not empty,
// is not "." or "..", and holds no separator ('/', '\\', ':') and no
// control character.
bool record_name_valid(const char* name, size_t field_size);

// Profile names are also copied into 32-byte fields (the options, the
// profile list, replays, high-score entries), so they are held to 31 bytes
// even though the profile record has room for 33.
inline constexpr size_t PROFILE_NAME_FIELD = 32;
inline bool profile_name_valid(const char* name) { return record_name_valid(name, PROFILE_NAME_FIELD); }

// Copies at most size - 1 bytes of src and zero-fills the rest of dst, so a
// fixed field always ends with its terminator and holds no stale bytes.
void copy_name_field(char* dst, size_t size, const char* src);
