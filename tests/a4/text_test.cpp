// Text placement and colours for monochrome and colour fonts, the missing-
// glyph rule, the built-in font and the recorded text operation.
#include "a4_fixture.h"

#include <cstdlib>
#include <string>

#include "a4/a4_font_builtin.h"
#include "a4/a4_dl.h"

namespace {

// The three colours must differ from one another, as picture() tells them apart by value. They are
// 32-bit colours; tests that run at several depths pick their own with some_colour.
constexpr int BG = 0x102030;
constexpr int FG = 0xC0FFEE;
constexpr int PAPER = 0x0A0B0C;

// A monochrome font built from rows of '#' and '.', one string per glyph
// row; the glyph's width is the length of its rows.
struct mono_glyph {
    int ch;
    std::vector<std::string> rows;
};

// Gives each glyph a range of its own, from ch up to but not including ch + 1, so a font may hold
// scattered characters. The glyph records and their bits are allocated with calloc and handed to
// the font, which the tests release through destroy_font.
FONT* make_mono(int height, const std::vector<mono_glyph>& glyphs)
{
    FONT* f = a4_font_create(height, 0, int(glyphs.size()));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const mono_glyph& mg = glyphs[i];
        FONT_RANGE& r = f->ranges[i];
        r.begin = mg.ch;
        r.end = mg.ch + 1;
        r.glyphs = static_cast<FONT_GLYPH*>(std::calloc(1, sizeof(FONT_GLYPH)));
        FONT_GLYPH& g = r.glyphs[0];
        g.h = int(mg.rows.size());
        // A glyph without rows gets size 0 and keeps a null bits pointer, which
        // EmptyGlyphsStillAdvance builds on.
        g.w = g.h ? int(mg.rows[0].size()) : 0;
        if (g.w < 1 || g.h < 1)
            continue;
        const int stride = (g.w + 7) / 8;
        g.bits = static_cast<unsigned char*>(std::calloc(size_t(stride * g.h), 1));
        // The leftmost pixel is the top bit of a byte, so x = 0 sets 0x80 of byte 0 and x = 9
        // would set 0x40 of byte 1. g.w comes from the first row, so the other rows must be at
        // least as long.
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                if (mg.rows[y][x] == '#')
                    g.bits[y * stride + x / 8] |= 0x80 >> (x % 8);
    }
    return f;
}

// Frees the font when font_ptr goes out of scope, also when a failed ASSERT returns early.
struct font_deleter {
    void operator()(FONT* f) const { destroy_font(f); }
};
using font_ptr = std::unique_ptr<FONT, font_deleter>;

class TextTest : public A4Test {
protected:
    // The rows of a bitmap as strings: '#' for fg, 'o' for bg, '.' for the
    // paper it was filled with, '?' for anything else.
    static std::vector<std::string> picture(const BITMAP* b, int fg = FG, int bg = BG, int paper = PAPER)
    {
        std::vector<std::string> rows;
        for (int y = 0; y < b->h; ++y) {
            std::string s;
            for (int x = 0; x < b->w; ++x) {
                int c = getpixel(b, x, y);
                // Tests fg, then bg, then paper, so equal colours would be reported as the first
                // of them; callers must pass distinct values in the bitmap's own depth.
                s += c == fg ? '#' : c == bg ? 'o' : c == paper ? '.' : '?';
            }
            rows.push_back(s);
        }
        return rows;
    }
    BITMAP* paper(int depth, int w, int h, int colour = PAPER)
    {
        BITMAP* b = make(depth, w, h);
        clear_to_color(b, colour);
        return b;
    }
};

}  // namespace

TEST_F(TextTest, BuiltInFontCoversItsRanges)
{
    ASSERT_EQ(font, &a4_default_font);
    EXPECT_EQ(font->height, 8);
    EXPECT_EQ(font->color, 0);
    EXPECT_EQ(font->serial, -256);
    ASSERT_EQ(font->num_ranges, 4);
    int glyphs = 0;
    for (int r = 0; r < font->num_ranges; ++r)
        glyphs += font->ranges[r].end - font->ranges[r].begin;
    // Agrees with 96 + 95 + 128 + 1 for the spans 32 to 127, 161 to 255, 256 to 383 and the euro
    // sign 8364, whose ends are looked up below.
    EXPECT_EQ(glyphs, 320);
    for (int ch : {32, 65, 127, 161, 255, 256, 383, 8364}) {
        const FONT_GLYPH* g = a4_font_glyph(font, ch);
        ASSERT_NE(g, nullptr) << ch;
        EXPECT_EQ(g->w, 8);
        EXPECT_EQ(g->h, 8);
    }
    // Characters outside the ranges fall back to '^'.
    EXPECT_EQ(a4_font_glyph(font, 128), a4_font_glyph(font, '^'));
    EXPECT_EQ(a4_font_glyph(font, 0x4E2D), a4_font_glyph(font, '^'));
    EXPECT_EQ(text_height(font), 8);
    EXPECT_EQ(text_length(font, ""), 0);
    // Characters are counted, not bytes: the euro sign takes 3 bytes, so these 6 bytes are 4 cells
    // of 8 pixels.
    EXPECT_EQ(text_length(font, "Hi \xE2\x82\xAC"), 32);
    // Letters and digits are visible, and different from one another.
    for (int ch = 33; ch < 127; ++ch) {
        int set = 0;
        // The table starts at the space, hence ch - 32. The loop stops before 127 because that
        // cell is blank.
        for (unsigned char row : a4_builtin_ascii[ch - 32])
            set += row != 0;
        EXPECT_GT(set, 0) << char(ch);
    }
    EXPECT_NE(std::memcmp(a4_builtin_ascii['O' - 32], a4_builtin_ascii['0' - 32], 8), 0);

    destroy_font(font);
    destroy_font(nullptr);
    EXPECT_EQ(font->height, 8) << "the built-in font is never freed";
}

// Compares the drawing with the raw glyph table. The 8x8 cell at (3, 2) covers columns 3 to 10 and
// rows 2 to 9, so table row y - 2 and bit 0x80 >> (x - 3) belong to pixel (x, y).
TEST_F(TextTest, MonochromeGlyphsArePlacedBitForBit)
{
    for (int depth : {8, 15, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        const int fg = some_colour(depth, 1), bg = some_colour(depth, 2), pap = some_colour(depth, 3);
        BITMAP* b = paper(depth, 20, 12, pap);
        textout_ex(b, font, "A", 3, 2, fg, -1);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool in = x >= 3 && x < 11 && y >= 2 && y < 10;
                const bool bit = in && (a4_builtin_ascii['A' - 32][y - 2] & (0x80 >> (x - 3)));
                ASSERT_EQ(getpixel(b, x, y), bit ? fg : pap) << x << "," << y;
            }
        }
        // With a background the whole cell is painted, nothing around it.
        textout_ex(b, font, "A", 3, 2, fg, bg);
        // Drawn over the first pass without clearing: the set bits are fg already and the clear
        // bits turn from pap to bg.
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool in = x >= 3 && x < 11 && y >= 2 && y < 10;
                const bool bit = in && (a4_builtin_ascii['A' - 32][y - 2] & (0x80 >> (x - 3)));
                ASSERT_EQ(getpixel(b, x, y), !in ? pap : bit ? fg : bg) << x << "," << y;
            }
        }
    }
}

TEST_F(TextTest, ShortGlyphsAreCentredAndOnlyTheirCellsPainted)
{
    font_ptr f(make_mono(8, {{'a', {"#..#", ".##.", ".##.", "#..#", "#..#", "####"}},  // 6 rows
                             {'b', {"#.#", ".#.", "#.#"}}}));                         // 3 rows
    BITMAP* b = paper(32, 9, 10);
    // XOR and translucent modes do not affect monochrome text.
    drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
    textout_ex(b, f.get(), "ab", 1, 1, FG, BG);
    solid_mode();
    EXPECT_EQ(picture(b), (std::vector<std::string>{
                              ".........",
                              ".........",  // row y: above the 6-row glyph
                              ".#oo#....",  // 'a' starts (8 - 6) / 2 = 1 row down
                              ".o##o#o#.",  // 'b' starts (8 - 3) / 2 = 2 rows down
                              ".o##oo#o.",
                              ".#oo##o#.",
                              ".#oo#....",
                              ".####....",
                              ".........",  // the font's last row: not painted
                              ".........",
                          }));
}

// For the 9-pixel text at x = 100 the centred form starts at 100 - 9 / 2 = 96, the half rounded
// down, and the right-aligned one at 100 - 9 = 91, so its last pixel is 99.
TEST_F(TextTest, AlignmentUsesTheMeasuredWidth)
{
    font_ptr f(make_mono(1, {{'a', {"####"}}, {'b', {"#####"}}}));  // "ab" is 9 wide
    struct row {
        void (*out)(BITMAP*, const FONT*, const char*, int, int, int, int);
        int first;
    } rows[] = {{textout_ex, 100}, {textout_centre_ex, 96}, {textout_right_ex, 91}};
    for (const row& r : rows) {
        BITMAP* b = paper(32, 120, 1);
        r.out(b, f.get(), "ab", 100, 0, FG, -1);
        EXPECT_EQ(getpixel(b, r.first - 1, 0), PAPER);
        for (int x = r.first; x < r.first + 9; ++x)
            EXPECT_EQ(getpixel(b, x, 0), FG) << x;
        EXPECT_EQ(getpixel(b, r.first + 9, 0), PAPER);
    }

    // The printf forms format first, then place as textout.
    BITMAP* b = paper(32, 120, 1);
    textprintf_right_ex(b, f.get(), 100, 0, FG, -1, "%c%c", 'b', 'a');
    EXPECT_EQ(getpixel(b, 90, 0), PAPER);
    EXPECT_EQ(getpixel(b, 91, 0), FG);
    EXPECT_EQ(getpixel(b, 99, 0), FG);
    EXPECT_EQ(getpixel(b, 100, 0), PAPER);
    textprintf_centre_ex(b, f.get(), 50, 0, FG, -1, "%s", "a");
    EXPECT_EQ(getpixel(b, 47, 0), PAPER);
    EXPECT_EQ(getpixel(b, 48, 0), FG);
}

// An unknown character takes the glyph of '^' if the font has one, giving 2 + 3 + 2 = 7, and
// otherwise no width, giving 2 + 2 = 4. The string literal is split because a hex escape would
// swallow the following 'a' as another digit.
TEST_F(TextTest, MissingGlyphsDrawAsCaretOrNotAtAll)
{
    font_ptr with_caret(make_mono(1, {{'a', {"##"}}, {'^', {"#.#"}}}));
    font_ptr without(make_mono(1, {{'a', {"##"}}}));

    // "a", U+00E9 (unknown), "a".
    const char* text = "a\xC3\xA9" "a";
    EXPECT_EQ(text_length(with_caret.get(), text), 7);
    EXPECT_EQ(text_length(without.get(), text), 4);

    BITMAP* b = paper(32, 9, 1);
    textout_ex(b, with_caret.get(), text, 0, 0, FG, BG);
    EXPECT_EQ(picture(b)[0], "###o###..");
    clear_to_color(b, PAPER);
    textout_ex(b, without.get(), text, 0, 0, FG, BG);
    EXPECT_EQ(picture(b)[0], "####.....") << "skipped without advancing";
}

TEST_F(TextTest, EmptyGlyphsStillAdvance)
{
    font_ptr f(make_mono(1, {{'a', {"##"}}, {' ', {}}}));
    // make_mono left w at 0. The 3 columns are skipped and stay paper although BG is given, as a
    // cell without rows has nothing to paint.
    f->ranges[1].glyphs[0].w = 3;  // a space: width but no rows
    BITMAP* b = paper(32, 8, 1);
    textout_ex(b, f.get(), "a a", 0, 0, FG, BG);
    EXPECT_EQ(picture(b)[0], "##...##.");
}

TEST_F(TextTest, ClippingKeepsTextInsideTheClipRectangle)
{
    BITMAP* b = paper(32, 16, 10);
    // The two cells cover columns -3 to 12 and rows -1 to 6, so they fill the whole clip
    // rectangle, whose edges 9 and 6 are included.
    set_clip_rect(b, 2, 3, 9, 6);
    textout_ex(b, font, "\x7F\x7F", -3, -1, FG, BG);  // DEL: a blank cell, all bg
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool in = x >= 2 && x <= 9 && y >= 3 && y <= 6;
            ASSERT_EQ(getpixel(b, x, y), in ? BG : PAPER) << x << "," << y;
        }

    // Drawn entirely outside: still touched.
    const unsigned gen = b->gen;
    // gen rises here, whereas draw_sprite leaves it alone when nothing is visible.
    textout_ex(b, font, "A", 100, 100, FG, BG);
    EXPECT_NE(b->gen, gen);

    // Null arguments do nothing.
    textout_ex(nullptr, font, "A", 0, 0, FG, BG);
    textout_ex(b, nullptr, "A", 0, 0, FG, BG);
    textout_ex(b, font, nullptr, 0, 0, FG, BG);
    textprintf_ex(b, nullptr, 0, 0, FG, BG, "%d", 1);
}

namespace {

// A colour font: each entry is (character, glyph bitmap or null).
FONT* make_colour(int height, const std::vector<std::pair<int, BITMAP*>>& glyphs)
{
    // The second argument 1 marks a colour font; make_mono passes 0 for a monochrome one.
    FONT* f = a4_font_create(height, 1, int(glyphs.size()));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        FONT_RANGE& r = f->ranges[i];
        r.begin = glyphs[i].first;
        r.end = r.begin + 1;
        r.glyphs = static_cast<FONT_GLYPH*>(std::calloc(1, sizeof(FONT_GLYPH)));
        r.glyphs[0].bmp = glyphs[i].second;
        if (glyphs[i].second) {
            r.glyphs[0].w = glyphs[i].second->w;
            r.glyphs[0].h = glyphs[i].second->h;
        }
    }
    return f;
}

// Draws rows of a small glyph: characters are palette indexes or colours.
BITMAP* glyph_bitmap(int depth, const std::vector<std::vector<int>>& rows)
{
    // Width comes from the first row, so rows must not be empty and the others must be at least as
    // long. Made with create_bitmap_ex rather than the fixture's make, as the bitmap is handed to
    // a font.
    BITMAP* b = create_bitmap_ex(depth, int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            putpixel(b, x, y, rows[y][x]);
    return b;
}

}  // namespace

TEST_F(TextTest, ColourGlyphsKeepTheirColoursWithFgMinusOne)
{
    // Palette entries have 6 bits per channel, so 63 converts to 255. They are set before the text
    // is drawn, so that indexes 5 and 9 of the 8-bit glyph come out red and blue.
    a4_current_palette[5] = {63, 0, 0, 0};
    a4_current_palette[9] = {0, 0, 63, 0};
    const int red = makecol32(255, 0, 0), blue = makecol32(0, 0, 255);
    const int green = makecol32(0, 255, 0), mask = MASK_COLOR_32;
    const int mask16 = MASK_COLOR_16, white16 = makecol16(255, 255, 255);
    font_ptr f(make_colour(4, {
                                  {'a', glyph_bitmap(8, {{5, 0}, {0, 9}})},                     // 2x2 indexed
                                  {'b', glyph_bitmap(32, {{green, mask, green}})},              // 3x1 same depth
                                  {'c', glyph_bitmap(16, {{white16, mask16}, {mask16, white16}})},  // converted
                                  {'d', nullptr},                                               // no bitmap
                              }));
    BITMAP* b = paper(32, 9, 4);
    // Widths 2, 0, 3 and 2 put 'a' at column 0, 'b' at 2 and 'c' at 5, 7 columns in total. Fg -1
    // asks for the glyphs' own colours and bg -1 for no background.
    textout_ex(b, f.get(), "adbc", 0, 0, -1, -1);
    const int white = makecol32(255, 255, 255);
    auto px = [&](int x, int y) { return getpixel(b, x, y); };
    // 'a' 2 rows high in a 4-row font: one row down. Index 0 is transparent.
    EXPECT_EQ(px(0, 0), PAPER);
    EXPECT_EQ(px(0, 1), red);
    EXPECT_EQ(px(1, 1), PAPER);
    EXPECT_EQ(px(0, 2), PAPER);
    EXPECT_EQ(px(1, 2), blue);
    // 'd' has no bitmap: 'b' follows right after 'a', at row (4 - 1) / 2.
    EXPECT_EQ(px(2, 1), green);
    EXPECT_EQ(px(3, 1), PAPER) << "mask colour is transparent";
    EXPECT_EQ(px(4, 1), green);
    // 'c' is converted with its transparency kept.
    EXPECT_EQ(px(5, 1), white);
    EXPECT_EQ(px(6, 1), PAPER);
    EXPECT_EQ(px(5, 2), PAPER);
    EXPECT_EQ(px(6, 2), white);
    EXPECT_EQ(px(7, 1), PAPER);
    EXPECT_EQ(text_length(f.get(), "adbc"), 7);
}

// With fg given, an 8-bit glyph serves as a stencil: indexes 1, 3 and 7 alike become fg, and index
// 0 becomes bg, or stays paper when bg is -1.
TEST_F(TextTest, IndexedColourGlyphsTakeFgAndBg)
{
    font_ptr f(make_colour(2, {{'a', glyph_bitmap(8, {{3, 0, 7}, {0, 1, 0}})}}));
    for (int depth : {8, 16, 32}) {
        SCOPED_TRACE(depth);
        const int fg = some_colour(depth, 4), bg = some_colour(depth, 5), pap = some_colour(depth, 6);
        BITMAP* b = paper(depth, 4, 2, pap);
        textout_ex(b, f.get(), "a", 0, 0, fg, bg);
        EXPECT_EQ(picture(b, fg, bg, pap), (std::vector<std::string>{"#o#.", "o#o."}));
        clear_to_color(b, pap);
        textout_ex(b, f.get(), "a", 0, 0, fg, -1);
        EXPECT_EQ(picture(b, fg, bg, pap), (std::vector<std::string>{"#.#.", ".#.."}));
    }
}

// The expected background is made with rectfill under the same mode and blender: the cell is 2
// wide and 3 high, from (1, 0) to (2, 2). Both drawings come before solid_mode(), so both see the
// translucent mode.
TEST_F(TextTest, ColourFontBackgroundFollowsTheDrawingModeButGlyphsStayOpaque)
{
    const int green = makecol32(0, 255, 0);
    font_ptr f(make_colour(3, {{'a', glyph_bitmap(32, {{green, MASK_COLOR_32}})}}));
    BITMAP* b = paper(32, 4, 4);
    BITMAP* expected = paper(32, 4, 4);
    set_trans_blender(0, 0, 0, 128);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(expected, 1, 0, 2, 2, BG);  // the background as a translucent fill
    textout_ex(b, f.get(), "a", 1, 0, -1, BG);
    solid_mode();
    const int blended = getpixel(expected, 1, 0);
    // Makes sure the blend really mixed the two colours; otherwise an opaque or absent background
    // could pass unnoticed.
    ASSERT_NE(blended, BG);
    ASSERT_NE(blended, PAPER);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The glyph sits at row (3 - 1) / 2 = 1. Its mask pixel at (2, 1) must show the
            // blended background.
            const bool glyph = x == 1 && y == 1;  // 1-row glyph in a 3-row font
            EXPECT_EQ(getpixel(b, x, y), glyph ? green : getpixel(expected, x, y)) << x << "," << y;
        }

    // An empty text paints no background.
    BITMAP* c = paper(32, 4, 4);
    textout_ex(c, f.get(), "", 1, 0, -1, BG);
    EXPECT_EQ(picture(c, FG, BG, PAPER), (std::vector<std::string>(4, "....")));
}

// Colour 0 (black, or palette index 0) is a background like any other;
// only a negative one leaves the paper showing. Each kind of glyph paints
// its background through its own path.
TEST_F(TextTest, BackgroundColourZeroIsPainted)
{
    font_ptr indexed(make_colour(2, {{'a', glyph_bitmap(8, {{3, 0}, {0, 1}})}}));
    const int green = makecol32(0, 255, 0);
    // A 2x1 glyph in a 2-row font sits at row (2 - 1) / 2 = 0, so row 1 of the cell is background
    // alone, giving "oo.".
    font_ptr own(make_colour(2, {{'a', glyph_bitmap(32, {{green, MASK_COLOR_32}})}}));
    const struct {
        const char* what;
        const FONT* f;
        int fg;
        std::vector<std::string> want;  // '#' fg (or the glyph's green), 'o' colour 0
    } cases[] = {
        {"monochrome glyph", font, FG, {}},
        {"indexed colour glyph with fg", indexed.get(), FG, {"#o.", "o#."}},
        {"colour glyph in its own colours", own.get(), -1, {"#o.", "oo."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // In its own colours the glyph is green, so picture() gets green as the '#' colour.
        const int fg = c.fg < 0 ? green : c.fg;
        // The built-in font has no want picture; its cell is compared with the glyph table
        // instead. Columns 8 and 9 lie past the cell and stay paper.
        if (c.f == font) {
            // The built-in font's '-' has clear bits all around its bar.
            BITMAP* b = paper(32, 10, 8);
            textout_ex(b, font, "-", 0, 0, FG, 0);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 10; ++x) {
                    const bool bit = x < 8 && (a4_builtin_ascii['-' - 32][y] & (0x80 >> x));
                    ASSERT_EQ(getpixel(b, x, y), x >= 8 ? PAPER : bit ? FG : 0) << x << "," << y;
                }
            continue;
        }
        BITMAP* b = paper(32, 3, 2);
        textout_ex(b, c.f, "a", 0, 0, c.fg, 0);
        EXPECT_EQ(picture(b, fg, 0, PAPER), c.want);
    }

    // The draw list keeps the background too.
    a4_dl_enable(true);
    BITMAP* canvas = make(32, 640, 480);
    a4_dl_mark_canvas(canvas);
    textout_ex(canvas, font, "x", 0, 0, FG, 0);
    const draw_list* list = a4_dl_get(canvas);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count, 0);
    // Colour 0 must be recorded as 0, distinct from -1, which stands for no background.
    EXPECT_EQ(list->ops[list->count - 1].background, 0);
}

// Each 'a' is one pixel wide, so pixel 510 belongs to the 511th byte. The bitmap is 600 wide, so
// the stop at 511 comes from the formatting and not from the edge.
TEST_F(TextTest, PrintfOutputIsCutTo511Bytes)
{
    font_ptr f(make_mono(1, {{'a', {"#"}}}));
    BITMAP* b = paper(32, 600, 1);
    const std::string long_text(600, 'a');
    textprintf_ex(b, f.get(), 0, 0, FG, -1, "%s", long_text.c_str());
    EXPECT_EQ(getpixel(b, 510, 0), FG);
    EXPECT_EQ(getpixel(b, 511, 0), PAPER);
}

TEST_F(TextTest, EachCallRecordsOneTextOperation)
{
    a4_dl_enable(true);
    BITMAP* canvas = make(32, 640, 480);
    a4_dl_mark_canvas(canvas);
    const draw_list* list = a4_dl_get(canvas);
    ASSERT_NE(list, nullptr);
    const int before = list->count;
    textprintf_centre_ex(canvas, font, 320, 10, FG, -1, "Score %d", 1234);
    ASSERT_EQ(list->count, before + 1);
    const draw_op& op = list->ops[list->count - 1];
    EXPECT_EQ(op.kind, DL_OP_TEXT);
    EXPECT_STREQ(op.text, "Score 1234");
    EXPECT_EQ(op.font, font);
    // 10 characters of 8 pixels are 80 wide, so the centred x of 320 is recorded as 280.
    EXPECT_EQ(op.x1, 320 - 80 / 2) << "the placed position";
    EXPECT_EQ(op.y1, 10);
    EXPECT_EQ(op.background, -1);

    const std::string long_text(600, 'x');
    textprintf_ex(canvas, font, 0, 0, FG, BG, "%s", long_text.c_str());
    EXPECT_EQ(std::strlen(list->ops[list->count - 1].text), 511u);
    textout_ex(canvas, nullptr, "x", 0, 0, FG, BG);
    // The long text is the second operation; the call with a null font adds none.
    EXPECT_EQ(list->count, before + 2) << "nothing recorded without a font";
}
