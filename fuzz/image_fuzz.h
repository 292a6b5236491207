// Shared body of the image-reader fuzz targets: the first byte picks the
// screen depth and the conversion flags, the rest is the file.
#pragma once

#include <cstdint>

#include "a4/a4_bitmap.h"
#include "a4/a4_image.h"
#include "a4/a4_packfile.h"

using image_reader = BITMAP* (*)(PACKFILE* f, RGB* pal);

inline int fuzz_image_reader(image_reader read, const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    static const int depths[] = {8, 15, 16, 24, 32};
    set_color_depth(depths[data[0] % 5]);
    set_color_conversion((data[0] & 0x80) ? 0xFFFFFF : 0);
    PALETTE pal{};  // zeroed: an input must load the same way every time
    PACKFILE* f = a4_pack_fopen_memory(data + 1, size - 1);
    BITMAP* b = read(f, (data[0] & 0x40) ? pal : nullptr);
    pack_fclose(f);
    destroy_bitmap(b);
    return 0;
}
