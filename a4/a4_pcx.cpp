// PCX files: 8 bits per pixel with one plane (palette) or three (colour).
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "a4/a4_errno.h"
#include "a4/a4_image.h"
#include "a4/a4_packfile.h"
#include "a4/a4_pixel.h"

namespace {

void put_run(PACKFILE* f, int value, int len)
{
    if (len == 1 && value < 0xC0) {
        pack_putc(value, f);
    } else {
        pack_putc(0xC0 | len, f);
        pack_putc(value, f);
    }
}

// The fewest bytes that can encode a line of n bytes: runs of 63 cost two
// bytes, a last single byte one.
long long min_encoded_line(long long n)
{
    const long long rest = n % 63;
    return 2 * (n / 63) + (rest == 0 ? 0 : rest == 1 ? 1 : 2);
}

}  // namespace

BITMAP* a4_load_pcx_pf(PACKFILE* f, RGB* caller_pal)
{
    PALETTE own{};
    RGB* pal = caller_pal ? caller_pal : own;
    if (!f) return nullptr;
    pack_getc(f);
    pack_getc(f);
    pack_getc(f);
    if (pack_getc(f) != 8) return nullptr;
    int xmin = pack_igetw(f), ymin = pack_igetw(f), xmax = pack_igetw(f), ymax = pack_igetw(f);
    pack_fseek(f, 4);
    for (int i = 0; i < 16; ++i) {
        pal[i].r = static_cast<unsigned char>((pack_getc(f) & 0xFF) / 4);
        pal[i].g = static_cast<unsigned char>((pack_getc(f) & 0xFF) / 4);
        pal[i].b = static_cast<unsigned char>((pack_getc(f) & 0xFF) / 4);
    }
    pack_getc(f);
    int planes = pack_getc(f);
    if (planes != 1 && planes != 3) return nullptr;
    int bpl = pack_igetw(f);
    pack_fseek(f, 60);

    int width = xmax - xmin + 1, height = ymax - ymin + 1;
    if (xmin < 0 || ymin < 0 || width <= 0 || height <= 0 || bpl < 0 || width > A4_IMAGE_MAX_SIDE ||
        height > A4_IMAGE_MAX_SIDE || static_cast<long long>(width) * height > A4_IMAGE_MAX_PIXELS)
        return nullptr;
    // The data the picture takes: every row of every plane at least as wide
    // as the picture (columns past the stored bytes per line would be made
    // up just like missing bytes).
    const long long stored_line = static_cast<long long>(bpl > width ? bpl : width) * planes;
    if (a4_image_data_missing(f, min_encoded_line(stored_line) * height)) return nullptr;
    int bits = 8 * planes;
    BITMAP* b = create_bitmap_ex(bits, width, height);
    if (!b) {
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    *allegro_errno = 0;
    const int line = bpl * planes;
    const int cols = bpl < width ? bpl : width;
    for (int y = 0; y < height; ++y) {
        unsigned char* out = b->line[y];
        if (pack_feof(f)) {
            // Past the end every byte reads as -1: a run of 63 bytes of 0xFF.
            // Written directly, so a tiny file announcing a large picture
            // costs a fill per row rather than a read per byte.
            if (planes == 1)
                std::memset(out, 0xFF, static_cast<size_t>(cols));
            else
                std::memset(out, 0xFF, static_cast<size_t>(cols) * 3);
            continue;
        }
        int x = 0;
        while (x < line) {
            int v = pack_getc(f);
            int count = 1;
            if ((v & 0xC0) == 0xC0) {
                count = v & 0x3F;
                v = pack_getc(f);
            }
            // A run never spills past the line: bytes beyond it are dropped.
            for (int k = 0; k < count && x < line; ++k, ++x) {
                if (planes == 1) {
                    if (x < width) out[x] = static_cast<unsigned char>(v);
                } else {
                    int plane = x / bpl, col = x % bpl;
                    // 24-bit pixels are stored blue, green, red.
                    if (col < width) out[col * 3 + (2 - plane)] = static_cast<unsigned char>(v);
                }
            }
        }
    }
    if (planes == 1) {
        int v;
        while ((v = pack_getc(f)) != 12 && v >= 0) {
        }
        if (v == 12) {
            for (int i = 0; i < 256; ++i) {
                pal[i].r = static_cast<unsigned char>((pack_getc(f) & 0xFF) / 4);
                pal[i].g = static_cast<unsigned char>((pack_getc(f) & 0xFF) / 4);
                pal[i].b = static_cast<unsigned char>((pack_getc(f) & 0xFF) / 4);
            }
        }
    }
    a4_touch(b);
    if (*allegro_errno) {
        destroy_bitmap(b);
        return nullptr;
    }
    int want = _color_load_depth(bits, 0);
    if (want != 0 && want != bits) b = _fixup_loaded_bitmap(b, (planes == 3 && !caller_pal) ? nullptr : pal, want);
    if (b && planes == 3 && caller_pal && b->depth != 8) generate_332_palette(caller_pal);
    return b;
}

BITMAP* load_pcx(const char* filename, RGB* pal)
{
    PACKFILE* f = pack_fopen(filename, "r");
    if (!f) return nullptr;
    BITMAP* b = a4_load_pcx_pf(f, pal);
    pack_fclose(f);
    return b;
}

int save_pcx(const char* filename, BITMAP* bmp, const RGB* pal)
{
    if (!filename || !bmp) return -1;
    // The header holds sizes in 16 bits; a larger picture cannot be stored.
    if (bmp->w > 65535 || bmp->h > 65535) return -1;
    PALETTE current;
    if (!pal) {
        get_palette(current);
        pal = current;
    }
    PACKFILE* f = pack_fopen(filename, "w");
    if (!f) return -1;
    const int w = bmp->w, h = bmp->h, depth = bmp->depth;
    const int planes = depth == 8 ? 1 : 3;
    *allegro_errno = 0;
    pack_putc(10, f);
    pack_putc(5, f);
    pack_putc(1, f);
    pack_putc(8, f);
    pack_iputw(0, f);
    pack_iputw(0, f);
    pack_iputw(w - 1, f);
    pack_iputw(h - 1, f);
    pack_iputw(320, f);
    pack_iputw(200, f);
    for (int i = 0; i < 16; ++i) {
        pack_putc(_rgb_scale_6[pal[i].r & 63], f);
        pack_putc(_rgb_scale_6[pal[i].g & 63], f);
        pack_putc(_rgb_scale_6[pal[i].b & 63], f);
    }
    pack_putc(0, f);
    pack_putc(planes, f);
    pack_iputw(w, f);
    pack_iputw(1, f);
    pack_iputw(w, f);
    pack_iputw(h, f);
    for (int i = 0; i < 54; ++i) pack_putc(0, f);

    std::vector<int> seq(static_cast<size_t>(w) * planes);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int c = getpixel(bmp, x, y);
            if (planes == 1) {
                seq[static_cast<size_t>(x)] = c & 0xFF;
            } else {
                seq[static_cast<size_t>(x)] = getr_depth(depth, c);
                seq[static_cast<size_t>(w + x)] = getg_depth(depth, c);
                seq[static_cast<size_t>(2 * w + x)] = getb_depth(depth, c);
            }
        }
        size_t i = 0;
        while (i < seq.size()) {
            int v = seq[i];
            int len = 1;
            while (i + static_cast<size_t>(len) < seq.size() && seq[i + static_cast<size_t>(len)] == v && len < 63) ++len;
            put_run(f, v, len);
            i += static_cast<size_t>(len);
        }
    }
    if (depth == 8) {
        pack_putc(12, f);
        for (int i = 0; i < 256; ++i) {
            pack_putc(_rgb_scale_6[pal[i].r & 63], f);
            pack_putc(_rgb_scale_6[pal[i].g & 63], f);
            pack_putc(_rgb_scale_6[pal[i].b & 63], f);
        }
    }
    bool failed = *allegro_errno != 0;
    if (pack_fclose(f) != 0) failed = true;
    return failed ? -1 : 0;
}
