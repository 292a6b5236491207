/*
 * Copies a bitmap into an SDL surface and has the PNG layer write that to the resolved path. An
 * 8-bit bitmap stays indexed with its palette; other depths become RGB, or RGBA when some pixel
 * carries alpha. Once created, the surface is destroyed on success and failure alike.
 */
#include "game/records/savepng.h"

#include <SDL3/SDL.h>

#include "platform/plat_sdl.h"
#include "platform/png_io.h"

int save_png(const char* filename, BITMAP* bmp, const RGB* pal)
{
    if (!filename || !bmp) return -1;
    char path[2048];
    if (!plat_resolve_write(filename, path, sizeof path)) return -1;

    SDL_Surface* s = nullptr;
    if (bmp->depth == 8) {
        if (!pal) return -1;
        s = SDL_CreateSurface(bmp->w, bmp->h, SDL_PIXELFORMAT_INDEX8);
        if (!s) return -1;
        SDL_Palette* sp = SDL_CreateSurfacePalette(s);
        if (!sp) {
            SDL_DestroySurface(s);
            return -1;
        }
        // Palette components are 6-bit indexes into the scale table; the mask keeps them within 0
        // to 63, so 64 would wrap to 0.
        SDL_Color colors[256];
        for (int i = 0; i < 256; ++i)
            colors[i] = {static_cast<Uint8>(_rgb_scale_6[pal[i].r & 63]), static_cast<Uint8>(_rgb_scale_6[pal[i].g & 63]),
                         static_cast<Uint8>(_rgb_scale_6[pal[i].b & 63]), 255};
        SDL_SetPaletteColors(sp, colors, 0, 256);
        // Rows are found by pitch, since SDL may pad them beyond the width.
        for (int y = 0; y < bmp->h; ++y)
            for (int x = 0; x < bmp->w; ++x)
                static_cast<Uint8*>(s->pixels)[static_cast<size_t>(y) * s->pitch + x] = static_cast<Uint8>(getpixel(bmp, x, y));
    } else {
        // A 32-bit bitmap with zero alpha everywhere is saved as RGB; as RGBA it would come out
        // fully transparent.
        bool alpha = false;
        if (bmp->depth == 32)
            for (int y = 0; y < bmp->h && !alpha; ++y)
                for (int x = 0; x < bmp->w && !alpha; ++x)
                    if (geta32(getpixel(bmp, x, y))) alpha = true;
        s = SDL_CreateSurface(bmp->w, bmp->h, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        if (!s) return -1;
        const int bpp = alpha ? 4 : 3;
        for (int y = 0; y < bmp->h; ++y) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            for (int x = 0; x < bmp->w; ++x, p += bpp) {
                int c = getpixel(bmp, x, y);
                p[0] = static_cast<Uint8>(getr_depth(bmp->depth, c));
                p[1] = static_cast<Uint8>(getg_depth(bmp->depth, c));
                p[2] = static_cast<Uint8>(getb_depth(bmp->depth, c));
                if (alpha) p[3] = static_cast<Uint8>(geta32(c));
            }
        }
    }
    bool ok = png_io_save_surface(path, s);
    SDL_DestroySurface(s);
    return ok ? 0 : -1;
}
