// Loading image files: true-colour pictures reduced to an 8-bit screen
// (a best-fit colour per pixel), a tiny hostile file, and the largest
// picture a tiny run-length file may announce.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_image.h"
#include "a4/a4_packfile.h"

namespace {

using bytes = std::vector<uint8_t>;

void le16(bytes& b, int v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void le32(bytes& b, int64_t v)
{
    le16(b, static_cast<int>(v & 0xFFFF));
    le16(b, static_cast<int>((v >> 16) & 0xFFFF));
}

// Windows BMP header with `extra` bytes (colour table or masks) before the
// pixels.
bytes bmp_header(int w, int h, int bits, int compression, int extra)
{
    bytes b;
    le16(b, 0x4D42);
    le32(b, 0);
    le32(b, 0);
    le32(b, 54 + extra);
    for (int64_t v : {int64_t(40), int64_t(w), int64_t(h)}) le32(b, v);
    le16(b, 1);
    le16(b, bits);
    for (int64_t v : {int64_t(compression), int64_t(0), int64_t(0), int64_t(0), int64_t(0), int64_t(0)}) le32(b, v);
    return b;
}

// A 640 x 480 picture of smooth gradients with some noise: tens of
// thousands of distinct colours, as in a photograph or a rendered backdrop.
uint32_t picture_pixel(int x, int y)
{
    uint32_t noise = (static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u) >> 28;
    int r = (x * 255 / 639 + static_cast<int>(noise)) & 255;
    int g = (y * 255 / 479) & 255;
    int b = ((x + y) * 255 / 1118 + static_cast<int>(noise) * 2) & 255;
    return static_cast<uint32_t>((r << 16) | (g << 8) | b);
}

bytes picture_bmp24()
{
    bytes b = bmp_header(640, 480, 24, 0, 0);
    for (int y = 479; y >= 0; --y)
        for (int x = 0; x < 640; ++x) {
            uint32_t c = picture_pixel(x, y);
            b.push_back(static_cast<uint8_t>(c));
            b.push_back(static_cast<uint8_t>(c >> 8));
            b.push_back(static_cast<uint8_t>(c >> 16));
        }
    return b;
}

bytes picture_pcx24()
{
    bytes b = {10, 5, 1, 8};
    for (int v : {0, 0, 639, 479, 320, 200}) le16(b, v);
    b.insert(b.end(), 49, 0);
    b.push_back(3);
    le16(b, 640);
    b.insert(b.end(), 60, 0);
    for (int y = 0; y < 480; ++y)
        for (int shift : {16, 8, 0})
            for (int x = 0; x < 640; ++x) {
                b.push_back(0xC1);  // every byte as a run of one: values of 0xC0 and above need it
                b.push_back(static_cast<uint8_t>(picture_pixel(x, y) >> shift));
            }
    return b;
}

// The 71-byte fuzzing find without its leading byte: a 16-bit bit-field
// BMP announcing 258 x 14849 pixels, with four bytes of them.
bytes tiny_bitfield_bmp()
{
    bytes b = bmp_header(258, 14849, 16, 3, 12);
    for (int64_t m : {int64_t(0xF800), int64_t(0x07E0), int64_t(0x1F)}) le32(b, m);
    b.insert(b.end(), {0x00, 0xF8, 0xE0, 0x07});
    return b;
}

// 64 bytes announcing a 4096 x 4096 run-length picture: one run, then the
// end of the picture. The rest is legitimately blank.
bytes largest_rle_bmp()
{
    bytes b = bmp_header(4096, 4096, 8, 1, 4 * 2);
    b.insert(b.end(), {0, 0, 0, 0, 255, 255, 255, 0});  // colours 0 and 1
    b.insert(b.end(), {0x05, 0x01, 0x00, 0x01});
    return b;
}

using reader = BITMAP* (*)(PACKFILE*, RGB*);

void load_loop(benchmark::State& state, reader read, const bytes& file, int depth)
{
    set_color_depth(depth);
    set_color_conversion(0xFFFFFF);
    set_palette(a4_default_palette);
    for (auto _ : state) {
        PACKFILE* f = a4_pack_fopen_memory(file.data(), file.size());
        BITMAP* b = read(f, nullptr);
        pack_fclose(f);
        benchmark::DoNotOptimize(b);
        destroy_bitmap(b);
    }
}

void BM_Bmp24BitTo8Bit640x480(benchmark::State& state)
{
    load_loop(state, a4_load_bmp_pf, picture_bmp24(), 8);
}
BENCHMARK(BM_Bmp24BitTo8Bit640x480)->Unit(benchmark::kMillisecond);

void BM_Pcx24BitTo8Bit640x480(benchmark::State& state)
{
    load_loop(state, a4_load_pcx_pf, picture_pcx24(), 8);
}
BENCHMARK(BM_Pcx24BitTo8Bit640x480)->Unit(benchmark::kMillisecond);

void BM_TinyBitFieldBmpTo8Bit(benchmark::State& state)
{
    load_loop(state, a4_load_bmp_pf, tiny_bitfield_bmp(), 8);
}
BENCHMARK(BM_TinyBitFieldBmpTo8Bit)->Unit(benchmark::kMillisecond);

void BM_LargestRunLengthBmpTo32Bit(benchmark::State& state)
{
    load_loop(state, a4_load_bmp_pf, largest_rle_bmp(), 32);
}
BENCHMARK(BM_LargestRunLengthBmpTo32Bit)->Unit(benchmark::kMillisecond);

}  // namespace
