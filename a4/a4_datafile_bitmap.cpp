// Bitmap objects of datafiles: bitmap bodies at every stored depth.
#include <cerrno>
#include <cstdint>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_convert_blit.h"
#include "a4/a4_datafile.h"
#include "a4/a4_errno.h"
#include "a4/a4_packfile.h"
#include "a4/a4_pixel.h"

namespace {

// Pictures of a packed whole file cannot be checked against the bytes
// left; they are held to this many pixels instead.
constexpr int64_t MAX_UNCHECKED_PIXELS = 64ll << 20;

BITMAP* fail(BITMAP* b)
{
    if (b) destroy_bitmap(b);
    *allegro_errno = ENOMEM;
    return nullptr;
}

void read_row(PACKFILE* f, std::vector<unsigned char>& row)
{
    int got = pack_fread(row.data(), static_cast<int>(row.size()), f);
    // Missing bytes read as -1 truncated to a byte, as single reads would.
    for (size_t i = got > 0 ? static_cast<size_t>(got) : 0; i < row.size(); ++i) row[i] = 0xFF;
}

void read_planar(PACKFILE* f, BITMAP* b)
{
    int64_t groups = static_cast<int64_t>(b->w) * b->h / 16;
    int64_t pixel = 0;
    for (int64_t g = 0; g < groups; ++g) {
        int plane[4];
        for (int& p : plane) p = pack_mgetw(f) & 0xFFFF;
        for (int k = 0; k < 16; ++k, ++pixel) {
            int bit = 15 - k;
            int v = ((plane[0] >> bit) & 1) | (((plane[1] >> bit) & 1) << 1) | (((plane[2] >> bit) & 1) << 2) |
                    (((plane[3] >> bit) & 1) << 3);
            b->line[pixel / b->w][pixel % b->w] = static_cast<unsigned char>(v);
        }
    }
}

}  // namespace

BITMAP* a4_read_bitmap_body(PACKFILE* f, int bits, bool allow_conversion)
{
    bool alpha = bits < 0;
    if (alpha) bits = -bits;
    if (bits != 4 && bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return fail(nullptr);
    int w = pack_mgetw(f);
    int h = pack_mgetw(f);
    if (w < 0 || h < 0) return fail(nullptr);

    int in_bpp = bits == 8 ? 1 : bits <= 16 ? 2 : (alpha ? 4 : 3);
    int64_t pixels = static_cast<int64_t>(w) * h;
    int64_t needed = bits == 4 ? pixels / 16 * 8 : pixels * in_bpp;
    int64_t left = a4_pack_remaining(f);
    if ((left >= 0 && needed > left) || (left < 0 && pixels > MAX_UNCHECKED_PIXELS)) return fail(nullptr);

    int read_depth = bits < 8 ? 8 : bits;
    // The load depth takes the alpha flag as stored. Only 32-bit pictures
    // carry alpha; the flag at another depth has no conversion (depth 0)
    // unless the picture is already at the screen depth, and such an object
    // fails, as the packer never writes one.
    int target = allow_conversion ? _color_load_depth(read_depth, alpha) : read_depth;
    if (target == 0) return fail(nullptr);

    BITMAP* b = create_bitmap_ex(read_depth, w, h);
    if (!b) return fail(nullptr);

    if (bits == 4) {
        read_planar(f, b);
    } else {
        std::vector<unsigned char> row(static_cast<size_t>(w) * static_cast<size_t>(in_bpp));
        for (int y = 0; y < h; ++y) {
            read_row(f, row);
            const unsigned char* p = row.data();
            unsigned char* out = b->line[y];
            for (int x = 0; x < w; ++x) {
                switch (bits) {
                case 8:
                    out[x] = p[x];
                    break;
                case 15:
                case 16: {
                    int c = p[2 * x] | (p[2 * x + 1] << 8);  // 5-6-5 for both depths
                    int r = _rgb_scale_5[(c >> 11) & 31], g = _rgb_scale_6[(c >> 5) & 63], bl = _rgb_scale_5[c & 31];
                    uint32_t v = static_cast<uint32_t>(bits == 15 ? makecol15(r, g, bl) : makecol16(r, g, bl));
                    a4_wr<16>(out, x, v);
                    break;
                }
                case 24: {
                    const unsigned char* q = p + static_cast<size_t>(x) * in_bpp;
                    a4_wr<24>(out, x, static_cast<uint32_t>(makecol24(q[0], q[1], q[2])));
                    break;
                }
                default: {
                    const unsigned char* q = p + static_cast<size_t>(x) * in_bpp;
                    a4_wr<32>(out, x, static_cast<uint32_t>(makeacol32(q[0], q[1], q[2], alpha ? q[3] : 0)));
                    break;
                }
                }
            }
        }
    }
    a4_touch(b);

    if (target != read_depth) {
        BITMAP* conv = create_bitmap_ex(target, w, h);
        if (!conv) return fail(b);
        a4_convert_blit(b, conv, a4_color_conversion);
        destroy_bitmap(b);
        b = conv;
    }
    return b;
}

BITMAP* load_bitmap_object(PACKFILE* f)
{
    int bits = static_cast<int16_t>(pack_mgetw(f));
    return a4_read_bitmap_body(f, bits, true);
}

BITMAP* a4_read_bitmap_object(PACKFILE* f)
{
    return load_bitmap_object(f);
}
