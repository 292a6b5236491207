// PCX reading of arbitrary bytes at the colour depths the game uses.
#include <cstdint>

#include "a4/a4_bitmap.h"
#include "a4/a4_image.h"
#include "a4/a4_packfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    // The first byte picks the screen depth and the conversion flags.
    static const int depths[] = {8, 15, 16, 24, 32};
    set_color_depth(depths[data[0] % 5]);
    set_color_conversion((data[0] & 0x80) ? 0xFFFFFF : 0);
    PALETTE pal;
    PACKFILE* f = a4_pack_fopen_memory(data + 1, size - 1);
    BITMAP* b = a4_load_pcx_pf(f, (data[0] & 0x40) ? pal : nullptr);
    pack_fclose(f);
    destroy_bitmap(b);
    return 0;
}
