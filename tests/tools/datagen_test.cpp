// The generated data set against the rules the game's loaders and drawing
// depend on: object order and kinds of every datafile, bitmap sizes and
// transparency, font coverage, Ogg streams that decode, the character
// folders, and byte-identical regeneration.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_packfile.h"
#include "sound/a4_sound.h"
#include "config/skyhop_passwords.h"
#include "platform/png_io.h"
#include "sound/logg_port.h"
#include "tests/support/datafile_objects.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"
#include "tools/datagen/data_set.h"

namespace fs = std::filesystem;

namespace {

// Reads the built data set back and holds it against fixed indexes, sizes and colours.
// read_datafile splits a file into raw_object entries, which view_bitmap and parse_font turn into
// pixels and glyphs; a bitmap view points into its raw_object, so the object list must outlive it.
// The character tests take frame sheets and sounds from plain files through a description file.
// The last tests generate the set a second time to compare bytes, and load the datafiles with
// load_datafile instead of the parsers here.
constexpr uint32_t fourcc(const char (&s)[5])
{
    // The first character lands in the top byte, the same order be32 reads, so tags compare
    // directly with words from a file: "ALL." is 0x414C4C2E. The parameter type admits only
    // four-character literals, and a wrong length does not compile.
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint32_t(uint8_t(s[3]));
}

struct raw_object {
    uint32_t type = 0;
    // Taken from the NAME property that precedes the object; stays empty when there is none.
    std::string name;
    std::vector<uint8_t> data;
};

// Does no bounds check: the caller must know that four bytes exist from `at` on. The same holds
// for be16 with two.
uint32_t be32(const std::vector<uint8_t>& v, size_t at)
{
    return (uint32_t(v[at]) << 24) | (uint32_t(v[at + 1]) << 16) | (uint32_t(v[at + 2]) << 8) | v[at + 3];
}
int be16(const std::vector<uint8_t>& v, size_t at)
{
    // The cast keeps the sign: bytes FF FF give -1, not 65535.
    return static_cast<int16_t>((v[at] << 8) | v[at + 1]);
}

// Reads a datafile through the game's packfile reader (magic, password,
// LZSS) and splits the body into objects, as the datafile loader does.
bool read_datafile(const std::string& path, const char* password, std::vector<raw_object>* out)
{
    // The password is state shared by later opens, so it is set for this one open and taken back
    // before the result is looked at. That way the early return below cannot leave it behind.
    packfile_password(password);
    PACKFILE* f = pack_fopen(path.c_str(), "rp");
    packfile_password(nullptr);
    if (!f) return false;
    std::vector<uint8_t> body;
    uint8_t buf[4096];
    int n;
    while ((n = pack_fread(buf, sizeof buf, f)) > 0) body.insert(body.end(), buf, buf + n);
    pack_fclose(f);
    // The size test comes first because the two header words, the magic and the object count, take
    // 8 bytes.
    if (body.size() < 8 || be32(body, 0) != fourcc("ALL.")) return false;
    uint32_t count = be32(body, 4);
    size_t pos = 8;
    std::string name;
    // The count covers objects, not properties, so the loop runs on what was collected. Each round
    // needs a 12-byte head: tag, property type and length for a property, or type and two sizes
    // for an object.
    while (out->size() < count) {
        if (pos + 12 > body.size()) return false;
        uint32_t type = be32(body, pos);
        if (type == fourcc("prop")) {
            uint32_t ptype = be32(body, pos + 4), len = be32(body, pos + 8);
            if (pos + 12 + len > body.size()) return false;
            // Other property types are stepped over but not kept. A NAME of 5 bytes moves `pos` on
            // by 17.
            if (ptype == fourcc("NAME")) name.assign(body.begin() + pos + 12, body.begin() + pos + 12 + len);
            pos += 12 + len;
            continue;
        }
        // The size is the second of the two size words, at offset 8; the one at offset 4 is not
        // looked at. Read as signed, so a size with the top bit set is refused by the next line.
        int32_t d = static_cast<int32_t>(be32(body, pos + 8));
        if (d < 0 || pos + 12 + d > body.size()) return false;  // the generator stores objects unpacked
        raw_object o;
        o.type = type;
        o.name = name;
        o.data.assign(body.begin() + pos + 12, body.begin() + pos + 12 + d);
        out->push_back(std::move(o));
        // A name belongs to the next object alone; without this an unnamed object would inherit
        // the name of the one before it.
        name.clear();
        pos += 12 + d;
    }
    // Bytes left over after the last counted object make the read fail, and so does a property
    // placed there.
    return pos == body.size();
}

struct bmp_view {
    int bits = 0, w = 0, h = 0;
    // Borrowed from the raw_object, not owned. Stays null unless the depth is 32 and the data size
    // fits exactly, so test it before calling at().
    const uint8_t* px = nullptr;
    int at(int x, int y) const
    {
        // Rows are packed without padding, three bytes a pixel. In a bitmap 10 wide, pixel (2, 1)
        // starts at byte (1 * 10 + 2) * 3 = 36. Bytes FF 00 FF come out as 0xFF00FF, the mask
        // colour the tests look for.
        const uint8_t* p = px + (static_cast<size_t>(y) * w + x) * 3;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
};

bmp_view view_bitmap(const raw_object& o)
{
    bmp_view v;
    if (o.type != fourcc("BMP ") || o.data.size() < 6) return v;
    v.bits = be16(o.data, 0);
    v.w = be16(o.data, 2);
    v.h = be16(o.data, 4);
    // A 32-bit bitmap is stored with three bytes a pixel behind a 6-byte head, so 2 by 2 pixels
    // make 6 + 12 = 18 bytes. On a mismatch the depth and size stay filled in for the failure
    // messages, and px stays null.
    if (v.bits == 32 && o.data.size() == 6 + static_cast<size_t>(v.w) * v.h * 3) v.px = o.data.data() + 6;
    return v;
}

struct glyph {
    int w, h;
    std::vector<uint8_t> pix;
};

// A font object of header 0 with 8-bit ranges, as the game reads it.
bool parse_font(const raw_object& o, std::map<int, glyph>* glyphs, std::string* why)
{
    const std::vector<uint8_t>& d = o.data;
    // The comma expression stores the reason and then returns false. Glyphs parsed before a
    // failure stay in the map, so the caller must not use it after false.
    if (o.type != fourcc("FONT") || d.size() < 4 || be16(d, 0) != 0) return *why = "not a header-0 font", false;
    int ranges = be16(d, 2);
    size_t pos = 4;
    for (int r = 0; r < ranges; ++r) {
        // A range head is 9 bytes: one for the kind and four each for the first and last
        // character.
        if (pos + 9 > d.size()) return *why = "truncated range", false;
        int kind = d[pos];
        int first = static_cast<int>(be32(d, pos + 1)), last = static_cast<int>(be32(d, pos + 5));
        pos += 9;
        if (kind != 8) return *why = "range kind " + std::to_string(kind), false;
        // Both ends belong to the range: 32 to 126 gives 95 glyphs.
        for (int c = first; c <= last; ++c) {
            if (pos + 4 > d.size()) return *why = "truncated glyph", false;
            // Width and height take two bytes each, then comes one palette index per pixel: an 8
            // by 12 glyph fills 4 + 96 = 100 bytes.
            glyph g{be16(d, pos), be16(d, pos + 2), {}};
            pos += 4;
            if (pos + static_cast<size_t>(g.w) * g.h > d.size()) return *why = "truncated pixels", false;
            g.pix.assign(d.begin() + pos, d.begin() + pos + static_cast<size_t>(g.w) * g.h);
            pos += static_cast<size_t>(g.w) * g.h;
            (*glyphs)[c] = std::move(g);
        }
    }
    if (pos != d.size()) return *why = "trailing bytes", false;
    return true;
}

std::string data_pw()
{
    return data_password();
}

// The checks read the set the build generated (the test program depends on
// it, so it is current); the regeneration test makes a second one and
// compares the bytes.
class DataSet : public ::testing::Test {
protected:
    static fs::path built() { return fs::path(SKYHOP_BINARY_DIR); }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing build shows up
        // as this one message.
        ASSERT_TRUE(fs::exists(built() / "data/data.dat")) << "the build did not generate the data set";
    }
    static std::string file(const std::string& rel) { return (built() / rel).string(); }
};


// ---- data.dat --------------------------------------------------------------

enum class kind { palette, opaque, sprite, font, placeholder };

// Kinds of data.dat, index by index, as the game uses them.
kind main_kind(int i)
{
    if (i == 0) return kind::palette;
    if ((i >= 1 && i <= 5) || i == 15 || i == 126) return kind::opaque;
    if (i >= 50 && i <= 54) return kind::font;
    // Placeholders get the depth and size checks but no transparency check, so they may be wholly
    // magenta, unlike sprites.
    if (i == 56 || i == 57 || i == 63) return kind::placeholder;
    return kind::sprite;
}

TEST_F(DataSet, MainDatafileHasEveryObjectInIndexOrderWithItsKind)
{
    std::vector<raw_object> objs;
    ASSERT_TRUE(read_datafile(file("data/data.dat"), data_pw().c_str(), &objs));
    // Fatal, because the loops below index the list up to 130.
    ASSERT_EQ(objs.size(), 131u);
    for (int i = 0; i < 131; ++i) {
        SCOPED_TRACE("object " + std::to_string(i) + " " + objs[i].name);
        const raw_object& o = objs[i];
        switch (main_kind(i)) {
        case kind::palette:
            ASSERT_EQ(o.type, fourcc("PAL "));
            // 256 entries of four bytes. The limit of 63 applies to the fourth byte of an entry
            // too.
            ASSERT_EQ(o.data.size(), 1024u);
            for (size_t k = 0; k < 1024; ++k) EXPECT_LE(o.data[k], 63) << "component " << k;
            break;
        case kind::font:
            EXPECT_EQ(o.type, fourcc("FONT"));
            break;
        case kind::placeholder:
        case kind::opaque:
        case kind::sprite: {
            bmp_view v = view_bitmap(o);
            // True colour without the alpha flag: magenta must stay the mask.
            ASSERT_EQ(v.bits, 32);
            ASSERT_NE(v.px, nullptr) << "pixel data size";
            ASSERT_GT(v.w, 0);
            ASSERT_GT(v.h, 0);
            int magenta = 0;
            for (int y = 0; y < v.h; ++y)
                for (int x = 0; x < v.w; ++x) magenta += v.at(x, y) == 0xFF00FF;
            if (main_kind(i) == kind::opaque) {
                EXPECT_EQ(magenta, 0) << "opaque bitmap shows magenta";
            }
            if (main_kind(i) == kind::sprite) {
                EXPECT_LT(magenta, v.w * v.h) << "sprite is all transparent";
            }
            break;
        }
        }
    }
}

TEST_F(DataSet, MainBitmapsHaveTheSizesTheScreensDependOn)
{
    std::vector<raw_object> objs;
    ASSERT_TRUE(read_datafile(file("data/data.dat"), data_pw().c_str(), &objs));
    ASSERT_EQ(objs.size(), 131u);
    auto bm = [&](int i) { return view_bitmap(objs[i]); };
    struct exact {
        int index, w, h;
    };
    for (exact e : {exact{1, 566, 128}, exact{2, 566, 128}, exact{3, 566, 128}, exact{4, 566, 128},
                    exact{5, 566, 128}, exact{15, 16, 100}, exact{70, 640, 480}, exact{126, 640, 480},
                    exact{100, 132, 124}}) {
        EXPECT_EQ(bm(e.index).w, e.w) << "object " << e.index;
        EXPECT_EQ(bm(e.index).h, e.h) << "object " << e.index;
    }
    // The clock: the dial centre is the hand's rotation centre.
    int s = bm(13).w;
    // The offsets tie the two bitmaps together: a hand 64 pixels square needs a dial bitmap of 120
    // by 100. Change one and the other must follow.
    EXPECT_EQ(bm(13).h, s);
    EXPECT_EQ(bm(12).w, 56 + s);
    EXPECT_EQ(bm(12).h, 36 + s);
    // Floor tiles: ends 21 wide, middles 16, one height per theme and for all.
    int tile_h = bm(17).h;
    // Each theme owns three consecutive objects from 17 on: left end, middle, right end. Theme 2
    // is 23, 24 and 25; theme 10 ends at 49, just before the first font at 50.
    for (int t = 0; t < 11; ++t) {
        EXPECT_EQ(bm(17 + 3 * t).w, 21) << "theme " << t;
        EXPECT_EQ(bm(18 + 3 * t).w, 16) << "theme " << t;
        EXPECT_EQ(bm(19 + 3 * t).w, 21) << "theme " << t;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(bm(17 + 3 * t + k).h, tile_h);
    }
    // The wall hides the screen edges on every row: columns 38..74 opaque.
    bmp_view wall = bm(100);
    // Fatal, so a hole in the wall is reported once and not for each of its pixels.
    for (int y = 0; y < wall.h; ++y)
        for (int x = 38; x <= 74; ++x) ASSERT_NE(wall.at(x, y), 0xFF00FF) << x << "," << y;
    // Stacked stripes and walls join: the wall tiles both ways.
    for (int y = 0; y < wall.h; ++y) EXPECT_NE(wall.at(0, y), 0xFF00FF);
    EXPECT_LE(bm(67).h, 99) << "hurry-up banner must leave the screen before it is hidden";
    for (int i : {55, 62}) EXPECT_LE(bm(i).w, 640);
    for (int i : {55, 62}) EXPECT_LE(bm(i).h, 120);
    for (int i : {58, 59, 60, 61}) {
        EXPECT_LE(bm(i).w, 240);
        EXPECT_LE(bm(i).h, 260);
    }
    // Objects 64, 65 and 66 must share one width, whatever it is; no size is fixed here.
    EXPECT_EQ(bm(64).w, bm(66).w);
    EXPECT_EQ(bm(65).w, bm(66).w);
    EXPECT_LE(bm(71).w, 310);
    EXPECT_LE(bm(71).h, 200);
    EXPECT_LE(bm(125).w, 640);
    EXPECT_LE(bm(125).h, 260);
    for (int i = 74; i <= 85; ++i) EXPECT_LE(bm(i).w, 100) << i;
    for (int i = 90; i <= 99; ++i) EXPECT_LE(bm(i).w, 400) << i;
}

TEST_F(DataSet, FontsCoverTheTextAndKeepOneCellHeight)
{
    std::vector<raw_object> objs;
    ASSERT_TRUE(read_datafile(file("data/data.dat"), data_pw().c_str(), &objs));
    ASSERT_EQ(objs.size(), 131u);
    // Kept at hand to look up glyph colours: the fonts hold indexes into this palette, four bytes
    // an entry.
    const std::vector<uint8_t>& pal = objs[0].data;
    for (int i = 50; i <= 54; ++i) {
        SCOPED_TRACE("font " + std::to_string(i));
        std::map<int, glyph> g;
        std::string why;
        ASSERT_TRUE(parse_font(objs[i], &g, &why)) << why;
        // The two ranges are the printable characters of ASCII and the upper part of Latin-1.
        // Codes 127 to 159 are not asked for.
        for (int c = 32; c <= 126; ++c) ASSERT_TRUE(g.count(c)) << "character " << c;
        for (int c = 160; c <= 255; ++c) ASSERT_TRUE(g.count(c)) << "character " << c;
        int h = g['A'].h;
        std::set<int> widths;
        for (auto& [c, gl] : g) {
            EXPECT_EQ(gl.h, h) << "character " << c << " would bounce";
            // Widths are gathered below 127 only, so the monospace check for font 53 does not
            // cover the accented characters.
            if (c < 127) widths.insert(gl.w);
            bool ink = false;
            for (uint8_t p : gl.pix) {
                ink |= p != 0;
                // Every colour used must be a real palette colour, not black.
                if (p) {
                    // Index 10 reads palette bytes 40 to 42. Index 0 is skipped because it marks
                    // the empty pixels of a glyph.
                    EXPECT_GT(pal[p * 4] + pal[p * 4 + 1] + pal[p * 4 + 2], 0) << "index " << int(p);
                }
            }
            // The space, the no-break space (160) and the soft hyphen (173) may be blank; other
            // characters above 32 need at least one drawn pixel.
            if (c > 32 && c != 160 && c != 173) {
                EXPECT_TRUE(ink) << "character " << c << " is empty";
            }
        }
        if (i == 53) {
            EXPECT_EQ(widths.size(), 1u) << "the table font must be monospace";
        }
        if (i == 51) {
            EXPECT_GT(h, 12);
        }
        if (i == 54) {
            EXPECT_LE(h, 18);
        }
        if (i == 53) {
            EXPECT_LE(h, 12);
        }
        // The set is gathered over the whole font, so two glyphs that each use a different single
        // index fail as well.
        if (i == 53 || i == 54) {
            // Drawn in the game's colours: a single ink.
            std::set<int> inks;
            for (auto& [c, gl] : g)
                for (uint8_t p : gl.pix)
                    if (p) inks.insert(p);
            EXPECT_EQ(inks.size(), 1u);
        }
        if (i == 52) {
            EXPECT_EQ(g['$'].pix, g[0xA4].pix) << "the delete mark is reached both ways";
            EXPECT_NE(g['$'].pix, g['%'].pix);
        }
        if (i == 51) {
            EXPECT_NE(g['{'].pix, g['}'].pix) << "slider blocks";
        }
        if (i == 54) {
            EXPECT_NE(g['{'].pix, g['}'].pix);
            EXPECT_NE(g['~'].pix, g['}'].pix);
        }
    }
}

// ---- the other datafiles -----------------------------------------------------

TEST_F(DataSet, DatafilesOpenOnlyWithTheirPasswords)
{
    struct file_case {
        const char* name;
        std::string password;
        size_t objects;
    };
    for (const file_case& c : {file_case{"data/data.dat", data_pw(), 131}, file_case{"data/sfx15.dat", data_pw(), 22},
                               file_case{"data/loading.dat", SKYHOP_LOADER_PASSWORD, 2},
                               file_case{"data/com/default.dat", "", 1}}) {
        SCOPED_TRACE(c.name);
        std::vector<raw_object> objs;
        ASSERT_TRUE(read_datafile(file(c.name), c.password.empty() ? nullptr : c.password.c_str(), &objs));
        EXPECT_EQ(objs.size(), c.objects);
        if (!c.password.empty()) {
            // Separate lists, since read_datafile appends to what it is given and may leave
            // objects behind when it fails.
            std::vector<raw_object> none, wrong;
            EXPECT_FALSE(read_datafile(file(c.name), nullptr, &none));
            EXPECT_FALSE(read_datafile(file(c.name), "wrong!", &wrong));
        }
    }
    // The data password comes from the shared header, unscrambled as the game does.
    EXPECT_EQ(data_pw(), SKYHOP_DATA_PASSWORD);
}

TEST_F(DataSet, LoaderHoldsPaletteAndOpaqueLogo)
{
    std::vector<raw_object> objs;
    ASSERT_TRUE(read_datafile(file("data/loading.dat"), SKYHOP_LOADER_PASSWORD, &objs));
    ASSERT_GE(objs.size(), 2u);
    ASSERT_EQ(objs[0].type, fourcc("PAL "));
    ASSERT_EQ(objs[0].data.size(), 1024u);
    // In components of 0 to 63, the triple 63, 0, 63 is full magenta, so entry 0 holds the mask
    // colour.
    EXPECT_EQ(objs[0].data[0], 63);
    EXPECT_EQ(objs[0].data[1], 0);
    EXPECT_EQ(objs[0].data[2], 63);
    bmp_view v = view_bitmap(objs[1]);
    // A set pointer also proves 32-bit depth and the exact data size, which the pixel loop relies
    // on.
    ASSERT_NE(v.px, nullptr);
    EXPECT_LE(v.w, 640);
    EXPECT_LE(v.h, 400);
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) ASSERT_NE(v.at(x, y), 0xFF00FF);
    EXPECT_EQ(v.at(0, 0), 0xFFFFFF) << "the logo sits on the loader's white screen";
}

TEST_F(DataSet, EverySoundObjectIsAnOggStreamThatDecodes)
{
    std::vector<raw_object> objs;
    ASSERT_TRUE(read_datafile(file("data/sfx15.dat"), data_pw().c_str(), &objs));
    ASSERT_EQ(objs.size(), 22u);
    for (int i = 0; i < 22; ++i) {
        SCOPED_TRACE("sound " + std::to_string(i));
        ASSERT_NE(objs[i].type, fourcc("SAMP"));
        ASSERT_GE(objs[i].data.size(), 4u);
        // "OggS" is the capture pattern that opens an Ogg page. It is checked apart from the
        // decoding, so a failure tells a wrong format from a damaged stream.
        EXPECT_EQ(std::memcmp(objs[i].data.data(), "OggS", 4), 0);
        SAMPLE* s = logg_load_memory(objs[i].data.data(), objs[i].data.size());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bits, 16);
        // Longer than a hundredth of a second: at a rate of 44000 that is more than 440 samples.
        // This catches streams that decode to next to nothing.
        EXPECT_GT(s->len, static_cast<uint32_t>(s->freq / 100));
        // Effects played all the time stay short.
        if (i == 11 || i == 12 || i == 16) {
            // Under three tenths of a second; at 44100 the limit is 13230 samples.
            EXPECT_LT(s->len, static_cast<uint32_t>(s->freq * 3 / 10));
        }
        if (i == 2) {
            EXPECT_EQ(s->freq, 44000) << "the beat track's rate sets the speed measurement";
        }
        if (i == 2 || i == 3) {
            // Over ten seconds; for object 2 at 44000 that is more than 440000 samples.
            EXPECT_GT(s->len, static_cast<uint32_t>(s->freq * 10)) << "music loop";
        }
        destroy_sample(s);
    }
}

// ---- characters ------------------------------------------------------------

struct frame_rect {
    int x, y, w, h;
};

// Finds frames the way the game does: the top-left pixel is the background;
// scanning column by column, a frame starts at the first other pixel, its
// width is the run along its top row and its height the run down its left
// column.
std::vector<frame_rect> find_frames(const uint8_t* px, int pitch, int w, int h, int max_frames)
{
    std::vector<frame_rect> out;
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * pitch + x]; };
    // The corner pixel decides what counts as background, so a sheet must not have a frame
    // touching it.
    const uint8_t bg = at(0, 0);
    int col = 0;
    while (static_cast<int>(out.size()) < max_frames) {
        int fx = -1, fy = -1;
        // The inner break leaves the column only; the test on fx ends the outer loop.
        for (int x = col; x < w && fx < 0; ++x)
            for (int y = 0; y < h; ++y)
                if (at(x, y) != bg) {
                    fx = x;
                    fy = y;
                    break;
                }
        if (fx < 0) break;
        // Both runs start at the first pixel found and end at background or the sheet's edge.
        // Frames that touch sideways would merge into one, so a background column has to separate
        // them.
        int fw = 0, fh = 0;
        while (fx + fw < w && at(fx + fw, fy) != bg) ++fw;
        while (fy + fh < h && at(fx, fy + fh) != bg) ++fh;
        out.push_back({fx, fy, fw, fh});
        // The search goes on right of the frame: one at x 5 and 20 wide continues at 25. A second
        // frame below it in those columns would be passed over.
        col = fx + fw;
    }
    return out;
}

std::map<std::string, std::string> read_description(const fs::path& p)
{
    std::map<std::string, std::string> keys;
    std::ifstream f(p);
    std::string line;
    while (std::getline(f, line)) {
        // Lines that do not open with a bracket are treated as free text and skipped.
        if (line.empty() || line[0] != '[') continue;
        size_t close = line.find(']');
        if (close == std::string::npos) continue;
        std::string key = line.substr(0, close + 1);
        size_t start = line.find_first_not_of(" \t", close + 1);
        // A key followed by spaces or tabs alone is not stored, so looking it up finds nothing.
        if (start == std::string::npos) continue;
        size_t end = line.find_first_of(" \t\r\n", start);
        // The value is the first word after the key: "[pause] a.ogg loud" stores "a.ogg" under
        // "[pause]", brackets included. A repeated key keeps its last value.
        keys[key] = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return keys;
}

// Inherits the data set check in SetUp, which therefore runs again for each character name.
class Character : public DataSet, public ::testing::WithParamInterface<const char*> {};

TEST_P(Character, DescriptionFramesAndSoundsFollowTheCharacterRules)
{
    const std::string name = GetParam();
    fs::path dir = fs::path(file("characters")) / name;
    std::map<std::string, std::string> keys = read_description(dir / (name + ".txt"));
    // Must come before the lookup below, because operator[] on a map would add an empty entry for
    // a missing key.
    ASSERT_TRUE(keys.count("[frames]"));
    // Frames: an 8-bit picture without transparency entries.
    std::vector<uint8_t> png = read_bytes(dir / keys["[frames]"]);
    ASSERT_FALSE(png.empty());
    // Walks the PNG chunks after the 8-byte signature. A chunk is its length, type, data and
    // checksum, so 12 bytes more than its length: IHDR with 13 data bytes leads from 8 to 33. The
    // loop condition keeps the length and type readable.
    for (size_t i = 8; i + 8 <= png.size();) {
        uint32_t len = (uint32_t(png[i]) << 24) | (png[i + 1] << 16) | (png[i + 2] << 8) | png[i + 3];
        EXPECT_NE(std::string(reinterpret_cast<const char*>(&png[i + 4]), 4), "tRNS");
        i += 12 + len;
    }
    SDL_Surface* s = png_io_decode(png.data(), png.size());
    ASSERT_NE(s, nullptr);
    // Everything below treats a byte as a palette index, which holds for this format alone.
    ASSERT_EQ(s->format, SDL_PIXELFORMAT_INDEX8);
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    EXPECT_EQ(px[0], 255) << "the background is index 255";
    // The pitch is passed apart from the width because SDL may pad the rows. The search stops at
    // 15 frames, so a sheet with more still passes.
    std::vector<frame_rect> f = find_frames(px, s->pitch, s->w, s->h, 15);
    ASSERT_EQ(f.size(), 15u) << "not enough frames";
    const int h0 = f[0].h;
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // Frame 12 is exempt from the common height and, further down, from the feet check.
        if (i == 12) {
            EXPECT_EQ(f[i].w, f[i].h) << "the spin frame is square";
        } else {
            EXPECT_EQ(f[i].h, h0);
        }
        EXPECT_LE(f[i].w, 80);
        // The whole rectangle is frame (no background inside), with
        // transparent fill and drawn pixels, and feet on the bottom row.
        int clear = 0, drawn = 0, bottom = 0;
        for (int y = f[i].y; y < f[i].y + f[i].h; ++y)
            for (int x = f[i].x; x < f[i].x + f[i].w; ++x) {
                uint8_t p = px[static_cast<size_t>(y) * s->pitch + x];
                // Index 255 is background and index 0 the transparent fill. A 255 inside the
                // rectangle means its top row and left column did not describe the whole frame.
                ASSERT_NE(p, 255);
                (p == 0 ? clear : drawn)++;
                if (p && y == f[i].y + f[i].h - 1) ++bottom;
            }
        EXPECT_GT(clear, 0);
        // More than an eighth of the area must be drawn: for 40 by 60 pixels, more than 300.
        EXPECT_GT(drawn, f[i].w * f[i].h / 8);
        if (i != 12) {
            EXPECT_GT(bottom, 0) << "feet on the bottom row";
        }
    }
    // Frames differ from one another (except the stand/blink pair, which differ in the eyes only).
    auto frame_bytes = [&](int i) {
        // Copies row by row, leaving out the row padding and the neighbouring frames.
        std::string v;
        for (int y = f[i].y; y < f[i].y + f[i].h; ++y)
            v.append(reinterpret_cast<const char*>(px) + static_cast<size_t>(y) * s->pitch + f[i].x,
                     static_cast<size_t>(f[i].w));
        return v;
    };
    std::set<std::string> distinct;
    for (int i = 0; i < 15; ++i) distinct.insert(frame_bytes(i));
    // A set drops equal strings, so two identical frames would bring the size below 15.
    EXPECT_EQ(distinct.size(), 15u);
    SDL_DestroySurface(s);
    // Every sound named decodes.
    for (auto& [key, fname] : keys) {
        // Any other key is taken to name a sound file; a new key with another kind of value needs
        // an exception here.
        if (key == "[frames]") continue;
        SCOPED_TRACE(key);
        std::vector<uint8_t> bytes = read_bytes(dir / fname);
        ASSERT_FALSE(bytes.empty());
        SAMPLE* smp = logg_load_memory(bytes.data(), bytes.size());
        ASSERT_NE(smp, nullptr);
        destroy_sample(smp);
    }
}

// Each name is both the folder and the stem of the description file in it. A character added to
// the set is not checked until it is listed here.
INSTANTIATE_TEST_SUITE_P(Shipped, Character, ::testing::Values("rodney_the_homeboy", "mia_the_climber"));

TEST_F(DataSet, DefaultCharacterHasAllEightSounds)
{
    std::map<std::string, std::string> keys =
        read_description(fs::path(file("characters/rodney_the_homeboy/rodney_the_homeboy.txt")));
    // Looks at the keys only; the parameterised test above decodes the files they name.
    for (const char* k : {"[frames]", "[jumplo]", "[jumpmed]", "[jumphi]", "[death]", "[edge]", "[greeting]",
                          "[pause]", "[bgmusic]"})
        EXPECT_TRUE(keys.count(k)) << k;
}

// ---- regeneration ----------------------------------------------------------

std::map<std::string, std::vector<uint8_t>> all_files(const fs::path& dir)
{
    std::map<std::string, std::vector<uint8_t>> out;
    // Keyed by the path relative to `dir`, so trees under different roots can be compared name by
    // name.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = read_bytes(e.path());
    return out;
}

TEST_F(DataSet, RegeneratingGivesTheSameBytes)
{
    // scratch_folder empties the folder first, so files from an earlier run cannot count as
    // generated.
    const fs::path again = scratch_folder("datagen_again");
    data_set_options o;
    o.out_dir = again.string();
    ASSERT_TRUE(write_data_set(o));
    auto a = all_files(built() / "data"), b = all_files(again / "data");
    // The prefix keeps character files apart from data files of the same relative name in the one
    // map.
    for (auto& [name, bytes] : all_files(built() / "characters")) a["characters/" + name] = bytes;
    for (auto& [name, bytes] : all_files(again / "characters")) b["characters/" + name] = bytes;
    // Guards against two nearly empty sets comparing equal. With equal sizes, finding each name of
    // `a` in `b` then proves that both hold the same names.
    ASSERT_GE(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    for (auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        // Compared inside EXPECT_TRUE so that a difference reports the file name and not the
        // contents.
        EXPECT_TRUE(bytes == b[name]) << name << " differs";
    }
}

}  // namespace

// ---- the game's own loader ------------------------------------------------

TEST_F(DataSet, GameDatafileLoaderLoadsEveryFileWithItsPassword)
{
    struct file_case {
        const char* name;
        std::string password;
        int objects;
    };
    for (const file_case& c : {file_case{"data/data.dat", data_pw(), 131}, file_case{"data/sfx15.dat", data_pw(), 22},
                               file_case{"data/loading.dat", SKYHOP_LOADER_PASSWORD, 2},
                               file_case{"data/com/default.dat", "", 1}}) {
        SCOPED_TRACE(c.name);
        // Set for this one load and reset before the result is checked, so a failed assertion does
        // not leave the password to the next test.
        packfile_password(c.password.empty() ? nullptr : c.password.c_str());
        DATAFILE* d = load_datafile(file(c.name).c_str());
        packfile_password(nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(count_objects(d), c.objects);
        for (int i = 0; i < count_objects(d); ++i) {
            EXPECT_NE(d[i].dat, nullptr) << i;
            // What the drawing code casts each object to must be what it is.
            if (d[i].type == DAT_BITMAP) {
                // The type is tested first because `dat` is an untyped pointer, and the cast is
                // right for bitmaps alone.
                const BITMAP* b = static_cast<const BITMAP*>(d[i].dat);
                EXPECT_GT(b->w, 0) << i;
                EXPECT_GT(b->h, 0) << i;
            }
        }
        if (std::string(c.name) == "data/data.dat") {
            EXPECT_EQ(d[0].type, DAT_PALETTE);
            for (int i = 50; i <= 54; ++i)
                EXPECT_EQ(d[i].type, DAT_FONT) << i;
        }
        if (std::string(c.name) == "data/sfx15.dat") {
            // The sound objects are Ogg streams the game decodes from memory.
            for (int i = 0; i < c.objects; ++i) {
                // Repeats the decoding on the bytes as load_datafile delivers them, with the size
                // it recorded, where the earlier sound test used the raw parser's copy.
                SAMPLE* s = logg_load_memory(d[i].dat, static_cast<size_t>(d[i].size));
                EXPECT_NE(s, nullptr) << i;
                destroy_sample(s);
            }
        }
        unload_datafile(d);
    }
}
