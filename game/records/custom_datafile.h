// The datafile of a datafile character: object 0 the palette, objects 1 to
// 15 the frames, objects 16 to 23 the sounds (low, medium and high jump,
// greeting, pause, death, edge, background music).
#pragma once

#include <cstddef>

struct DATAFILE;
struct RGB;

inline constexpr int CUSTOM_DAT_FIRST_SOUND = 16;
inline constexpr int CUSTOM_DAT_SOUNDS = 8;

// Objects before the terminator.
int custom_datafile_count(const DATAFILE* d);

// True when the palette and all fifteen frames are there with their
// kinds; otherwise `why` (size bytes) says what is wrong. Checked before
// any object is used: a short file or an object of another kind would
// otherwise be read as something it is not.
bool custom_datafile_usable(const DATAFILE* d, char* why, size_t size);

// Object 0 into `out`, with entry 0 replaced by `entry0`.
void custom_datafile_palette(const DATAFILE* d, RGB* out, const RGB& entry0);
