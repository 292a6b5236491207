// Image files: load_bitmap and save_bitmap choose a reader or writer by
// the file name's extension from a registry that starts with BMP and PCX
// (PNG is added by the game's records).
#pragma once

#include "a4/a4_bitmap.h"

struct PACKFILE;

using a4_image_load_fn = BITMAP* (*)(const char* filename, RGB* pal);
using a4_image_save_fn = int (*)(const char* filename, BITMAP* bmp, const RGB* pal);

BITMAP* load_bitmap(const char* filename, RGB* pal);
int save_bitmap(const char* filename, BITMAP* bmp, const RGB* pal);
void register_bitmap_file_type(const char* ext, a4_image_load_fn load, a4_image_save_fn save);

BITMAP* load_bmp(const char* filename, RGB* pal);
BITMAP* load_pcx(const char* filename, RGB* pal);
int save_bmp(const char* filename, BITMAP* bmp, const RGB* pal);
int save_pcx(const char* filename, BITMAP* bmp, const RGB* pal);
// The readers on an open stream (memory images, fuzzing).
BITMAP* a4_load_bmp_pf(PACKFILE* f, RGB* pal);
BITMAP* a4_load_pcx_pf(PACKFILE* f, RGB* pal);

// Converts a freshly read image to depth; pal (if any) serves 8-bit
// conversions. bmp is consumed; null when the new bitmap cannot be made.
BITMAP* _fixup_loaded_bitmap(BITMAP* bmp, const RGB* pal, int depth);

// Pictures larger than this in either direction, or with more pixels than
// A4_IMAGE_MAX_PIXELS, are refused before any memory is reserved.
inline constexpr int A4_IMAGE_MAX_SIDE = 16384;
inline constexpr long long A4_IMAGE_MAX_PIXELS = 16ll << 20;

// Readers take missing pixel bytes as -1, so a cut file still shows what it
// holds. A picture whose data the file holds only in small part would be
// mostly made up, though, and would cost memory and time out of all
// proportion to the file: it is refused before anything is allocated when
// the missing part is larger than the part present and than
// A4_IMAGE_MISSING_ALLOWANCE bytes. needed is the number of bytes the
// picture's data take from f (a lower bound where the data are packed);
// a stream that cannot tell its size is never refused.
inline constexpr long long A4_IMAGE_MISSING_ALLOWANCE = 64 << 10;
bool a4_image_data_missing(const PACKFILE* f, long long needed);
// The same rule for data whose missing part is known after reading (run-
// length data that stop short): present and missing in bytes of picture.
bool a4_image_mostly_missing(long long present, long long missing);
