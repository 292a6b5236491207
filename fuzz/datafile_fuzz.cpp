// Datafile loading of arbitrary bytes: the packfile wrapper, passwords,
// LZSS, the body with its properties and nested datafiles, every object
// reader and the old format. The first byte picks the password, the screen
// depth and the conversion flags.
#include <cstdint>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_packfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    uint8_t sel = data[0];
    static const int depths[] = {8, 15, 16, 32};
    set_color_depth(depths[sel & 3]);
    set_color_conversion((sel & 4) ? 0xFFFFFF : 0);
    packfile_password((sel & 8) ? "sky!" : nullptr);
    PACKFILE* f = a4_pack_fopen_memory_mode(data + 1, size - 1, "rp");
    packfile_password(nullptr);
    if (!f) return 0;
    unload_datafile(a4_load_datafile_pf(f, nullptr));
    pack_fclose(f);
    return 0;
}
