// PNG files read back as SDL surfaces, to compare what was written with the
// picture it came from.
#pragma once

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/png_io.h"

struct surface_deleter {
    void operator()(SDL_Surface* s) const { SDL_DestroySurface(s); }
};
using surface_ptr = std::unique_ptr<SDL_Surface, surface_deleter>;

// The decoded file; empty when it cannot be read or decoded.
inline surface_ptr load_png_surface(const std::string& path)
{
    size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (!data)
        return nullptr;
    surface_ptr s(png_io_decode(data, size));
    SDL_free(data);
    return s;
}

// One pixel of a surface, comparable in expectations.
struct rgb {
    Uint8 r, g, b;
    bool operator==(const rgb&) const = default;
};

inline rgb pixel_at(SDL_Surface* s, int x, int y)
{
    rgb p{};
    Uint8 a;
    EXPECT_TRUE(SDL_ReadSurfacePixel(s, x, y, &p.r, &p.g, &p.b, &a));
    return p;
}
