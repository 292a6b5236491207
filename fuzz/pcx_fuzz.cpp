// PCX reading of arbitrary bytes at the colour depths the game uses.
#include "fuzz/image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz_image_reader(a4_load_pcx_pf, data, size);
}
