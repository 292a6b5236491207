/*
 * Checks that pixels turned into PNG bytes and back keep their values, pixel layout and palette,
 * and that damaged input yields no surface. The tests encode into a byte vector, read the colour
 * type out of its header and decode the bytes again, or load a fixture or a file just saved.
 * Surfaces from png_io_decode are raw pointers that the test has to destroy, while those from
 * load_png_surface are held by a surface_ptr. Images of several rows are reached through the
 * pitch, since a surface may pad its rows. No state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/png_io.h"
#include "tests/support/png_surface.h"
#include "tests/support/scratch.h"

namespace {

// Bytes 25 (colour type) of an encoded file: 2 RGB, 3 palette, 6 RGBA.
int color_type(const std::vector<uint8_t>& png)
{
    // The offset is the 8-byte signature, 8 bytes of chunk length and name, 4 each for width and
    // height, and 1 for the bit depth: 25. Shorter data gives -1, which matches no colour type.
    return png.size() > 25 ? png[25] : -1;
}

}  // namespace

TEST(PngIo, RgbaBufferRoundTripsWithAndWithoutAlpha)
{
    const int w = 3, h = 2;
    std::vector<uint8_t> px(w * h * 4);
    // 37 is odd, so the 24 values stay distinct even after wrapping at 256. Swapped channels,
    // pixels or rows would therefore show up.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 37 + 1);

    std::vector<uint8_t> png;
    ASSERT_TRUE(png_io_encode_rgba(px.data(), w, h, w * 4, true, &png));
    EXPECT_EQ(0, std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(color_type(png), 6);
    SDL_Surface* s = png_io_decode(png.data(), png.size());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format, SDL_PIXELFORMAT_RGBA32);
    // Compares 12 bytes per row, the pixels alone. Whatever lies between them and the pitch is
    // padding with no defined content.
    for (int y = 0; y < h; ++y)
        EXPECT_EQ(0, std::memcmp(static_cast<uint8_t*>(s->pixels) + y * s->pitch, px.data() + y * w * 4, w * 4));
    SDL_DestroySurface(s);

    // The source still has four bytes per pixel; without alpha the fourth is skipped. The vector
    // is reused, so the encoder has to replace its old content for offset 25 to be right.
    ASSERT_TRUE(png_io_encode_rgba(px.data(), w, h, w * 4, false, &png));
    EXPECT_EQ(color_type(png), 2);
    s = png_io_decode(png.data(), png.size());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format, SDL_PIXELFORMAT_RGB24);
    const uint8_t* row1 = static_cast<uint8_t*>(s->pixels) + s->pitch;
    // Red of the second pixel in the second row. The source pixel is number w + 1 = 4 at byte 16,
    // while in the three-byte layout it starts at byte 3 of the row.
    EXPECT_EQ(row1[3], px[(w + 1) * 4]);
    EXPECT_EQ(row1[5], px[(w + 1) * 4 + 2]);
    SDL_DestroySurface(s);
}

TEST(PngIo, PaletteImagesKeepIndexesAndTransparency)
{
    SDL_Surface* s = SDL_CreateSurface(4, 2, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(s, nullptr);
    SDL_Palette* pal = SDL_CreateSurfacePalette(s);
    // One entry is half transparent between two solid ones, so the test can tell whether alpha is
    // kept for each entry.
    SDL_Color colors[3] = {{10, 20, 30, 255}, {200, 100, 0, 128}, {1, 2, 3, 255}};
    SDL_SetPaletteColors(pal, colors, 0, 3);
    uint8_t idx[8] = {0, 1, 2, 1, 2, 2, 0, 1};
    // idx is packed at four bytes a row, but the surface may not be, so each row is copied to its
    // own pitch offset.
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, idx + y * 4, 4);

    std::vector<uint8_t> png;
    ASSERT_TRUE(png_io_encode_surface(s, &png));
    EXPECT_EQ(color_type(png), 3);
    SDL_DestroySurface(s);

    SDL_Surface* d = png_io_decode(png.data(), png.size());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->format, SDL_PIXELFORMAT_INDEX8);
    SDL_Palette* dp = SDL_GetSurfacePalette(d);
    ASSERT_NE(dp, nullptr);
    // A lower bound, because the number of entries may grow on the way through. Entries 0 and 1
    // are the ones read below.
    EXPECT_GE(dp->ncolors, 2);
    EXPECT_EQ(dp->colors[1].a, 128);
    EXPECT_EQ(dp->colors[0].a, 255);
    EXPECT_EQ(dp->colors[0].g, 20);
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(0, std::memcmp(static_cast<uint8_t*>(d->pixels) + y * d->pitch, idx + y * 4, 4));
    SDL_DestroySurface(d);
}

// Files with 16 bits per sample (the fixtures were written by another
// encoder; every sample's two bytes are equal, so cutting and scaling to
// 8 bits agree) decode to the same 8-bit layouts as 8-bit files.
TEST(PngIo, SixteenBitFilesDecodeToEightBits)
{
    const std::string dir = SKYHOP_SOURCE_DIR "/tests/fixtures/images/";
    surface_ptr rgb = load_png_surface(dir + "rgb16.png");
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->format, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(rgb->w, 3);
    ASSERT_EQ(rgb->h, 2);
    const uint8_t want_rgb[2][9] = {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {10, 20, 30, 200, 100, 50, 255, 255, 255}};
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(0, std::memcmp(static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch, want_rgb[y], 9)) << y;

    surface_ptr grey = load_png_surface(dir + "grey_alpha16.png");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->format, SDL_PIXELFORMAT_RGBA32);
    // Grey comes back as equal red, green and blue with its own alpha: the second pixel, grey 200
    // with alpha 128, becomes 200, 200, 200, 128.
    const uint8_t want_grey[8] = {64, 64, 64, 255, 200, 200, 200, 128};
    EXPECT_EQ(0, std::memcmp(grey->pixels, want_grey, 8));
}

TEST(PngIo, RejectsDamagedAndTinyInput)
{
    std::vector<uint8_t> px(16 * 16 * 4, 0x55), png;
    ASSERT_TRUE(png_io_encode_rgba(px.data(), 16, 16, 64, true, &png));
    EXPECT_EQ(png_io_decode(png.data(), 7), nullptr);
    // The cuts fall after the signature, inside the header chunk, right after it (8 + 25 = 33), in
    // the middle, and 13 bytes before the end. The last removes the 12-byte end chunk and one byte
    // of the checksum before it.
    for (size_t cut : {size_t(8), size_t(20), size_t(33), png.size() / 2, png.size() - 13}) {
        EXPECT_EQ(png_io_decode(png.data(), cut), nullptr) << cut;
    }
    std::vector<uint8_t> bad = png;
    // Flipping all eight bits guarantees that the byte changes, whatever it was.
    bad[bad.size() / 2] ^= 0xFF;  // breaks the data checksum
    SDL_Surface* s = png_io_decode(bad.data(), bad.size());
    EXPECT_EQ(s, nullptr);
    if (s) SDL_DestroySurface(s);
    EXPECT_FALSE(png_io_encode_rgba(px.data(), 0, 16, 64, true, &png));
}

TEST(PngIo, SaveWritesTheFile)
{
    std::string path = scratch_path("png_io_save.png");
    // The alpha of 0 is dropped by saving without alpha, and the colour must survive it: blue is
    // still 3 after loading.
    uint8_t px[4] = {1, 2, 3, 0};
    ASSERT_TRUE(png_io_save_rgba(path.c_str(), px, 1, 1, 4, false));
    surface_ptr s = load_png_surface(path);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(s->pixels)[2], 3);
    // A missing folder makes the save fail; it is not created.
    EXPECT_FALSE(png_io_save_rgba("/nonexistent-folder/x.png", px, 1, 1, 4, false));
}
