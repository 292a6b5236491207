// PNG decoding of arbitrary bytes, the conversion of what decodes into a
// bitmap at the screen depth, and encoding it again.
#include <SDL3/SDL.h>

#include <cstdint>
#include <vector>

#include "a4/a4_bitmap.h"
#include "game/records/loadpng.h"
#include "platform/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SDL_Surface* s = png_io_decode(data, size);
    if (!s) return 0;
    if (static_cast<int64_t>(s->w) * s->h <= 1 << 16) {
        std::vector<uint8_t> out;
        png_io_encode_surface(s, &out);
        set_color_depth(size % 2 ? 32 : 8);
        set_color_conversion(0xFFFFFF);
        PALETTE pal;
        destroy_bitmap(surface_to_bitmap(s, (size & 2) ? pal : nullptr));
    }
    SDL_DestroySurface(s);
    return 0;
}
