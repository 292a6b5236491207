/*
 * Turns PNG data into bitmaps for the layer's image registry. load_png opens the file and hands it
 * to load_png_pf, which reads the stream into memory, has it decoded to an SDL surface and passes
 * that to surface_to_bitmap. There the pixels are copied into a bitmap of 8, 24 or 32 bits, which
 * is then converted if the layer's colour settings ask for another depth. Failure at any step
 * comes back as null.
 */
#include "game/records/loadpng.h"

#include <SDL3/SDL.h>

#include <cstdlib>

#include "a4/a4_image.h"
#include "a4/a4_packfile.h"
#include "a4/a4_pixel.h"
#include "game/records/savepng.h"
#include "platform/png_io.h"
#include "a4/a4_dl.h"

namespace {

// The whole stream in one block that starts at 64 KiB and doubles. A block
// that cannot grow means the picture cannot be read, not that it ended.
unsigned char* read_whole(PACKFILE* f, size_t* size)
{
    size_t cap = 64u << 10, have = 0;
    auto* buf = static_cast<unsigned char*>(std::malloc(cap));
    if (!buf) return nullptr;
    for (;;) {
        // Growing before the read keeps the requested size above zero; a request for 0 bytes would
        // return 0 and pass for the end of the stream.
        if (have == cap) {
            if (cap >= PNG_MAX_FILE_BYTES) break;
            // Kept in its own pointer because a failed realloc leaves the old block allocated, and
            // buf is still needed to free it.
            auto* grown = static_cast<unsigned char*>(std::realloc(buf, cap * 2));
            if (!grown) break;
            buf = grown;
            cap *= 2;
        }
        int got = pack_fread(buf + have, static_cast<int>(cap - have), f);
        // An empty stream also ends here, giving a valid block with size 0, so callers must look
        // at the size as well.
        if (got <= 0) {
            *size = have;
            return buf;
        }
        have += static_cast<size_t>(got);
    }
    std::free(buf);
    return nullptr;
}

}  // namespace

// The surface stays the caller's to destroy; the bitmap holds its own copy of the pixels.
BITMAP* surface_to_bitmap(SDL_Surface* surface, RGB* caller_pal)
{
    if (!surface) return nullptr;
    PALETTE own{};
    RGB* pal = caller_pal ? caller_pal : own;
    int depth = 0;
    bool alpha = false;
    BITMAP* bmp = nullptr;

    SDL_Palette* sp = SDL_GetSurfacePalette(surface);
    if (surface->format == SDL_PIXELFORMAT_INDEX8 && sp) {
        bool opaque = true;
        for (int i = 0; i < 256; ++i) {
            if (i < sp->ncolors) {
                // The palette holds 6-bit components, so 0 to 255 becomes 0 to 63: 255 gives 63
                // and 128 gives 32.
                pal[i].r = static_cast<unsigned char>(sp->colors[i].r / 4);
                pal[i].g = static_cast<unsigned char>(sp->colors[i].g / 4);
                pal[i].b = static_cast<unsigned char>(sp->colors[i].b / 4);
                // An 8-bit bitmap has no room for alpha, so a single palette entry that is not
                // fully opaque, used or not, sends the whole picture down the 32-bit path.
                if (sp->colors[i].a != 255) opaque = false;
            } else {
                pal[i].r = pal[i].g = pal[i].b = 0;
            }
            pal[i].filler = 0;
        }
        if (opaque) {
            bmp = create_bitmap_ex(8, surface->w, surface->h);
            if (!bmp) return nullptr;
            // Copied row by row because the surface's pitch may be larger than its width.
            for (int y = 0; y < surface->h; ++y)
                SDL_memcpy(bmp->line[y], static_cast<const unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                           static_cast<size_t>(surface->w));
            a4_touch(bmp);
            depth = 8;
        } else {
            depth = 32;
            alpha = true;
        }
    } else {
        generate_332_palette(pal);
        alpha = SDL_ISPIXELFORMAT_ALPHA(surface->format);
        depth = alpha ? 32 : 24;
    }

    if (!bmp) {
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which
        // the indexing of p below relies on. Bytes 10 20 30 FF (hex) become 0xFF102030 at depth
        // 32.
        SDL_Surface* rgba = SDL_ConvertSurface(surface, SDL_PIXELFORMAT_RGBA32);
        if (!rgba) return nullptr;
        bmp = create_bitmap_ex(depth, rgba->w, rgba->h);
        if (!bmp) {
            SDL_DestroySurface(rgba);
            return nullptr;
        }
        for (int y = 0; y < rgba->h; ++y) {
            const unsigned char* p = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x, p += 4) {
                uint32_t rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                if (depth == 32)
                    a4_wr<32>(bmp->line[y], x, (uint32_t(p[3]) << 24) | rgb);
                else
                    a4_wr<24>(bmp->line[y], x, rgb);
            }
        }
        a4_touch(bmp);
        SDL_DestroySurface(rgba);
    }

    int want = _color_load_depth(depth, alpha);
    // The converted bitmap takes the place of bmp, so the earlier pointer must not be used after
    // this.
    if (want != 0 && want != depth) bmp = _fixup_loaded_bitmap(bmp, pal, want);
    return bmp;
}

BITMAP* load_png_pf(PACKFILE* f, RGB* pal)
{
    if (!f) return nullptr;
    size_t size = 0;
    unsigned char* data = read_whole(f, &size);
    if (!data) return nullptr;
    BITMAP* bmp = nullptr;
    // A PNG signature alone is 8 bytes, so anything shorter is not worth decoding.
    if (size > 7) {
        SDL_Surface* s = png_io_decode(data, size);
        if (s) {
            a4_dl_begin_static();
            bmp = surface_to_bitmap(s, pal);
            // Reached even when surface_to_bitmap returns null, which keeps the begin and end
            // calls paired.
            a4_dl_end_static();
            SDL_DestroySurface(s);
        }
    }
    std::free(data);
    return bmp;
}

BITMAP* load_png(const char* filename, RGB* pal)
{
    PACKFILE* f = pack_fopen(filename, "r");
    if (!f) return nullptr;
    BITMAP* b = load_png_pf(f, pal);
    // Closed here and not in load_png_pf, which leaves a stream it was given open for its caller.
    pack_fclose(f);
    return b;
}

void register_png_file_type()
{
    register_bitmap_file_type("png", load_png, save_png);
}
