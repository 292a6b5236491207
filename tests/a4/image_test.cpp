/*
 * Checks the BMP and PCX readers and writers, including damaged, cut and oversized input. Small
 * files are built byte by byte with le_bytes and loaded from memory, while the writers save to
 * scratch files that are compared with known bytes or loaded again. DepthGuard sets the colour
 * depth a load works under, so it must be in place before the load. Each bitmap that a test
 * creates or loads is destroyed by that test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_image.h"
#include "a4/a4_packfile.h"
#include "tests/support/depth_guard.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace {

// Each method appends and returns the object itself, so a header reads as one chain in file order.
struct le_bytes {
    bytes_t b;
    le_bytes& u8(int v)
    {
        // The cast keeps the low 8 bits, which is what lets le16() pass the whole value first and
        // the shifted one second.
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    le_bytes& le16(int v) { return u8(v).u8(v >> 8); }
    // The 64-bit parameter takes both negative heights and unsigned values such as 0xAB123456. -2
    // becomes FE FF FF FF, as two's complement requires.
    le_bytes& le32(int64_t v) { return le16(static_cast<int>(v & 0xFFFF)).le16(static_cast<int>((v >> 16) & 0xFFFF)); }
    le_bytes& raw(const bytes_t& r)
    {
        b.insert(b.end(), r.begin(), r.end());
        return *this;
    }
};

// A Windows BMP header: 40-byte info header, then `table` palette bytes.
le_bytes bmp_header(int w, int h, int bits, int compression, int table_bytes)
{
    le_bytes f;
    // The first line makes the 14-byte file header, the second the 40-byte info header. Pixels
    // start at 54 plus the table size, and the caller must append exactly that many table bytes
    // before them. The size fields stay 0, so a loader that relied on them would fail these tests.
    f.le16(0x4D42).le32(0).le16(0).le16(0).le32(54 + table_bytes);
    f.le32(40).le32(w).le32(h).le16(1).le16(bits).le32(compression).le32(0).le32(0).le32(0).le32(0).le32(0);
    return f;
}

BITMAP* load_bmp_bytes(const bytes_t& b, RGB* pal = nullptr)
{
    // The memory file reads from b and is closed before b goes out of use. The caller owns the
    // bitmap, which is null when the picture is refused.
    PACKFILE* f = a4_pack_fopen_memory(b.data(), b.size());
    BITMAP* bmp = a4_load_bmp_pf(f, pal);
    pack_fclose(f);
    return bmp;
}

BITMAP* load_pcx_bytes(const bytes_t& b, RGB* pal = nullptr)
{
    PACKFILE* f = a4_pack_fopen_memory(b.data(), b.size());
    BITMAP* bmp = a4_load_pcx_pf(f, pal);
    pack_fclose(f);
    return bmp;
}

}  // namespace

TEST(Bmp, WrittenHeaders)
{
    DepthGuard g(8, 0);
    PALETTE pal{};
    BITMAP* b8 = create_bitmap_ex(8, 3, 1);
    std::string path = scratch_path("hdr8.bmp");
    ASSERT_EQ(save_bmp(path.c_str(), b8, pal), 0);
    bytes_t f = read_bytes(path);
    // Numbers are stored low byte first: 3A 04 is 1082, the file size, made of 54 header bytes,
    // 1024 palette bytes and one row of 3 pixels padded to 4. 36 04 is 1078, where the pixels
    // start.
    const bytes_t expect = {0x42, 0x4D, 0x3A, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x04, 0x00, 0x00,
                            0x28, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
                            0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x12, 0x0B, 0x00, 0x00,
                            0x12, 0x0B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
    ASSERT_EQ(f.size(), 1082u);
    EXPECT_EQ(bytes_t(f.begin(), f.begin() + 54), expect);
    destroy_bitmap(b8);

    BITMAP* b32 = create_bitmap_ex(32, 3, 1);
    path = scratch_path("hdr24.bmp");
    ASSERT_EQ(save_bmp(path.c_str(), b32, pal), 0);
    f = read_bytes(path);
    ASSERT_EQ(f.size(), 66u);
    // A 32-bit bitmap is written with 24 bits per pixel, without its top byte.
    EXPECT_EQ(f[28], 24);
    EXPECT_EQ(f[34], 12);  // image size: 9 bytes and 3 of padding
    destroy_bitmap(b32);

    // The new bitmap is assigned inside the call so that it can still be destroyed after the save
    // fails.
    EXPECT_EQ(save_bmp("/nonexistent-folder/x.bmp", b8 = create_bitmap_ex(8, 1, 1), pal), -1);
    destroy_bitmap(b8);
}

TEST(Bmp, RoundTripsAtEveryWidth)
{
    PALETTE pal{};
    // Palette components run from 0 to 63, not to 255.
    for (int i = 0; i < 256; ++i) pal[i] = {static_cast<unsigned char>(i % 64), static_cast<unsigned char>((i * 3) % 64),
                                            static_cast<unsigned char>((i * 7) % 64), 0};
    for (int depth : {8, 32}) {
        // Rows are padded to four bytes, and widths 1 to 4 cover all paddings: at 24 bits they
        // take 3, 6, 9 and 12 bytes and need 3, 2, 1 and 0 more.
        for (int w = 1; w <= 4; ++w) {
            DepthGuard g(depth, 0);
            BITMAP* b = create_bitmap_ex(depth, w, 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x) putpixel(b, x, y, depth == 8 ? x * 10 + y : makecol32(x * 40, y * 70, 200 - x));
            std::string path = scratch_path("rt.bmp");
            ASSERT_EQ(save_bitmap(path.c_str(), b, pal), 0);
            PALETTE back{};
            BITMAP* r = load_bitmap(path.c_str(), back);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->w, w);
            // With the guard at (32, 0) a 24-bit file stays at 24 bits; the conversion test below
            // uses (32, 0xFFFFFF) and gets 32.
            EXPECT_EQ(r->depth, depth == 8 ? 8 : 24);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < w; ++x) {
                    int want = getpixel(b, x, y);
                    int got = getpixel(r, x, y);
                    // At 8 bits the palette index must survive; otherwise only the colour can,
                    // since the top byte is not in the file.
                    int expect = depth == 8 ? want : (want & 0xFFFFFF);
                    EXPECT_EQ(got, expect) << w << " " << x << "," << y;
                }
            if (depth == 8) {
                EXPECT_EQ(back[13].g, pal[13].g);
            }
            destroy_bitmap(b);
            destroy_bitmap(r);
        }
    }
}

TEST(Bmp, TopDownRowsAndRunLengthData)
{
    DepthGuard g(8, 0);
    // Two 8-bit rows stored top-down (negative height).
    le_bytes td = bmp_header(2, -2, 8, 0, 8);
    // The eight zeros are two palette entries of four bytes. Then come two rows, each padded from
    // two bytes to four.
    td.raw({0, 0, 0, 0, 0, 0, 0, 0}).raw({1, 2, 0, 0, 3, 4, 0, 0});
    BITMAP* b = load_bmp_bytes(td.b);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(getpixel(b, 0, 0), 1);
    EXPECT_EQ(getpixel(b, 1, 1), 4);
    destroy_bitmap(b);

    // RLE8 4x2: bottom row 5 5 0 0, top row 7 0 0 0.
    le_bytes rle = bmp_header(4, 2, 8, 1, 0);
    // In pairs: two pixels of 5, end of line, one pixel of 7, end of picture. Rows are stored from
    // the bottom, so the 5s land at y = 1, and pixels that no run reaches stay 0.
    rle.raw({0x02, 0x05, 0x00, 0x00, 0x01, 0x07, 0x00, 0x01});
    b = load_bmp_bytes(rle.b);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(getpixel(b, 0, 1), 5);
    EXPECT_EQ(getpixel(b, 1, 1), 5);
    EXPECT_EQ(getpixel(b, 2, 1), 0);
    EXPECT_EQ(getpixel(b, 0, 0), 7);
    EXPECT_EQ(getpixel(b, 1, 0), 0);
    destroy_bitmap(b);

    // A delta, then an odd literal run with its pad byte, then a run.
    le_bytes rle2 = bmp_header(4, 2, 8, 1, 0);
    // The delta moves one right and one up, from (0,1) to (1,0). Three literals then fill x = 1 to
    // 3, with a zero to make their count even. The last run would start at x = 4, past the edge,
    // and must neither wrap to another row nor overwrite the 7.
    rle2.raw({0x00, 0x02, 0x01, 0x01, 0x00, 0x03, 0x09, 0x08, 0x07, 0x00, 0x01, 0x06, 0x00, 0x01});
    b = load_bmp_bytes(rle2.b);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(getpixel(b, 1, 0), 9);
    EXPECT_EQ(getpixel(b, 3, 0), 7);
    EXPECT_EQ(getpixel(b, 0, 1), 0);
    destroy_bitmap(b);

    // RLE4: a run alternates nibbles.
    le_bytes rle4 = bmp_header(4, 1, 4, 2, 0);
    // The count is in pixels, not bytes: four pixels 1, 2, 1, 2 from the one byte 0x12.
    rle4.raw({0x04, 0x12, 0x00, 0x01});
    b = load_bmp_bytes(rle4.b);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(getpixel(b, 0, 0), 1);
    EXPECT_EQ(getpixel(b, 1, 0), 2);
    EXPECT_EQ(getpixel(b, 2, 0), 1);
    destroy_bitmap(b);

    // Data that stop without an end marker end the picture.
    le_bytes cut = bmp_header(4, 4, 8, 1, 0);
    // The data end inside an escape: the final 0 has no second byte.
    cut.raw({0x02, 0x05, 0x00});
    b = load_bmp_bytes(cut.b);
    ASSERT_NE(b, nullptr);
    destroy_bitmap(b);
}

TEST(Bmp, BitFieldsAndMalformedHeaders)
{
    struct {
        uint32_t r, g, bl;
        int depth;
    } cases[] = {{0xF800, 0x07E0, 0x1F, 16}, {0x7C00, 0x03E0, 0x1F, 15}, {0xFF0000, 0xFF00, 0xFF, 32}};
    for (const auto& c : cases) {
        DepthGuard g(c.depth, 0);
        le_bytes f = bmp_header(1, 1, c.depth == 32 ? 32 : 16, 3, 12);
        // The three masks fill the 12 table bytes announced in the header and alone decide between
        // 15 and 16 bits, as both store 16-bit pixels.
        f.le32(c.r).le32(c.g).le32(c.bl);
        if (c.depth == 32)
            f.le32(0xAB123456);
        else
            f.le16(0xFFFF).le16(0);
        BITMAP* b = load_bmp_bytes(f.b);
        ASSERT_NE(b, nullptr) << c.depth;
        EXPECT_EQ(b->depth, c.depth);
        // Bits outside the masks are dropped: 0xAB123456 loses its top byte, and 0xFFFF becomes
        // 0x7FFF at 15 bits.
        EXPECT_EQ(getpixel(b, 0, 0), c.depth == 32 ? 0x123456 : c.depth == 16 ? 0xFFFF : 0x7FFF);
        destroy_bitmap(b);
    }
    le_bytes odd = bmp_header(1, 1, 16, 3, 12);
    // Four bits per colour is a layout the loader does not take, so it refuses the file instead of
    // showing wrong colours.
    odd.le32(0xF00).le32(0xF0).le32(0xF).le32(0);
    EXPECT_EQ(load_bmp_bytes(odd.b), nullptr);

    // The lowest height needs its own case because a top-down height is negated, and INT_MIN has
    // no positive counterpart in an int.
    struct {
        const char* what;
        bytes_t bytes;
    } bad[] = {
        {"huge width", bmp_header(0x40000000, 1, 8, 0, 0).b},
        {"lowest height", bmp_header(1, INT_MIN, 8, 0, 0).b},
        {"zero width", bmp_header(0, 1, 8, 0, 0).b},
        {"unknown compression", bmp_header(1, 1, 8, 4, 0).raw({0, 0, 0, 0}).b},
        {"unknown header", le_bytes().le16(0x4D42).le32(0).le32(0).le32(0).le32(108).b},
        {"not a bmp", le_bytes().le16(0x1234).b},
    };
    for (const auto& c : bad) EXPECT_EQ(load_bmp_bytes(c.bytes), nullptr) << c.what;

    // Missing pixel bytes do not fail the picture.
    DepthGuard g24(24, 0);
    le_bytes shortf = bmp_header(4, 4, 24, 0, 0);
    shortf.raw({1, 2, 3});
    BITMAP* b = load_bmp_bytes(shortf.b);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(getpixel(b, 0, 3), 0x030201);  // the bottom row comes first
    EXPECT_EQ(getpixel(b, 1, 3), 0xFFFFFF);  // missing bytes read as 0xFF
    EXPECT_EQ(getpixel(b, 2, 0), 0xFFFFFF);
    destroy_bitmap(b);
}

// A cut file loads with its missing bytes read as -1, unless most of the
// picture would be made up: then it is refused before anything is
// allocated, so a tiny file cannot cost as much as the picture it announces.
TEST(ImageFiles, PicturesMostlyMissingFromTheFileAreRefused)
{
    DepthGuard g(8, 0xFFFFFF);
    auto bitfields = [](int w, int h, size_t data) {
        le_bytes f = bmp_header(w, h, 16, 3, 12);
        f.le32(0xF800).le32(0x07E0).le32(0x1F);
        // The data bytes are all alike, so only their number matters to these cases.
        return f.raw(bytes_t(data, 0x11)).b;
    };
    auto plain24 = [](int w, int h, size_t data) { return bmp_header(w, h, 24, 0, 0).raw(bytes_t(data, 0x22)).b; };
    // One plane of 8 bits or three; `data` bytes of literal pixels follow.
    auto pcx = [](int w, int h, int planes, int bpl, size_t data) {
        le_bytes f;
        // PCX stores the last column and row, not the size, hence w - 1 and h - 1. With the two
        // fills of zeros the header comes to 128 bytes. The data byte 0x33 lies below 0xC0, so it
        // stands for itself and starts no run.
        f.u8(10).u8(5).u8(1).u8(8).le16(0).le16(0).le16(w - 1).le16(h - 1).le16(0).le16(0);
        for (int i = 0; i < 48; ++i) f.u8(0);
        f.u8(0).u8(planes).le16(bpl);
        for (int i = 0; i < 60; ++i) f.u8(0);
        return f.raw(bytes_t(data, 0x33)).b;
    };
    // `rows` rows of w (256 to 510) pixels announced, `data` of them stored
    // (two runs and an end of line each).
    auto rle4_rows = [](int w, int rows, int data) {
        le_bytes f = bmp_header(w, rows, 4, 2, 0);
        // A count is one byte, so a row takes two runs: for w = 400, 255 pixels and then 145. That
        // is why w must lie between 256 and 510.
        for (int i = 0; i < data; ++i) f.u8(255).u8(0x12).u8(w - 255).u8(0x34).u8(0).u8(0);
        return f.b;
    };
    // Half of the data is enough: 60000 of 120000 bytes load, 10000 do not. Small pictures load
    // even when nearly empty, such as 50 of 30000 bytes. The four skips pass 255 * 3 + 200 = 965
    // of 1000 rows, which count as described. In the last case all 12288 announced bytes are
    // present, but one byte per line covers hardly any of 4096 pixels, so the check must weigh the
    // picture's size and not just the header's byte count.
    struct {
        const char* what;
        bool bmp;
        bytes_t file;
        bool loads;
    } cases[] = {
        // 258 x 14849 at 16 bits announced by 71 bytes (found by fuzzing).
        {"bit fields, four bytes of 7.6 MB", true, bitfields(258, 14849, 4), false},
        {"bit fields, half the data", true, bitfields(400, 400, 160000), true},
        {"24 bits, a small picture cut", true, plain24(64, 64, 100), true},
        {"24 bits, 10 KB of 120 KB", true, plain24(200, 200, 10000), false},
        {"24 bits, 60 KB of 120 KB", true, plain24(200, 200, 60000), true},
        {"24 bits top-down, 10 KB of 120 KB", true, plain24(200, -200, 10000), false},
        // Run-length data may leave rows blank on purpose (end of picture,
        // skips); data that simply stop are a cut file.
        {"RLE8, one run then the end marker", true, bmp_header(4096, 4096, 8, 1, 0).raw({5, 1, 0, 1}).b, true},
        {"RLE8, one run then nothing", true, bmp_header(4096, 4096, 8, 1, 0).raw({5, 1}).b, false},
        {"RLE8, skips over most rows, then nothing", true,
         bmp_header(64, 1000, 8, 1, 0).raw({0, 2, 0, 255, 0, 2, 0, 255, 0, 2, 0, 255, 0, 2, 0, 200}).b, true},
        {"RLE4, 300 rows of 400 cut after 200", true, rle4_rows(400, 300, 200), true},
        {"RLE4, 3000 rows of 400 cut after 100", true, rle4_rows(400, 3000, 100), false},
        {"PCX, no data for 4096 x 4096", false, pcx(4096, 4096, 1, 4096, 0), false},
        {"PCX, three planes, a small picture cut", false, pcx(100, 100, 3, 100, 50), true},
        {"PCX, no bytes per line for a wide picture", false, pcx(16384, 1024, 1, 0, 0), false},
        {"PCX, one byte per line of 4096", false, pcx(4096, 4096, 3, 1, 12288), false},
    };
    for (const auto& c : cases) {
        BITMAP* b = c.bmp ? load_bmp_bytes(c.file) : load_pcx_bytes(c.file);
        EXPECT_EQ(b != nullptr, c.loads) << c.what;
        // For the refused files this passes null, which destroy_bitmap() has to accept.
        destroy_bitmap(b);
    }

    // What a cut picture holds: its data, then bytes of -1 (at 16 bits the
    // masked word 0xFFFF), whatever the row order.
    DepthGuard g16(16, 0);
    for (int h : {300, -300}) {
        // The data fill 200 of 300 rows, enough to load. A row takes 200 bytes, a multiple of
        // four, so there is no padding to count.
        BITMAP* b = load_bmp_bytes(bitfields(100, h, 100 * 2 * 200));
        ASSERT_NE(b, nullptr) << h;
        // With a positive height the first stored row is the bottom one, so the missing rows are
        // at the top; a negative height turns this round.
        const int first = h > 0 ? 299 : 0, last = h > 0 ? 0 : 299;  // first and last stored rows
        EXPECT_EQ(getpixel(b, 50, first), 0x1111) << h;
        EXPECT_EQ(getpixel(b, 99, last), 0xFFFF) << h;
        destroy_bitmap(b);
    }
}

TEST(Bmp, DepthConversionAndPalettes)
{
    PALETTE pal{};
    pal[3] = {63, 32, 0, 0};
    BITMAP* b8 = create_bitmap_ex(8, 1, 1);
    putpixel(b8, 0, 0, 3);
    std::string path = scratch_path("conv.bmp");
    ASSERT_EQ(save_bmp(path.c_str(), b8, pal), 0);
    destroy_bitmap(b8);
    {
        DepthGuard g(32, 0xFFFFFF);
        PALETTE got{};
        BITMAP* b = load_bitmap(path.c_str(), got);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->depth, 32);
        // Six bits widen to eight by repeating the top bits: 63 becomes 255, and 32 becomes 128 +
        // 2 = 130. The returned palette keeps the six-bit values.
        EXPECT_EQ(getpixel(b, 0, 0), makecol32(255, 130, 0));
        EXPECT_EQ(got[3].r, 63);
        destroy_bitmap(b);

        BITMAP* b24 = create_bitmap_ex(24, 1, 1);
        std::string p24 = scratch_path("conv24.bmp");
        ASSERT_EQ(save_bmp(p24.c_str(), b24, pal), 0);
        destroy_bitmap(b24);
        // A 24-bit file has no palette, so the loader fills in one of its own. Entry 0 was black
        // after the previous load, so 63 shows that it was replaced.
        b = load_bitmap(p24.c_str(), got);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(got[0].r, 63);  // the 3-3-2 palette
        EXPECT_EQ(got[0].b, 63);
        EXPECT_EQ(got[254].r, 0);
        destroy_bitmap(b);
    }
}

TEST(Pcx, WriterRunsAndRoundTrips)
{
    DepthGuard g(8, 0);
    PALETTE pal{};
    pal[7] = {1, 2, 3, 0};
    BITMAP* b = create_bitmap_ex(8, 100, 2);
    clear_to_color(b, 0x42);
    putpixel(b, 0, 1, 0xC5);
    for (int x = 1; x < 100; ++x) putpixel(b, x, 1, 7);
    std::string path = scratch_path("runs.pcx");
    ASSERT_EQ(save_pcx(path.c_str(), b, pal), 0);
    bytes_t f = read_bytes(path);
    ASSERT_GT(f.size(), 128u + 8u);
    // A run holds at most 63 pixels, stored as 0xC0 plus the count: 100 pixels become 63 (0xFF)
    // and 37 (0xE5).
    EXPECT_EQ(bytes_t(f.begin() + 128, f.begin() + 132), (bytes_t{0xFF, 0x42, 0xE5, 0x42}));
    // A single pixel of 0xC0 or more would be read as a count, so it is written as a run of one.
    EXPECT_EQ(bytes_t(f.begin() + 132, f.begin() + 134), (bytes_t{0xC1, 0xC5}));
    // The marker 12 stands right before the 768 palette bytes that end the file.
    EXPECT_EQ(f[f.size() - 769], 12);

    PALETTE back{};
    BITMAP* r = load_bitmap(path.c_str(), back);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->depth, 8);
    EXPECT_EQ(getpixel(r, 99, 0), 0x42);
    EXPECT_EQ(getpixel(r, 0, 1), 0xC5);
    EXPECT_EQ(getpixel(r, 50, 1), 7);
    EXPECT_EQ(back[7].b, 3);
    destroy_bitmap(b);
    destroy_bitmap(r);
}

TEST(Pcx, ThreePlanesAndDamage)
{
    DepthGuard g(24, 0);
    BITMAP* b = create_bitmap_ex(24, 3, 1);
    putpixel(b, 1, 0, 0x112233);
    std::string path = scratch_path("rgb.pcx");
    ASSERT_EQ(save_pcx(path.c_str(), b, nullptr), 0);
    BITMAP* r = load_pcx(path.c_str(), nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->depth, 24);
    EXPECT_EQ(getpixel(r, 1, 0), 0x112233);
    EXPECT_EQ(getpixel(r, 0, 0), 0);
    destroy_bitmap(b);
    destroy_bitmap(r);

    // A run longer than the line (bytes per line 1, three planes) is cut.
    le_bytes hdr;
    hdr.u8(10).u8(5).u8(1).u8(8).le16(0).le16(0).le16(0).le16(0).le16(0).le16(0);
    for (int i = 0; i < 48; ++i) hdr.u8(0);
    hdr.u8(0).u8(3).le16(1);
    for (int i = 0; i < 60; ++i) hdr.u8(0);
    // The run asks for 63 bytes, but a 1 by 1 picture has only three, one per plane. They all
    // become 0x77 and the rest is dropped.
    hdr.u8(0xFF).u8(0x77);
    r = load_pcx_bytes(hdr.b);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(getpixel(r, 0, 0), 0x777777);
    destroy_bitmap(r);

    // A header without any data: every byte reads as 0xFF.
    le_bytes empty;
    // The size is 4 by 2, small enough to load although all 8 pixel bytes are missing.
    empty.u8(10).u8(5).u8(1).u8(8).le16(0).le16(0).le16(3).le16(1);
    for (int i = 0; i < 48 + 4; ++i) empty.u8(0);
    empty.u8(0).u8(1).le16(4);
    for (int i = 0; i < 60; ++i) empty.u8(0);
    {
        DepthGuard g8(8, 0);
        r = load_pcx_bytes(empty.b);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(getpixel(r, 3, 1), 0xFF);
        destroy_bitmap(r);
    }

    le_bytes huge;
    // A last column and row of 0xFFFF mean 65536 by 65536 pixels.
    huge.u8(10).u8(5).u8(1).u8(8).le16(0).le16(0).le16(0xFFFF).le16(0xFFFF);
    EXPECT_EQ(load_pcx_bytes(huge.b), nullptr);
    le_bytes bad_bits;
    bad_bits.u8(10).u8(5).u8(1).u8(4);
    EXPECT_EQ(load_pcx_bytes(bad_bits.b), nullptr);
}

TEST(ImageRegistry, ChoosesByExtension)
{
    DepthGuard g(8, 0);
    BITMAP* b = create_bitmap_ex(8, 2, 2);
    PALETTE pal{};
    std::string upper = scratch_path("UP.BMP");
    // The extension matches in capitals too.
    EXPECT_EQ(save_bitmap(upper.c_str(), b, pal), 0);
    BITMAP* r = load_bitmap(upper.c_str(), nullptr);
    ASSERT_NE(r, nullptr);
    destroy_bitmap(r);
    EXPECT_EQ(load_bitmap(scratch_path("x.gif").c_str(), nullptr), nullptr);
    // An unknown type or a null name returns 1, unlike the -1 of a write that fails.
    EXPECT_EQ(save_bitmap(scratch_path("x.gif").c_str(), b, pal), 1);
    EXPECT_EQ(save_bitmap(nullptr, b, pal), 1);

    // A second "bmp" entry never takes over from the first.
    register_bitmap_file_type("BMP", [](const char*, RGB*) -> BITMAP* { return nullptr; }, nullptr);
    // The added loader returns null for any file, so a bitmap here proves that the first entry was
    // used.
    r = load_bitmap(upper.c_str(), nullptr);
    EXPECT_NE(r, nullptr);
    destroy_bitmap(r);
    destroy_bitmap(b);
}
