/*
 * Turns PNG bytes in memory into SDL surfaces, and surfaces or raw RGBA buffers back into PNG
 * bytes, optionally saved to disk. Decoding pulls its input through a cursor over the caller's
 * buffer, settles the pixel layout from the header, then has libpng write straight into the
 * surface's own memory. Both encoding entry points reduce their input to an array of row pointers
 * plus a colour type and share one encoder, which appends to a byte vector. The save functions
 * hand that vector to the atomic file writer. Any libpng error jumps back to the setjmp of the
 * running function, which frees what exists so far and reports failure by its result.
 */
#include "platform/png_io.h"

#include <SDL3/SDL.h>
#include <png.h>

#include <cstring>
#include <new>

#include "platform/atomic_file.h"

// libpng reports errors by longjmp, so the functions below keep every
// object that needs cleaning up in plain variables declared before the
// setjmp and release them by hand on both paths.

namespace {

// Borrows the caller's bytes and must not outlive them. pos never passes size, and the length test
// in read_mem relies on that.
struct mem_reader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void read_mem(png_structp png, png_bytep out, png_size_t n)
{
    auto* r = static_cast<mem_reader*>(png_get_io_ptr(png));
    // Subtracting keeps the test free of overflow, where pos + n could wrap. With size 100 and pos
    // 90, a request for 20 exceeds the 10 bytes left, and png_error does not return, so the copy
    // below never runs short.
    if (n > r->size - r->pos) png_error(png, "truncated");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

void write_vec(png_structp png, png_bytep in, png_size_t n)
{
    auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    v->insert(v->end(), in, in + n);
}

// Nothing is held back between writes, so there is nothing to flush. Passing a function also keeps
// libpng from using its stdio default on a pointer that is really a vector.
void flush_none(png_structp) {}

// Damaged files are expected input: report them by the result only,
// without printing anything.
void quiet_warning(png_structp, png_const_charp) {}

// libpng requires that an error handler never returns. The value 1 makes the caller's setjmp yield
// non-zero and so enter its cleanup branch.
[[noreturn]] void quiet_error(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

}  // namespace

SDL_Surface* png_io_decode(const void* data, size_t size)
{
    // The size test has to come first, because the signature check reads eight bytes.
    if (!data || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    // Both pointers change after setjmp, and without volatile their values would be indeterminate
    // in the cleanup branch after a longjmp. Starting at null lets that branch run at any stage.
    SDL_Surface* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    mem_reader reader{static_cast<const uint8_t*>(data), size, 0};

    // A null info short-circuits before setjmp and shares the cleanup. Later errors arrive here by
    // longjmp, with surface and rows set or still null depending on how far decoding got.
    if (!info || setjmp(png_jmpbuf(png))) {
        delete[] rows;
        if (surface) SDL_DestroySurface(surface);
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, &reader, read_mem);
    // These limits are checked while the header is read, so they must be set before png_read_info.
    // They also keep the later casts of width and height to int in range.
    png_set_user_limits(png, PNG_IO_MAX_SIDE, PNG_IO_MAX_SIDE);
    // Bound the memory of ancillary chunks (text, profiles) in hostile files.
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);

    png_uint_32 w = 0, h = 0;
    int bit_depth = 0, color_type = 0;
    png_get_IHDR(png, info, &w, &h, &bit_depth, &color_type, nullptr, nullptr, nullptr);

    // Palette images keep their indexes, so none of the colour conversions in the other branch may
    // be applied to them.
    bool indexed = color_type == PNG_COLOR_TYPE_PALETTE;
    bool alpha = false;
    if (indexed) {
        // Spreads 1, 2 and 4 bit indexes to one byte each without scaling: a 2-bit index 3 stays
        // 3. Grey samples below are scaled instead, so a 2-bit grey 3 becomes 255.
        if (bit_depth < 8) png_set_packing(png);
    } else {
        if (bit_depth == 16) png_set_strip_16(png);
        if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
            if (bit_depth < 8) png_set_expand_gray_1_2_4_to_8(png);
            png_set_gray_to_rgb(png);
        }
        // Outside palette images this chunk names one transparent colour. Turning it into an alpha
        // channel adds a fourth byte per pixel, so alpha must be set to get a matching surface
        // format.
        if (png_get_valid(png, info, PNG_INFO_tRNS)) {
            png_set_tRNS_to_alpha(png);
            alpha = true;
        }
        if (color_type & PNG_COLOR_MASK_ALPHA) alpha = true;
    }
    png_set_interlace_handling(png);
    // Fixes the transformations requested above. It has to follow all of them and precede
    // png_get_rowbytes, which would otherwise report the row size as stored in the file.
    png_read_update_info(png, info);

    SDL_PixelFormat fmt = indexed ? SDL_PIXELFORMAT_INDEX8 : (alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    surface = SDL_CreateSurface(static_cast<int>(w), static_cast<int>(h), fmt);
    if (!surface) png_error(png, "no memory");
    size_t row_bytes = png_get_rowbytes(png, info);
    // libpng writes row_bytes into each row, so a pitch smaller than that would let it run into
    // the next row or past the end. An RGB image 5 pixels wide needs 15 bytes; a larger pitch only
    // leaves padding.
    if (row_bytes > static_cast<size_t>(surface->pitch)) png_error(png, "unexpected row size");

    if (indexed) {
        png_colorp pal = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &pal, &count);
        png_bytep trans = nullptr;
        int trans_count = 0;
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &trans, &trans_count, nullptr);
        // The surface's palette has exactly the file's entries, so callers
        // can tell which indexes the file defined.
        int n = count > 256 ? 256 : count;
        SDL_Palette* sp = SDL_CreatePalette(n > 0 ? n : 1);
        if (!sp) png_error(png, "no palette");
        SDL_Color colors[256] = {};
        for (int i = 0; i < n; ++i) {
            colors[i].r = pal[i].red;
            colors[i].g = pal[i].green;
            colors[i].b = pal[i].blue;
            // The transparency list may be shorter than the palette. With 16 colours and 3
            // transparency entries, indexes 3 to 15 become opaque; without the chunk trans_count
            // stays 0 and every index does.
            colors[i].a = i < trans_count ? trans[i] : 255;
        }
        // With no colours the palette still gets one entry, opaque black, because the array starts
        // zeroed.
        if (n == 0) colors[0].a = 255;
        SDL_SetPaletteColors(sp, colors, 0, n > 0 ? n : 1);
        // The result is kept and tested only after the palette is released, so the error jump does
        // not leak it.
        bool attached = SDL_SetSurfacePalette(surface, sp);
        SDL_DestroyPalette(sp);  // the surface holds its own reference
        if (!attached) png_error(png, "no palette");
    }

    // An interlaced image is filled in over several passes, so png_read_image needs pointers to
    // all rows at once.
    rows = new (std::nothrow) png_bytep[h];
    if (!rows) png_error(png, "no memory");
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    png_read_image(png, rows);
    // Reads the chunks after the pixels, so a file cut off after its image data still fails and
    // its finished surface is discarded.
    png_read_end(png, nullptr);

    delete[] rows;
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}

namespace {

// Encodes rows already in the layout of color_type (8 bits per sample).
bool encode_rows(int w, int h, int color_type, const uint8_t* const* rows, const SDL_Palette* pal,
                 std::vector<uint8_t>* out)
{
    if (w <= 0 || h <= 0 || !out) return false;
    // Clearing here and again on error means a failed encode leaves an empty vector, not part of a
    // file.
    out->clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        out->clear();
        return false;
    }
    png_set_write_fn(png, out, write_vec, flush_none);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, color_type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (color_type == PNG_COLOR_TYPE_PALETTE) {
        png_color colors[256];
        png_byte trans[256];
        int n = pal ? (pal->ncolors > 256 ? 256 : pal->ncolors) : 0;
        // The transparency chunk covers a prefix of the palette, and entries beyond it count as
        // opaque. Alphas 255, 0, 255, 255 give last_translucent 1, so two entries are written; a
        // fully opaque palette writes no chunk.
        int last_translucent = -1;
        for (int i = 0; i < n; ++i) {
            colors[i].red = pal->colors[i].r;
            colors[i].green = pal->colors[i].g;
            colors[i].blue = pal->colors[i].b;
            trans[i] = pal->colors[i].a;
            if (trans[i] != 255) last_translucent = i;
        }
        // A palette image must carry at least one colour, so a missing or empty palette is written
        // as a single black entry.
        if (n == 0) {
            colors[0] = {0, 0, 0};
            n = 1;
        }
        png_set_PLTE(png, info, colors, n);
        if (last_translucent >= 0) png_set_tRNS(png, info, trans, last_translucent + 1, nullptr);
    }
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(rows[y]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool png_io_encode_surface(SDL_Surface* surface, std::vector<uint8_t>* out)
{
    if (!surface || !out) return false;
    // src is either the caller's surface or a converted copy owned here. The comparison at the end
    // tells which, so that only the copy is destroyed, and only after encoding, since rows points
    // into its pixels.
    SDL_Surface* src = surface;
    int color_type;
    if (surface->format == SDL_PIXELFORMAT_INDEX8) {
        color_type = PNG_COLOR_TYPE_PALETTE;
    } else if (surface->format == SDL_PIXELFORMAT_RGB24) {
        color_type = PNG_COLOR_TYPE_RGB;
    } else if (surface->format == SDL_PIXELFORMAT_RGBA32) {
        color_type = PNG_COLOR_TYPE_RGB_ALPHA;
    } else {
        src = SDL_ConvertSurface(surface, SDL_PIXELFORMAT_RGBA32);
        if (!src) return false;
        color_type = PNG_COLOR_TYPE_RGB_ALPHA;
    }
    // A height of zero or less gives an empty list, which encode_rows then refuses.
    std::vector<const uint8_t*> rows(static_cast<size_t>(src->h > 0 ? src->h : 0));
    for (int y = 0; y < src->h; ++y)
        rows[static_cast<size_t>(y)] = static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(y) * src->pitch;
    bool ok = encode_rows(src->w, src->h, color_type, rows.data(), SDL_GetSurfacePalette(src), out);
    if (src != surface) SDL_DestroySurface(src);
    return ok;
}

bool png_io_encode_rgba(const uint8_t* rgba, int w, int h, int pitch, bool keep_alpha,
                        std::vector<uint8_t>* out)
{
    // Each row must hold w whole pixels: a width of 10 needs a pitch of at least 40. Extra bytes
    // at the end of a row are skipped.
    if (!rgba || w <= 0 || h <= 0 || pitch < w * 4) return false;
    std::vector<const uint8_t*> rows(static_cast<size_t>(h));
    std::vector<uint8_t> rgb;
    if (keep_alpha) {
        for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = rgba + static_cast<size_t>(y) * pitch;
        return encode_rows(w, h, PNG_COLOR_TYPE_RGB_ALPHA, rows.data(), nullptr, out);
    }
    // Sized once before the loop, because rows keeps pointers into this buffer and a later
    // reallocation would leave them dangling.
    rgb.resize(static_cast<size_t>(w) * 3 * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* s = rgba + static_cast<size_t>(y) * pitch;
        uint8_t* d = rgb.data() + static_cast<size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            d[3 * x] = s[4 * x];
            d[3 * x + 1] = s[4 * x + 1];
            d[3 * x + 2] = s[4 * x + 2];
        }
        rows[static_cast<size_t>(y)] = d;
    }
    return encode_rows(w, h, PNG_COLOR_TYPE_RGB, rows.data(), nullptr, out);
}

bool png_io_save_surface(const char* path, SDL_Surface* surface)
{
    std::vector<uint8_t> bytes;
    // The && keeps a failed encode from reaching the disk, so a file already at path is left as it
    // was.
    return png_io_encode_surface(surface, &bytes) && atomic_file_save(path, bytes.data(), bytes.size());
}

bool png_io_save_rgba(const char* path, const uint8_t* rgba, int w, int h, int pitch, bool keep_alpha)
{
    std::vector<uint8_t> bytes;
    return png_io_encode_rgba(rgba, w, h, pitch, keep_alpha, &bytes) &&
           atomic_file_save(path, bytes.data(), bytes.size());
}
