// BMP files: reading (Windows and OS/2 headers, 1 to 32 bits, run-length
// and bit-field data) and writing (8-bit with palette, else 24-bit).
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "a4/a4_errno.h"
#include "a4/a4_image.h"
#include "a4/a4_packfile.h"
#include "a4/a4_pixel.h"

namespace {

struct bmp_info {
    int w = 0, h = 0;  // h as stored: negative means top-down rows
    int bits = 0;
    int compression = 0;
};

int rows_of(const bmp_info& in)
{
    return in.h < 0 ? -in.h : in.h;
}

// Row i of the file (0 = first stored) as a bitmap row.
int target_row(const bmp_info& in, int i)
{
    return in.h < 0 ? i : rows_of(in) - 1 - i;
}

void read_bytes(PACKFILE* f, std::vector<unsigned char>& row)
{
    int got = pack_fread(row.data(), static_cast<int>(row.size()), f);
    // Missing pixel bytes read as -1 truncated: the picture is kept.
    for (size_t i = got > 0 ? static_cast<size_t>(got) : 0; i < row.size(); ++i) row[i] = 0xFF;
}

// Rows stored past the end of the file all read as bytes of -1 and so all
// decode alike: the first such row is decoded, the others copy it. A tiny
// file that announces a large picture then costs a copy per row, not a
// decode per pixel.
struct eof_rows {
    explicit eof_rows(const BITMAP* b) : bytes(static_cast<size_t>(b->w) * a4_bytes_per_pixel(b->depth)) {}
    bool copy(PACKFILE* f, unsigned char* out) const
    {
        if (!done || !pack_feof(f)) return false;
        std::memcpy(out, done, bytes);
        return true;
    }
    void remember(const unsigned char* row) { done = row; }
    size_t bytes;
    const unsigned char* done = nullptr;
};

void read_colour_table(PACKFILE* f, RGB* pal, int bytes, bool quad)
{
    int n = 0;
    while (bytes >= 3 && n < 256) {
        int b = pack_getc(f) & 0xFF, g = pack_getc(f) & 0xFF, r = pack_getc(f) & 0xFF;
        bytes -= 3;
        if (quad && bytes > 0) {
            pack_getc(f);
            bytes--;
        }
        pal[n].r = static_cast<unsigned char>(r / 4);
        pal[n].g = static_cast<unsigned char>(g / 4);
        pal[n].b = static_cast<unsigned char>(b / 4);
        pal[n].filler = 0;
        ++n;
    }
    if (bytes > 0) pack_fseek(f, bytes);
}

// Bytes of one stored row of uncompressed data, padding included; 0 for
// bit counts whose rows are not read.
size_t plain_row_bytes(int bits, int w)
{
    switch (bits) {
    case 1: return static_cast<size_t>((w + 31) / 32) * 4;
    case 4: return static_cast<size_t>((w + 7) / 8) * 4;
    case 8: return (static_cast<size_t>(w) + 3) & ~size_t(3);
    case 16: return (static_cast<size_t>(w) * 2 + 3) & ~size_t(3);
    case 24: return (static_cast<size_t>(w) * 3 + 3) & ~size_t(3);
    case 32: return static_cast<size_t>(w) * 4;
    default: return 0;
    }
}

void read_plain(PACKFILE* f, const bmp_info& in, BITMAP* b)
{
    int w = in.w;
    size_t row_bytes = plain_row_bytes(in.bits, w);
    if (row_bytes == 0) return;  // other bit counts leave the picture cleared
    std::vector<unsigned char> row(row_bytes);
    eof_rows tail(b);
    for (int i = 0; i < rows_of(in); ++i) {
        unsigned char* out = b->line[target_row(in, i)];
        if (tail.copy(f, out)) continue;
        bool past_end = pack_feof(f);
        read_bytes(f, row);
        for (int x = 0; x < w; ++x) {
            switch (in.bits) {
            case 1: out[x] = static_cast<unsigned char>((row[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: out[x] = static_cast<unsigned char>(x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4); break;
            case 8: out[x] = row[x]; break;
            case 16: {
                int c = row[2 * x] | (row[2 * x + 1] << 8);
                a4_wr<16>(out, x, static_cast<uint32_t>(makecol16(_rgb_scale_5[(c >> 10) & 31],
                                                                  _rgb_scale_5[(c >> 5) & 31], _rgb_scale_5[c & 31])));
                break;
            }
            case 24: {
                const unsigned char* p = &row[3 * static_cast<size_t>(x)];
                a4_wr<24>(out, x, static_cast<uint32_t>(makecol24(p[2], p[1], p[0])));
                break;
            }
            default: {
                const unsigned char* p = &row[4 * static_cast<size_t>(x)];
                a4_wr<32>(out, x, static_cast<uint32_t>(makecol32(p[2], p[1], p[0])));
                break;
            }
            }
        }
        if (past_end) tail.remember(out);
    }
}

// Returns how many rows the data never reached when they ran out before
// the end-of-picture marker (rows skipped on purpose count as reached).
int read_rle(PACKFILE* f, const bmp_info& in, BITMAP* b, bool four_bit)
{
    const int w = in.w, h = rows_of(in);
    int row = h - 1, x = 0;
    bool ran_out = false;
    auto put = [&](int v) {
        if (x >= 0 && x < w && row >= 0 && row < h) {
            int y = in.h < 0 ? h - 1 - row : row;
            b->line[y][x] = static_cast<unsigned char>(v);
        }
        ++x;
    };
    while (row >= 0) {
        int count = pack_getc(f);
        int value = pack_getc(f);
        // The end of the data ends the picture, whatever was announced.
        if (count < 0 || value < 0) {
            ran_out = true;
            break;
        }
        if (count > 0) {
            for (int k = 0; k < count; ++k) put(four_bit ? (k % 2 ? value & 15 : value >> 4) : value);
            if (x > w + 1) {
                --row;
                x = 0;
            }
            continue;
        }
        if (value == 0) {
            --row;
            x = 0;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            int dx = pack_getc(f), dy = pack_getc(f);
            if (dx < 0 || dy < 0) {
                ran_out = true;
                break;
            }
            x += dx;
            row -= dy;
            // Far past the width nothing is written; keep x from overflowing.
            if (x > (1 << 30)) x = 1 << 30;
        } else if (!four_bit) {
            for (int k = 0; k < value; ++k) put(pack_getc(f) & 0xFF);
            if (value & 1) pack_getc(f);
        } else {
            int words = (value + 3) / 4;
            int k = 0;
            for (int i = 0; i < words * 2; ++i) {
                int byte = pack_getc(f) & 0xFF;
                if (k++ < value) put(byte >> 4);
                if (k++ < value) put(byte & 15);
            }
        }
    }
    return ran_out && row > 0 ? row : 0;
}

// Bytes between the headers and the pixels, as an int whatever the stored
// offset (a negative count reads nothing).
int table_bytes(int32_t offset, int headers)
{
    int64_t n = static_cast<int64_t>(offset) - headers;
    return n < 0 ? 0 : n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

bool dims_ok(int w, int h)
{
    if (w <= 0 || h == 0 || h == INT_MIN) return false;
    int ah = h < 0 ? -h : h;
    return w <= A4_IMAGE_MAX_SIDE && ah <= A4_IMAGE_MAX_SIDE &&
           static_cast<long long>(w) * ah <= A4_IMAGE_MAX_PIXELS;
}

BITMAP* finish(BITMAP* b, int depth, bool truecolor, RGB* caller_pal, RGB* pal)
{
    int want = _color_load_depth(depth, 0);
    if (want != 0 && want != depth) b = _fixup_loaded_bitmap(b, (truecolor && !caller_pal) ? nullptr : pal, want);
    if (b && truecolor && caller_pal && b->depth != 8) generate_332_palette(caller_pal);
    return b;
}

}  // namespace

BITMAP* a4_load_bmp_pf(PACKFILE* f, RGB* caller_pal)
{
    PALETTE own{};
    RGB* pal = caller_pal ? caller_pal : own;
    if (!f || pack_igetw(f) != 0x4D42) return nullptr;
    pack_igetl(f);
    pack_igetw(f);
    pack_igetw(f);
    int32_t offset = pack_igetl(f);
    int32_t header = pack_igetl(f);
    bmp_info in;
    if (header == 40) {
        in.w = pack_igetl(f);
        in.h = pack_igetl(f);
        pack_igetw(f);
        in.bits = pack_igetw(f);
        in.compression = pack_igetl(f);
        for (int i = 0; i < 5; ++i) pack_igetl(f);
        if (in.compression == 3) {
            // Bit fields: the masks tell the layout of 16- and 32-bit pixels.
            uint32_t rm = static_cast<uint32_t>(pack_igetl(f));
            pack_igetl(f);
            uint32_t bm = static_cast<uint32_t>(pack_igetl(f));
            int depth;
            if (rm == 0x7C00 && bm == 31)
                depth = 15;
            else if (rm == 0xF800 && bm == 31)
                depth = 16;
            else if (bm == 255 && rm == 0xFF0000)
                depth = 32;
            else
                return nullptr;
            if (!dims_ok(in.w, in.h)) return nullptr;
            // Pixels start at the stored offset, after any gap.
            if (offset > 66) pack_fseek(f, offset - 66);
            int bpp = depth == 32 ? 4 : 2;
            size_t row_bytes = (static_cast<size_t>(in.w) * bpp + 3) & ~size_t(3);
            if (a4_image_data_missing(f, static_cast<long long>(row_bytes) * rows_of(in))) return nullptr;
            // New pixel memory is zero-filled: the picture starts cleared.
            BITMAP* b = create_bitmap_ex(depth, in.w, rows_of(in));
            if (!b) return nullptr;
            uint32_t keep = depth == 15 ? 0x7FFF : depth == 16 ? 0xFFFF : 0xFFFFFF;
            std::vector<unsigned char> row(row_bytes);
            eof_rows tail(b);
            for (int i = 0; i < rows_of(in); ++i) {
                unsigned char* out = b->line[target_row(in, i)];
                if (tail.copy(f, out)) continue;
                bool past_end = pack_feof(f);
                read_bytes(f, row);
                for (int x = 0; x < in.w; ++x) {
                    const unsigned char* p = &row[static_cast<size_t>(x) * bpp];
                    uint32_t v = p[0] | (p[1] << 8);
                    if (bpp == 4) v |= (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
                    v &= keep;
                    if (depth == 32)
                        a4_wr<32>(out, x, v);
                    else
                        a4_wr<16>(out, x, v);
                }
                if (past_end) tail.remember(out);
            }
            a4_touch(b);
            return finish(b, depth, true, caller_pal, pal);
        }
        read_colour_table(f, pal, table_bytes(offset, 54), true);
    } else if (header == 12) {
        in.w = pack_igetw(f);
        in.h = pack_igetw(f);
        pack_igetw(f);
        in.bits = pack_igetw(f);
        in.compression = 0;
        read_colour_table(f, pal, table_bytes(offset, 26), false);
    } else {
        return nullptr;
    }

    bool truecolor = in.bits == 16 || in.bits == 24 || in.bits == 32;
    int depth = truecolor ? in.bits : 8;
    if (in.compression > 2 || in.compression < 0 || !dims_ok(in.w, in.h)) return nullptr;
    if (in.compression == 0 &&
        a4_image_data_missing(f, static_cast<long long>(plain_row_bytes(in.bits, in.w)) * rows_of(in)))
        return nullptr;
    // New pixel memory is zero-filled: the picture starts cleared, and the
    // rows that run-length data never reach cost nothing until converted.
    BITMAP* b = create_bitmap_ex(depth, in.w, rows_of(in));
    if (!b) {
        *allegro_errno = ENOMEM;
        return nullptr;
    }
    if (in.compression == 0) {
        read_plain(f, in, b);
    } else {
        // Run-length data that stop short are a cut file too: refused when
        // most of the picture would be made up, before it is converted.
        long long unreached = read_rle(f, in, b, in.compression == 2);
        if (a4_image_mostly_missing((rows_of(in) - unreached) * in.w, unreached * in.w)) {
            destroy_bitmap(b);
            return nullptr;
        }
    }
    a4_touch(b);
    return finish(b, depth, truecolor, caller_pal, pal);
}

BITMAP* load_bmp(const char* filename, RGB* pal)
{
    PACKFILE* f = pack_fopen(filename, "r");
    if (!f) return nullptr;
    BITMAP* b = a4_load_bmp_pf(f, pal);
    pack_fclose(f);
    return b;
}

int save_bmp(const char* filename, BITMAP* bmp, const RGB* pal)
{
    if (!filename || !bmp) return -1;
    PALETTE current;
    if (!pal) {
        get_palette(current);
        pal = current;
    }
    PACKFILE* f = pack_fopen(filename, "w");
    if (!f) return -1;
    const bool eight = bmp->depth == 8;
    const int w = bmp->w, h = bmp->h;
    const int pad = eight ? ((-w) & 3) : (w & 3);
    const int32_t row = (eight ? w : w * 3) + pad;
    const int32_t offset = eight ? 1078 : 54;
    const int32_t image = h * row;
    *allegro_errno = 0;

    pack_iputw(0x4D42, f);
    pack_iputl(offset + image, f);
    pack_iputw(0, f);
    pack_iputw(0, f);
    pack_iputl(offset, f);
    pack_iputl(40, f);
    pack_iputl(w, f);
    pack_iputl(h, f);
    pack_iputw(1, f);
    pack_iputw(eight ? 8 : 24, f);
    pack_iputl(0, f);
    pack_iputl(image, f);
    pack_iputl(2834, f);
    pack_iputl(2834, f);
    pack_iputl(eight ? 256 : 0, f);
    pack_iputl(eight ? 256 : 0, f);
    if (eight) {
        for (int i = 0; i < 256; ++i) {
            pack_putc(_rgb_scale_6[pal[i].b & 63], f);
            pack_putc(_rgb_scale_6[pal[i].g & 63], f);
            pack_putc(_rgb_scale_6[pal[i].r & 63], f);
            pack_putc(0, f);
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            int c = getpixel(bmp, x, y);
            if (eight) {
                pack_putc(c, f);
            } else {
                pack_putc(getb_depth(bmp->depth, c), f);
                pack_putc(getg_depth(bmp->depth, c), f);
                pack_putc(getr_depth(bmp->depth, c), f);
            }
        }
        for (int i = 0; i < pad; ++i) pack_putc(0, f);
    }
    bool failed = *allegro_errno != 0;
    // The last bytes reach the disk only at the close: its failure counts.
    if (pack_fclose(f) != 0) failed = true;
    return failed ? -1 : 0;
}
