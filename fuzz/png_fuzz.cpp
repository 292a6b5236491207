// PNG decoding of arbitrary bytes, and encoding of what decodes.
#include <SDL3/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/png_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SDL_Surface* s = png_io_decode(data, size);
    if (!s) return 0;
    if (static_cast<int64_t>(s->w) * s->h <= 1 << 16) {
        std::vector<uint8_t> out;
        png_io_encode_surface(s, &out);
    }
    SDL_DestroySurface(s);
    return 0;
}
