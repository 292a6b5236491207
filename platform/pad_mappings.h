// Gamepad mappings: lines of SDL's mapping text ("GUID,name,a:b0,b:b1,...",
// one a line, as in the community file "gamecontrollerdb.txt") that teach
// SDL the buttons and axes of pads it does not know. A pad that is plugged
// in when its mapping arrives is announced again, as a gamepad, through the
// event queue.
#pragma once

#include <cstddef>
#include <string_view>

// Files larger than this are refused unread.
inline constexpr size_t PAD_MAPPINGS_FILE_MAX = 1024 * 1024;

enum class pad_mappings_status { read, missing, too_large, unreadable };

struct pad_mappings_result {
    pad_mappings_status status;
    int added;          // lines SDL took (new pads, or new mappings of known ones)
    int other_systems;  // lines for another operating system ("platform:"), left out
    int bad;            // lines refused; each was reported
};

// Called for every line that is refused: its number (from 1) and why.
using pad_mapping_bad_line = void (*)(void* ctx, int line, const char* why);

// Adds the mappings of `text`. Blank lines and lines starting with '#' are
// skipped; a line naming another system in a "platform:" field is left out;
// a line without a 32-digit GUID, a name and one "name:value" mapping, or
// one that SDL refuses, is reported to `bad` and skipped.
pad_mappings_result pad_mappings_add_text(std::string_view text, pad_mapping_bad_line bad, void* ctx);

// The same for a file: `missing` when there is none, `too_large` (nothing
// read) above PAD_MAPPINGS_FILE_MAX bytes, `unreadable` when it cannot be
// read.
pad_mappings_result pad_mappings_add_file(const char* path, pad_mapping_bad_line bad, void* ctx);
