/*
 * Loads datafiles assembled byte by byte in memory or in scratch files and checks the objects that
 * come out: raw data, bitmaps, fonts, samples, palettes and nested files. Damaged input must
 * return null with a fitting error code rather than part of a list. The later tests cover custom
 * loaders and write a datafile of mixed objects that is read back. Most loads pass through
 * load_bytes; '#' names need a real path. Screen depth, conversion flags, palette and password are
 * global and must be set before the load they affect.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_convert_blit.h"
#include "a4/a4_datafile.h"
#include "a4/a4_datafile_write.h"
#include "a4/a4_errno.h"
#include "a4/a4_filelist.h"
#include "a4/a4_font.h"
#include "a4/a4_packfile.h"
#include "a4/a4_text.h"
#include "sound/a4_sound.h"
#include "tests/support/datafile_objects.h"
#include "tests/support/depth_guard.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

namespace {

// Builders for hand-made datafile bytes (big-endian, as stored).
struct dat_bytes {
    bytes_t b;
    // Keeps the low eight bits, so be16 can pass a whole number twice without masking. Returning
    // the builder allows calls to be chained.
    dat_bytes& u8(int v)
    {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    dat_bytes& be16(int v) { return u8(v >> 8).u8(v); }
    // Takes 64 bits so that sizes from both signed and unsigned ranges fit. A value of -1 is
    // written as FF FF FF FF.
    dat_bytes& be32(int64_t v) { return be16(static_cast<int>((v >> 16) & 0xFFFF)).be16(static_cast<int>(v & 0xFFFF)); }
    // The closing zero is not written; strings in the format carry a length instead.
    dat_bytes& text(const char* s)
    {
        b.insert(b.end(), s, s + std::strlen(s));
        return *this;
    }
    dat_bytes& raw(const bytes_t& r)
    {
        b.insert(b.end(), r.begin(), r.end());
        return *this;
    }
    // Layout: the word "prop", a four-letter type, the length, then the text. A NAME of "X" takes
    // 4 + 4 + 4 + 1 = 13 bytes.
    dat_bytes& prop(const char* type, const char* value)
    {
        return text("prop").text(type).be32(static_cast<int64_t>(std::strlen(value))).text(value);
    }
    // The size is written twice with the same number, because the data goes in unpacked.
    // Properties belong to the object that follows them, so prop has to be called first.
    dat_bytes& object(const char* type, const bytes_t& data)
    {
        return text(type).be32(static_cast<int64_t>(data.size())).be32(static_cast<int64_t>(data.size())).raw(data);
    }
};

// The packfile is closed before the return, so the loaded objects have to stand on their own. The
// caller owns the result and passes it to unload_datafile; null means that opening or loading
// failed.
DATAFILE* load_bytes(const bytes_t& file)
{
    PACKFILE* f = a4_pack_fopen_memory_mode(file.data(), file.size(), "rp");
    if (!f) return nullptr;
    DATAFILE* d = a4_load_datafile_pf(f, nullptr);
    pack_fclose(f);
    return d;
}

}  // namespace

TEST(Datafile, MinimalHandMadeFile)
{
    // "slh." then a body with one DATA object "xyz" named "X".
    const bytes_t file = {0x73, 0x6C, 0x68, 0x2E, 0x41, 0x4C, 0x4C, 0x2E, 0x00, 0x00, 0x00, 0x01, 0x70, 0x72,
                          0x6F, 0x70, 0x4E, 0x41, 0x4D, 0x45, 0x00, 0x00, 0x00, 0x01, 0x58, 0x44, 0x41, 0x54,
                          0x41, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x03, 0x78, 0x79, 0x7A};
    DATAFILE* d = load_bytes(file);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(count_objects(d), 1);
    EXPECT_EQ(d[0].type, DAT_DATA);
    EXPECT_EQ(d[0].size, 3);
    EXPECT_EQ(0, std::memcmp(d[0].dat, "xyz", 3));
    EXPECT_STREQ(get_datafile_property(&d[0], DAT_NAME), "X");
    // The list ends with an entry whose dat is null, which lets callers walk it without a count.
    EXPECT_EQ(d[1].dat, nullptr);
    unload_datafile(d);

    // The same body packed ("slh!") loads alike.
    std::string path = scratch_path("dat_min.dat");
    PACKFILE* w = pack_fopen(path.c_str(), "wp");
    ASSERT_NE(w, nullptr);
    // Skips the first four bytes, since opening with "wp" puts the packed file's own tag in front.
    pack_fwrite(file.data() + 4, static_cast<int>(file.size() - 4), w);
    // The close has to succeed before the file is read back, as data may still be waiting to be
    // written.
    ASSERT_EQ(pack_fclose(w), 0);
    d = load_datafile(path.c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(0, std::memcmp(d[0].dat, "xyz", 3));
    unload_datafile(d);

    bytes_t bad = file;
    bad[4] = 'X';  // neither "ALL." nor "all."
    EXPECT_EQ(load_bytes(bad), nullptr);
}

TEST(Datafile, PropertiesRawObjectsAndOrder)
{
    // A palette object is 256 entries of four bytes, 1024 in all.
    bytes_t pal(1024, 7), ogg = {1, 2, 3, 4, 5};
    dat_bytes f;
    // The count covers objects and not properties, so the stray properties below do not change the
    // 3.
    f.text("slh.ALL.").be32(3);
    f.prop("NAME", "pal").prop("ORIG", "a.bmp").object("PAL ", pal);
    // A property of type -1 would end the list early: dropped, freed.
    f.text("prop").be32(-1).be32(1).text("z");
    f.object("OGG ", ogg);
    f.object("DATA", {});
    f.prop("NAME", "dangling");  // after the last object: dropped
    DATAFILE* d = load_bytes(f.b);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(count_objects(d), 3);
    ASSERT_NE(d[0].prop, nullptr);
    EXPECT_STREQ(d[0].prop[0].dat, "pal");
    EXPECT_EQ(d[0].prop[1].type, a4_dat_id('O', 'R', 'I', 'G'));
    EXPECT_STREQ(d[0].prop[1].dat, "a.bmp");
    // The property list ends with type -1, which is why a stored property of that type cannot be
    // kept.
    EXPECT_EQ(d[0].prop[2].type, -1);
    EXPECT_EQ(d[0].size, 1024);
    EXPECT_EQ(static_cast<unsigned char*>(d[0].dat)[1023], 7);
    EXPECT_EQ(d[1].type, a4_dat_id('O', 'G', 'G', ' '));
    EXPECT_EQ(d[1].size, 5);
    // The dropped property was the only one ahead of this object, so there is no list at all, not
    // an empty one.
    EXPECT_EQ(d[1].prop, nullptr);
    EXPECT_EQ(d[2].size, 0);
    EXPECT_NE(d[2].dat, nullptr);  // an empty object still loads
    unload_datafile(d);
}

TEST(Datafile, BitmapObjectsAtEveryDepth)
{
    PALETTE pal{};
    // Widened to eight bits this is FF 00 82: 63 becomes 255 and 32 becomes 128 | 2 = 130.
    pal[5] = {63, 0, 32, 0};
    // Must come before the loads: 8-bit pictures are converted through the palette in force at
    // that moment.
    set_palette(pal);
    struct row {
        // A negative value marks a picture with alpha and, at 24 and 32 bits, a fourth byte per
        // pixel. The 15-bit row shows that its pixels are stored as 5-6-5, low byte first: 00 F8
        // is 0xF800, pure red, and becomes 0x7C00 on a 15-bit screen.
        int bits;
        bytes_t pixel;
        // Screen depth and conversion flags for the load. With flags of 0 the picture keeps its
        // stored depth, so the second row still reads index 5.
        int depth, conv;
        int expect_depth;
        uint32_t expect;
    } cases[] = {
        {8, {5}, 32, 0xFFFFFF, 32, 0x00FF0082},
        {8, {5}, 32, 0, 8, 5},
        {32, {0xFF, 0x00, 0xFF}, 32, 0xFFFFFF, 32, 0x00FF00FF},
        {-32, {0xFF, 0x00, 0xFF, 0x80}, 32, 0xFFFFFF, 32, 0x80FF00FF},
        {24, {0x11, 0x22, 0x33}, 32, 0xFFFFFF, 32, 0x00112233},
        {24, {0x11, 0x22, 0x33}, 24, 0xFFFFFF, 24, 0x112233},
        {-24, {0x11, 0x22, 0x33, 0x99}, 24, 0xFFFFFF, 24, 0x112233},  // the fourth byte is skipped
        {15, {0x00, 0xF8}, 32, 0xFFFFFF, 32, 0x00FF0000},
        {15, {0x00, 0xF8}, 15, 0xFFFFFF, 15, 0x7C00},
        {16, {0xE0, 0x07}, 16, 0, 16, 0x07E0},
    };
    for (const auto& c : cases) {
        DepthGuard g(c.depth, c.conv);
        dat_bytes body;
        // The mask turns -32 into 0xFFE0, its 16-bit form. Width and height follow, both 1, then
        // the pixel.
        body.be16(c.bits & 0xFFFF).be16(1).be16(1).raw(c.pixel);
        dat_bytes f;
        f.text("slh.ALL.").be32(1).object("BMP ", body.b);
        DATAFILE* d = load_bytes(f.b);
        ASSERT_NE(d, nullptr) << c.bits;
        auto* b = static_cast<BITMAP*>(d[0].dat);
        EXPECT_EQ(b->depth, c.expect_depth) << c.bits;
        // getpixel returns int, so a pixel with its top alpha bit set is negative; the cast makes
        // it comparable with the unsigned value.
        EXPECT_EQ(static_cast<uint32_t>(getpixel(b, 0, 0)), c.expect) << c.bits << " at " << c.depth;
        unload_datafile(d);
    }
}

TEST(Datafile, BitmapObjectsFlaggedWithAlpha)
{
    PALETTE pal{};
    pal[5] = {63, 0, 32, 0};
    set_palette(pal);
    // Alpha is only meaningful at 32 bits: below, the flag has a load depth
    // only when the picture is already at the screen depth. Otherwise the
    // object fails and takes the whole datafile with it.
    struct row {
        int bits;
        bytes_t pixel;
        int depth;
        int expect_depth;  // 0: the load fails
        // In the last row the 32-bit picture is reduced to 8 bits: FF 00 82 shifts down to (63, 0,
        // 32), exactly palette entry 5, and the alpha is dropped.
        uint32_t expect;
    } cases[] = {
        {-16, {0xE0, 0x07}, 8, 0, 0},
        {-16, {0xE0, 0x07}, 32, 0, 0},
        {-16, {0xE0, 0x07}, 16, 16, 0x07E0},
        {-8, {5}, 8, 8, 5},
        {-8, {5}, 32, 0, 0},
        {-24, {0x11, 0x22, 0x33, 0x99}, 32, 0, 0},
        {-32, {0xFF, 0x00, 0x82, 0x80}, 8, 8, 5},
    };
    for (const auto& c : cases) {
        DepthGuard g(c.depth, 0xFFFFFF);
        dat_bytes body;
        body.be16(c.bits & 0xFFFF).be16(1).be16(1).raw(c.pixel);
        dat_bytes f;
        // A good object comes first, so a failing bitmap also has to release what was already
        // loaded. The bitmap is therefore entry 1.
        f.text("slh.ALL.").be32(2).object("DATA", {1}).object("BMP ", body.b);
        *allegro_errno = 0;
        DATAFILE* d = load_bytes(f.b);
        if (c.expect_depth == 0) {
            EXPECT_EQ(d, nullptr) << c.bits << " at " << c.depth;
            EXPECT_EQ(*allegro_errno, ENOMEM) << c.bits << " at " << c.depth;
            // d is null when the test goes as expected. Should the load succeed after all, the
            // list is released before the next case.
            unload_datafile(d);
            continue;
        }
        ASSERT_NE(d, nullptr) << c.bits << " at " << c.depth;
        auto* b = static_cast<BITMAP*>(d[1].dat);
        EXPECT_EQ(b->depth, c.expect_depth) << c.bits << " at " << c.depth;
        EXPECT_EQ(static_cast<uint32_t>(getpixel(b, 0, 0)), c.expect) << c.bits << " at " << c.depth;
        unload_datafile(d);
    }
}

TEST(Datafile, FontObjects)
{
    DepthGuard g(32, 0xFFFFFF);
    // Two monochrome ranges: 'A'..'B' (3x2) and 'C' (5x4).
    dat_bytes mono;
    // A first word of 0 announces ranges and is followed by their number. A range gives its depth,
    // first and last character, then width, height and rows for the glyphs.
    mono.be16(0).be16(2);
    mono.u8(1).be32('A').be32('B');
    // Rows are bytes with the leftmost pixel in the top bit: 0xE0 is ### and 0xA0 is #.#.
    mono.be16(3).be16(2).u8(0xE0).u8(0xA0);
    mono.be16(3).be16(2).u8(0x40).u8(0x40);
    mono.u8(1).be32('C').be32('C');
    mono.be16(5).be16(4).u8(0xF8).u8(0x88).u8(0x88).u8(0xF8);
    // One 8-bit colour range 'a' (2x3): stays at depth 8.
    dat_bytes colour;
    colour.be16(0).be16(1).u8(8).be32('a').be32('a').be16(2).be16(3).raw({1, 2, 3, 4, 5, 6});
    // Fixed 8-wide font of height 2.
    dat_bytes fixed;
    // A first word other than 0 is the height itself. The 224 glyphs that follow are 8 wide and
    // start at character 32.
    fixed.be16(2);
    for (int i = 0; i < 224; ++i) fixed.u8(i).u8(0xFF);

    dat_bytes f;
    f.text("slh.ALL.").be32(3).object("FONT", mono.b).object("FONT", colour.b).object("FONT", fixed.b);
    DATAFILE* d = load_bytes(f.b);
    ASSERT_NE(d, nullptr);
    auto* m = static_cast<FONT*>(d[0].dat);
    // The font's height is that of its tallest glyph, the 4 of 'C', not the 2 of the first range.
    EXPECT_EQ(m->height, 4);
    EXPECT_EQ(m->color, 0);
    // Widths 3 and 5 add up with no gap between them.
    EXPECT_EQ(text_length(m, "AC"), 8);
    const FONT_GLYPH* ga = a4_font_glyph(m, 'A');
    ASSERT_NE(ga, nullptr);
    EXPECT_EQ(ga->bits[1], 0xA0);
    auto* c = static_cast<FONT*>(d[1].dat);
    EXPECT_NE(c->color, 0);
    EXPECT_EQ(c->height, 3);
    const FONT_GLYPH* gc = a4_font_glyph(c, 'a');
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(gc->bmp, nullptr);
    EXPECT_EQ(gc->bmp->depth, 8);
    // Pixels are stored row by row: (1, 2) is number 2 * 2 + 1 = 5 counted from 0, the byte 6.
    EXPECT_EQ(getpixel(gc->bmp, 1, 2), 6);
    auto* fx = static_cast<FONT*>(d[2].dat);
    EXPECT_EQ(fx->height, 2);
    const FONT_GLYPH* g40 = a4_font_glyph(fx, 40);
    ASSERT_NE(g40, nullptr);
    EXPECT_EQ(g40->w, 8);
    // Character 40 is glyph 40 - 32 = 8, and its first row was written as its own number.
    EXPECT_EQ(g40->bits[0], 8);
    unload_datafile(d);
}

TEST(Datafile, FontsMixingMonochromeAndColourRanges)
{
    DepthGuard g(32, 0xFFFFFF);
    // 'A': monochrome 3x2 (#.# over .#.); 'B': 32-bit colour 2x1, a colour
    // and the mask colour.
    dat_bytes mono;
    mono.u8(1).be32('A').be32('A').be16(3).be16(2).u8(0xA0).u8(0x40);
    dat_bytes colour;
    // A 32-bit range stores three bytes per pixel, red first. The second pixel is the mask colour.
    colour.u8(32).be32('B').be32('B').be16(2).be16(1).raw({0x11, 0x22, 0x33, 0xFF, 0x00, 0xFF});
    // Four distinct colours, so that a drawn pixel tells which part of the drawing produced it.
    const int fg = 0xC0FFEE, bg = 0x102030, paper = 0x0A0B0C, own = 0x112233;
    const struct {
        const char* what;
        bytes_t first, second;
        int color;  // the flag comes from the last range
    } cases[] = {
        {"monochrome range first", mono.b, colour.b, 1},
        {"colour range first", colour.b, mono.b, 0},
    };
    for (const auto& c : cases) {
        // The same two ranges in either order; the glyphs must come out alike and the colour flag
        // alone may differ.
        dat_bytes font;
        font.be16(0).be16(2).raw(c.first).raw(c.second);
        DATAFILE* d = load_bytes(dat_bytes().text("slh.ALL.").be32(1).object("FONT", font.b).b);
        ASSERT_NE(d, nullptr) << c.what;
        auto* f = static_cast<FONT*>(d[0].dat);
        EXPECT_EQ(f->color, c.color) << c.what;
        EXPECT_EQ(f->height, 2) << c.what;
        const FONT_GLYPH* ga = a4_font_glyph(f, 'A');
        const FONT_GLYPH* gb = a4_font_glyph(f, 'B');
        // A glyph has either bits or a bitmap, and that decides how it is drawn. The font's colour
        // flag cannot decide it here, as it describes one of the two ranges.
        ASSERT_TRUE(ga && ga->bits && !ga->bmp) << c.what;
        ASSERT_TRUE(gb && gb->bmp && !gb->bits) << c.what;
        EXPECT_EQ(text_length(f, "AB"), 5) << c.what;

        // Each glyph draws as its kind says: 'A' paints its cell in fg and
        // bg, 'B' keeps its own colours with the mask colour transparent.
        BITMAP* b = create_bitmap_ex(32, 6, 2);
        // The canvas starts in a colour the text does not use, so untouched pixels print as dots.
        clear_to_color(b, paper);
        textout_ex(b, f, "AB", 0, 0, fg, bg);
        std::vector<std::string> rows;
        for (int y = 0; y < b->h; ++y) {
            std::string r;
            for (int x = 0; x < b->w; ++x) {
                int p = getpixel(b, x, y);
                r += p == fg ? '#' : p == bg ? 'o' : p == paper ? '.' : p == own ? 'c' : '?';
            }
            rows.push_back(r);
        }
        // Columns 0 to 2 are 'A' and column 3 is the first pixel of 'B'. Column 4 is its mask
        // pixel and column 5 lies beyond the text, so both show paper. 'B' is one row high and
        // leaves nothing in the second row.
        EXPECT_EQ(rows, (std::vector<std::string>{"#o#c..", "o#o..."})) << c.what;
        destroy_bitmap(b);
        unload_datafile(d);
    }
}

TEST(Datafile, SampleObjects)
{
    dat_bytes s;
    // Minus 16 means 16 bits in stereo. The length counts frames, so 2 frames * 2 channels * 2
    // bytes need the eight bytes given.
    s.be16(-16 & 0xFFFF).be16(22050).be32(2).raw({0x00, 0x80, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00});
    dat_bytes f;
    f.text("slh.ALL.").be32(1).object("SAMP", s.b);
    DATAFILE* d = load_bytes(f.b);
    ASSERT_NE(d, nullptr);
    auto* spl = static_cast<SAMPLE*>(d[0].dat);
    EXPECT_EQ(spl->bits, 16);
    EXPECT_TRUE(spl->stereo);
    EXPECT_EQ(spl->freq, 22050);
    EXPECT_EQ(spl->len, 2u);
    // Neither the loop end nor the priority is stored in the object; the loader sets them to the
    // sample's length and 128.
    EXPECT_EQ(spl->loop_end, 2u);
    EXPECT_EQ(spl->priority, 128);
    auto* w = static_cast<uint16_t*>(spl->data);
    // Samples are stored low byte first, unlike the big-endian header: 00 80 reads as 0x8000.
    EXPECT_EQ(w[0], 0x8000);
    EXPECT_EQ(w[1], 0xFFFF);
    EXPECT_EQ(w[3], 0x0001);
    unload_datafile(d);

    // Other widths than those supported fail the load instead of giving a sample of unknown
    // layout.
    for (int bits : {12, 0}) {
        dat_bytes bad;
        bad.be16(bits).be16(8000).be32(1).raw({1, 2});
        dat_bytes fb;
        fb.text("slh.ALL.").be32(1).object("SAMP", bad.b);
        EXPECT_EQ(load_bytes(fb.b), nullptr) << bits;
    }
}

TEST(Datafile, NestedFilesAndObjectNames)
{
    dat_bytes inner;
    // A nested file is a bare body, count and objects, without the "slh." and "ALL." tags.
    inner.be32(1).prop("NAME", "y").object("DATA", {9, 8});
    dat_bytes f;
    f.text("slh.ALL.").be32(2);
    f.prop("NAME", "X").object("DATA", {1, 2, 3});
    f.prop("NAME", "sub").object("FILE", inner.b);
    std::string path = scratch_path("dat_nested.dat");
    write_bytes(path, f.b);

    DATAFILE* d = load_datafile(path.c_str());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d[1].type, DAT_FILE);
    auto* sub = static_cast<DATAFILE*>(d[1].dat);
    ASSERT_EQ(count_objects(sub), 1);
    EXPECT_EQ(static_cast<unsigned char*>(sub[0].dat)[0], 9);
    unload_datafile(d);

    PACKFILE* o = pack_fopen((path + "#x").c_str(), "r");  // any letter case
    ASSERT_NE(o, nullptr);
    // Opening an object also reports its type in this global, so it has to be read before another
    // open replaces it.
    EXPECT_EQ(a4_packfile_type, DAT_DATA);
    EXPECT_EQ(pack_getc(o), 1);
    pack_fclose(o);
    // A slash steps into a nested datafile and looks up the rest of the name there.
    o = pack_fopen((path + "#sub/y").c_str(), "r");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(pack_getc(o), 9);
    pack_fclose(o);
    *allegro_errno = 0;
    EXPECT_EQ(pack_fopen((path + "#nothing").c_str(), "r"), nullptr);
    EXPECT_EQ(*allegro_errno, ENOENT);
    *allegro_errno = 0;
    EXPECT_EQ(pack_fopen((path + "#x").c_str(), "w"), nullptr);
    // Objects can be read through '#' names but not written, even if the name exists.
    EXPECT_EQ(*allegro_errno, EROFS);

    int attr = 0;
    EXPECT_TRUE(file_exists((path + "#X").c_str(), FA_RDONLY | FA_ARCH, &attr));
    // An object reports itself as read-only and archived, matching the refusal to write above.
    EXPECT_EQ(attr, FA_RDONLY | FA_ARCH);
    // The size is that of the object's data, here the whole body of the nested file.
    EXPECT_EQ(file_size_ex((path + "#sub").c_str()), static_cast<int64_t>(inner.b.size()));

    // A '#' name loads as a datafile only when the object is one.
    EXPECT_EQ(load_datafile((path + "#x").c_str()), nullptr);
    d = load_datafile((path + "#sub").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(count_objects(d), 1);
    unload_datafile(d);
}

// A '#' lookup walks the objects by their stored sizes. A negative size
// would make the walk stand still or step backwards and read the middle of
// an object as the next one: the file is broken and nothing in it, nor
// behind the bad object, is found.
TEST(Datafile, ObjectNamesBehindANegativeSizeAreNotFound)
{
    for (int64_t size : {int64_t{-4}, int64_t{-1}, int64_t{INT32_MIN}}) {
        // Adds the size at hand to the failure messages inside the loop.
        SCOPED_TRACE(size);
        dat_bytes f;
        f.text("slh.ALL.").be32(2);
        // The record stops after this one size field, so the next property begins right behind it.
        f.prop("NAME", "bad").text("DATA").be32(size);
        // Read as the next object if the walk took the size as zero.
        f.prop("NAME", "hidden").object("DATA", {5});
        std::string path = scratch_path("dat_negative.dat");
        write_bytes(path, f.b);
        *allegro_errno = 0;
        PACKFILE* o = pack_fopen((path + "#hidden").c_str(), "r");
        EXPECT_EQ(o, nullptr);
        EXPECT_EQ(*allegro_errno, ENOENT);
        pack_fclose(o);
        // The existence check must agree with the open, otherwise a caller would be told of an
        // object it cannot read.
        EXPECT_FALSE(exists((path + "#hidden").c_str()));
        EXPECT_EQ(pack_fopen((path + "#nothing").c_str(), "r"), nullptr);
    }
    // The same file with a proper size: both names are found.
    dat_bytes good;
    // A control: with the same names and a valid size the lookup works, so the failures above come
    // from the negative size.
    good.text("slh.ALL.").be32(2);
    good.prop("NAME", "bad").object("DATA", {1, 2, 3, 4});
    good.prop("NAME", "hidden").object("DATA", {5});
    std::string path = scratch_path("dat_positive.dat");
    write_bytes(path, good.b);
    PACKFILE* o = pack_fopen((path + "#hidden").c_str(), "r");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(pack_getc(o), 5);
    pack_fclose(o);
}

TEST(Datafile, DamagedFilesFailCleanly)
{
    dat_bytes good;
    // Three objects of different kinds, so that the cuts below fall inside a property, headers, a
    // bitmap and a palette.
    good.text("slh.ALL.").be32(3).prop("NAME", "a").object("DATA", {1, 2, 3});
    dat_bytes bmp;
    bmp.be16(8).be16(2).be16(2).raw({1, 2, 3, 4});
    good.object("BMP ", bmp.b).object("PAL ", bytes_t(1024, 1));
    DATAFILE* d = load_bytes(good.b);
    ASSERT_NE(d, nullptr);
    unload_datafile(d);
    // Every cut of the file fails (and, under the sanitizers, leaks nothing).
    for (size_t cut = 8; cut < good.b.size(); ++cut) {
        bytes_t part(good.b.begin(), good.b.begin() + static_cast<long>(cut));
        EXPECT_EQ(load_bytes(part), nullptr) << cut;
    }

    // Numbers that do not fit the data behind them. Large counts and sizes test that the loader
    // fails cleanly on claims of up to two gigabytes; the bitmap claims 65535 x 65535 pixels and
    // has none.
    struct {
        const char* what;
        bytes_t bytes;
    } cases[] = {
        {"huge count", dat_bytes().text("slh.ALL.").be32(0x7FFFFFFF).object("DATA", {1}).b},
        {"negative count", dat_bytes().text("slh.ALL.").be32(-1).b},
        {"huge object", dat_bytes().text("slh.ALL.").be32(1).text("DATA").be32(0).be32(0x7FFFFFF0).b},
        {"huge property", dat_bytes().text("slh.ALL.").be32(1).text("prop").text("NAME").be32(0x7FFFFFF0).b},
        {"bitmap larger than its data", dat_bytes().text("slh.ALL.").be32(1).object("BMP ", dat_bytes().be16(32).be16(0xFFFF).be16(0xFFFF).b).b},
        {"bitmap of 12 bits", dat_bytes().text("slh.ALL.").be32(1).object("BMP ", dat_bytes().be16(12).be16(1).be16(1).u8(0).u8(0).b).b},
        {"type -1", dat_bytes().text("slh.ALL.").be32(1).be32(-1).be32(0).be32(0).b},
        {"font range too wide", dat_bytes().text("slh.ALL.").be32(1).object("FONT", dat_bytes().be16(0).be16(1).u8(1).be32(0).be32(0x7FFFFFFF).b).b},
    };
    for (const auto& c : cases) EXPECT_EQ(load_bytes(c.bytes), nullptr) << c.what;

    // Nesting deeper than the limit.
    bytes_t body = dat_bytes().be32(0).b;
    // Each turn wraps the body in one more FILE object. The chained calls end in a reference into
    // a temporary builder, so the bytes are copied to body within the same statement.
    for (int i = 0; i < A4_DAT_MAX_DEPTH + 2; ++i) body = dat_bytes().be32(1).object("FILE", body).b;
    EXPECT_EQ(load_bytes(dat_bytes().text("slh.ALL.").raw(bytes_t(body.begin(), body.end())).b), nullptr);
}

TEST(Datafile, NestingLimitIsReportedAsSuch)
{
    // The file's body and levels - 1 datafiles one inside another.
    auto nested = [](int levels) {
        // The innermost level holds a single DATA byte, 7, which the walk below looks for. With
        // levels = 1 there is no nesting at all.
        bytes_t body = dat_bytes().be32(1).object("DATA", {7}).b;
        for (int i = 1; i < levels; ++i) body = dat_bytes().be32(1).object("FILE", body).b;
        return dat_bytes().text("slh.ALL.").raw(body).b;
    };
    // Exactly the limit still loads, which fixes the boundary from below; one level more fails
    // further down.
    DATAFILE* d = load_bytes(nested(A4_DAT_MAX_DEPTH));
    ASSERT_NE(d, nullptr);
    const DATAFILE* level = d;
    // Goes down one level less than the limit, as d itself is the first.
    for (int i = 1; i < A4_DAT_MAX_DEPTH; ++i) level = static_cast<const DATAFILE*>(level[0].dat);
    EXPECT_EQ(static_cast<unsigned char*>(level[0].dat)[0], 7);
    unload_datafile(d);

    for (int levels : {A4_DAT_MAX_DEPTH + 1, A4_DAT_MAX_DEPTH + 40}) {
        *allegro_errno = 0;
        EXPECT_EQ(load_bytes(nested(levels)), nullptr) << levels;
        // A code of its own tells a file nested too deeply from a damaged one, which reports
        // ENOMEM.
        EXPECT_EQ(*allegro_errno, ELOOP) << levels;
    }
    // Other failures keep their own code, also after a load that hit the limit.
    bytes_t bad = nested(3);
    // Drops the last data byte, a cut within the permitted depth.
    bad.resize(bad.size() - 1);
    *allegro_errno = 0;
    EXPECT_EQ(load_bytes(bad), nullptr);
    EXPECT_EQ(*allegro_errno, ENOMEM);
}

TEST(Datafile, OldFormat)
{
    dat_bytes f;
    // The lower-case tag selects the old layout, where the count and the object types are 16-bit
    // numbers and there are no properties.
    f.text("slh.all.").be16(3);
    f.be16(0).be32(2).u8(7).u8(8);  // DATA
    f.be16(7);                      // 256-entry palette
    // Colours are stored with eight bits and loaded with six: green of entry 3 is 4 * 3 = 12,
    // which becomes 12 / 4 = 3, and 255 becomes 63.
    for (int i = 0; i < 256; ++i) f.u8(i).u8(4 * (i % 64)).u8(255);
    f.be16(6);  // 16-entry palette, repeated
    // Sixteen colours fill all 256 entries by repetition, so entry 21 equals entry 21 - 16 = 5.
    for (int i = 0; i < 16; ++i) f.u8(4 * i).u8(0).u8(0);
    DATAFILE* d = load_bytes(f.b);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(count_objects(d), 3);
    EXPECT_EQ(d[0].type, DAT_DATA);
    EXPECT_EQ(static_cast<unsigned char*>(d[0].dat)[1], 8);
    EXPECT_EQ(d[1].type, DAT_PALETTE);
    EXPECT_EQ(d[1].size, 1024);
    auto* p = static_cast<RGB*>(d[1].dat);
    EXPECT_EQ(p[3].g, 3);
    EXPECT_EQ(p[3].b, 63);
    auto* p16 = static_cast<RGB*>(d[2].dat);
    EXPECT_EQ(p16[21].r, p16[5].r);
    EXPECT_EQ(p16[5].r, 5);
    unload_datafile(d);

    dat_bytes bad;
    // A type the old format's loader does not handle gives ENOSYS, distinct from the code for
    // damaged data.
    bad.text("slh.all.").be16(1).be16(14);
    *allegro_errno = 0;
    EXPECT_EQ(load_bytes(bad.b), nullptr);
    EXPECT_EQ(*allegro_errno, ENOSYS);
}

TEST(Datafile, KeepTransparencyConversion)
{
    PALETTE pal{};
    pal[1] = {63, 0, 63, 0};
    pal[2] = {0, 63, 0, 0};
    set_palette(pal);
    BITMAP* src = create_bitmap_ex(8, 3, 1);
    BITMAP* dst = create_bitmap_ex(16, 3, 1);
    putpixel(src, 0, 0, 0);
    putpixel(src, 1, 0, 1);
    putpixel(src, 2, 0, 2);
    // Entry 0 is black in this palette, yet index 0 becomes the mask colour, because the flag
    // treats it as transparent. The real magenta at index 1 moves one green step away.
    a4_convert_blit(src, dst, COLORCONV_KEEP_TRANS);
    EXPECT_EQ(getpixel(dst, 0, 0), 0xF81F);
    EXPECT_EQ(getpixel(dst, 1, 0), 0xF83F);
    EXPECT_EQ(getpixel(dst, 2, 0), 0x07E0);
    a4_convert_blit(src, dst, 0);
    EXPECT_EQ(getpixel(dst, 1, 0), 0xF81F);  // without the bit, magenta stays
    destroy_bitmap(src);
    destroy_bitmap(dst);
}

TEST(Datafile, RegistryKeepsLoaders)
{
    // Static, so that the lambda below can use it without a capture; one with captures could not
    // be passed as a plain function pointer.
    static int destroyed = 0;
    auto destroy = [](void* p) {
        ++destroyed;
        std::free(p);
    };
    const int type = a4_dat_id('T', 'E', 'S', 'T');
    register_datafile_object(type, [](PACKFILE* f, int size) -> void* {
        // One byte extra keeps the allocation from being empty when size is 0, so that the write
        // to the first byte has room.
        void* p = std::malloc(static_cast<size_t>(size) + 1);
        pack_fread(p, size, f);
        // Flips the case of the letter, 'a' to 'A', which proves that this loader ran and not the
        // raw one.
        static_cast<char*>(p)[0] ^= 0x20;
        return p;
    }, destroy);
    register_datafile_object(type, nullptr, destroy);  // keeps the loader
    DATAFILE* d = load_bytes(dat_bytes().text("slh.ALL.").be32(1).object("TEST", {'a'}).b);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(static_cast<char*>(d[0].dat)[0], 'A');
    unload_datafile(d);
    // Unloading has to pass the object to the registered destroy function, and do so once.
    EXPECT_EQ(destroyed, 1);
}

TEST(DatafileWriter, RoundTripsEveryObjectType)
{
    // With conversion flags of 0 the bitmaps come back at the depth they were written with, which
    // the depth checks below rely on.
    DepthGuard g(32, 0);
    BITMAP* b8 = create_bitmap_ex(8, 3, 2);
    BITMAP* b15 = create_bitmap_ex(15, 2, 1);
    BITMAP* b24 = create_bitmap_ex(24, 2, 2);
    BITMAP* b32 = create_bitmap_ex(32, 2, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) putpixel(b8, x, y, x + 3 * y);
    putpixel(b15, 0, 0, makecol15(255, 128, 8));
    putpixel(b15, 1, 0, 0x7FFF);
    putpixel(b24, 1, 1, 0x123456);
    // One pixel with alpha and one without, so that the top byte has to survive the round trip.
    putpixel(b32, 0, 0, static_cast<int>(0x80FF00FFu));
    putpixel(b32, 1, 0, 0x00010203);

    FONT* font = a4_font_create(0, 1, 1);
    font->ranges[0].begin = 'a';
    // In memory the end is exclusive: 'a' up to 'c' holds two glyphs, 'a' and 'b'.
    font->ranges[0].end = 'c';
    // The glyph array and its bitmaps belong to the font from here on; the test releases them
    // through destroy_font alone.
    font->ranges[0].glyphs = static_cast<FONT_GLYPH*>(std::calloc(2, sizeof(FONT_GLYPH)));
    for (int i = 0; i < 2; ++i) {
        // The widths differ, 2 and 3, and so do the marked pixels, 9 and 10, so a mix-up of the
        // glyphs would show.
        BITMAP* gb = create_bitmap_ex(8, 2 + i, 3);
        putpixel(gb, 1, 1, 9 + i);
        font->ranges[0].glyphs[i] = {gb->w, gb->h, nullptr, gb};
    }
    font->height = 3;

    SAMPLE* spl = create_sample(16, 0, 11025, 3);
    auto* sd = static_cast<uint16_t*>(spl->data);
    sd[0] = 0x8000;
    sd[1] = 0x1234;
    sd[2] = 0xFFFF;

    static char raw[] = "ogg!";
    // A property list for the writer ends with type -1, as a loaded one does.
    DATAFILE_PROPERTY* props = new DATAFILE_PROPERTY[3];
    props[0] = {const_cast<char*>("logo"), DAT_NAME};
    props[1] = {const_cast<char*>("x"), a4_dat_id('X', 'T', 'R', 'A')};
    props[2] = {nullptr, -1};
    DATAFILE inner[] = {{raw, DAT_DATA, 4, nullptr}, {nullptr, -1, 0, nullptr}};
    // Bitmaps, fonts, samples and nested files have a size of 0 here: the writer gets their extent
    // from the objects. Raw data has no structure to read a length from, so its 4 has to be given.
    DATAFILE src[] = {
        {b8, DAT_BITMAP, 0, props},  {b15, DAT_BITMAP, 0, nullptr}, {b24, DAT_BITMAP, 0, nullptr},
        {b32, DAT_BITMAP, 0, nullptr}, {font, DAT_FONT, 0, nullptr}, {spl, DAT_SAMPLE, 0, nullptr},
        {raw, a4_dat_id('O', 'G', 'G', ' '), 4, nullptr}, {inner, DAT_FILE, 0, nullptr},
        {nullptr, -1, 0, nullptr}};

    std::string path = scratch_path("dat_written.dat");
    for (bool pack_objects : {false, true}) {
        for (const char* pw : {"", "sky!"}) {
            packfile_password(pw);
            // Either the objects are packed one by one inside a plain file, or the whole file is
            // packed. Combined with two passwords, one of them empty, this makes four runs.
            ASSERT_TRUE(a4_save_datafile(path.c_str(), src, pack_objects ? "w!" : "wp", {pack_objects}));
            DATAFILE* d = load_datafile(path.c_str());
            // Cleared before the assertions that follow, which leave the test on failure, so that
            // the password does not reach later tests.
            packfile_password(nullptr);
            ASSERT_NE(d, nullptr) << pack_objects << pw;
            ASSERT_EQ(count_objects(d), 8);
            EXPECT_STREQ(get_datafile_property(&d[0], DAT_NAME), "logo");
            EXPECT_STREQ(get_datafile_property(&d[0], a4_dat_id('X', 'T', 'R', 'A')), "x");
            auto* r8 = static_cast<BITMAP*>(d[0].dat);
            EXPECT_EQ(r8->depth, 8);
            EXPECT_EQ(getpixel(r8, 2, 1), 5);
            auto* r15 = static_cast<BITMAP*>(d[1].dat);
            EXPECT_EQ(r15->depth, 15);
            // Compared with the source pixel: a 15-bit colour passes through the stored form and
            // must come back unchanged.
            EXPECT_EQ(getpixel(r15, 0, 0), getpixel(b15, 0, 0));
            EXPECT_EQ(getpixel(r15, 1, 0), 0x7FFF);
            EXPECT_EQ(getpixel(static_cast<BITMAP*>(d[2].dat), 1, 1), 0x123456);
            auto* r32 = static_cast<BITMAP*>(d[3].dat);
            EXPECT_EQ(static_cast<uint32_t>(getpixel(r32, 0, 0)), 0x80FF00FFu);
            EXPECT_EQ(getpixel(r32, 1, 0), 0x00010203);
            auto* rf = static_cast<FONT*>(d[4].dat);
            const FONT_GLYPH* gb = a4_font_glyph(rf, 'b');
            ASSERT_NE(gb, nullptr);
            EXPECT_EQ(gb->bmp->w, 3);
            EXPECT_EQ(getpixel(gb->bmp, 1, 1), 10);
            auto* rs = static_cast<SAMPLE*>(d[5].dat);
            EXPECT_EQ(rs->freq, 11025);
            EXPECT_EQ(static_cast<uint16_t*>(rs->data)[1], 0x1234);
            EXPECT_EQ(d[6].size, 4);
            EXPECT_EQ(0, std::memcmp(d[6].dat, "ogg!", 4));
            EXPECT_EQ(count_objects(static_cast<DATAFILE*>(d[7].dat)), 1);
            unload_datafile(d);
        }
    }
    // Named objects are reachable through '#' names in written files too.
    ASSERT_TRUE(a4_save_datafile(path.c_str(), src, "wp"));
    // Stored as "logo": the lookup ignores letter case here too.
    EXPECT_TRUE(exists((path + "#LOGO").c_str()));

    // src merely points at these objects, so they are released one by one. raw and inner are not
    // heap memory and need no release.
    destroy_bitmap(b8);
    destroy_bitmap(b15);
    destroy_bitmap(b24);
    destroy_bitmap(b32);
    destroy_font(font);
    destroy_sample(spl);
    delete[] props;
}
