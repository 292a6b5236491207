// Font objects of datafiles: fixed 8-pixel fonts, proportional fonts of
// 8-bit glyphs, and fonts of character ranges.
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_errno.h"
#include "a4/a4_font.h"
#include "a4/a4_packfile.h"

namespace {

constexpr int FIRST_CHAR = 32;
constexpr int GLYPHS_8BIT = 224;  // characters 32..255
constexpr int MAX_CHAR = 0x10FFFF;
constexpr int MAX_MONO_SIDE = 1024;

// Takes the partly built font, or null when there is none yet, so a caller can free it, set the
// error code and return null in one statement.
FONT* fail(FONT* f)
{
    if (f) a4_real_destroy_font(f);
    *allegro_errno = ENOMEM;
    return nullptr;
}

// An early refusal, made before memory is reserved for the glyphs. A stream that cannot tell its
// remaining length passes, so the readers must still cope with a short read.
bool fits(PACKFILE* f, int64_t bytes)
{
    int64_t left = a4_pack_remaining(f);
    return left < 0 || bytes <= left;
}

// The end is exclusive: begin 32 and count 224 give end 256. Zeroed glyphs have null bits and bmp,
// so in a font abandoned halfway the glyphs never read can be told apart.
FONT_GLYPH* new_glyphs(FONT_RANGE& r, int begin, int count)
{
    r.begin = begin;
    r.end = begin + count;
    r.glyphs = static_cast<FONT_GLYPH*>(std::calloc(static_cast<size_t>(count), sizeof(FONT_GLYPH)));
    return r.glyphs;
}

// Rows are padded to whole bytes, so a glyph 9 wide and 10 high takes 2 * 10 = 20 bytes. Bytes
// missing at the end of the stream become unset pixels. On false the error code is left to the
// caller's fail.
bool read_mono_glyph(PACKFILE* f, FONT_GLYPH* g, int w, int h)
{
    int64_t bytes = static_cast<int64_t>(h) * ((w + 7) / 8);
    if (!fits(f, bytes)) return false;
    g->w = w;
    g->h = h;
    // At least one byte, so that null can only mean a failed allocation, even for an empty glyph.
    g->bits = static_cast<unsigned char*>(std::malloc(bytes > 0 ? static_cast<size_t>(bytes) : 1));
    if (!g->bits) return false;
    int got = pack_fread(g->bits, static_cast<int>(bytes), f);
    for (int64_t i = got > 0 ? got : 0; i < bytes; ++i) g->bits[i] = 0;
    return true;
}

FONT* load_fixed(PACKFILE* f, int h)
{
    if (!fits(f, static_cast<int64_t>(GLYPHS_8BIT) * h)) return fail(nullptr);
    FONT* font = a4_font_create(h, 0, 1);
    if (!font || !new_glyphs(font->ranges[0], FIRST_CHAR, GLYPHS_8BIT)) return fail(font);
    for (int i = 0; i < GLYPHS_8BIT; ++i)
        if (!read_mono_glyph(f, &font->ranges[0].glyphs[i], 8, h)) return fail(font);
    return font;
}

FONT* load_proportional(PACKFILE* f, int glyphs)
{
    FONT* font = a4_font_create(0, 1, 1);
    if (!font || !new_glyphs(font->ranges[0], FIRST_CHAR, glyphs)) return fail(font);
    FONT_GLYPH* g = font->ranges[0].glyphs;
    int i = 0;
    // The stream may end before the last glyph. Missing ones are filled in below with blanks as
    // tall as the tallest glyph read, so this loop must finish before that height is known.
    for (; i < glyphs && !pack_feof(f); ++i) {
        BITMAP* b = a4_read_bitmap_body(f, 8, false);
        if (!b) return fail(font);
        g[i] = {b->w, b->h, nullptr, b};
        if (b->h > font->height) font->height = b->h;
    }
    for (; i < glyphs; ++i) {
        BITMAP* b = create_bitmap_ex(8, 8, font->height);
        if (!b) return fail(font);
        clear_bitmap(b);
        g[i] = {8, font->height, nullptr, b};
    }
    return font;
}

bool is_mono(int kind)
{
    return kind == 1 || kind == 255;
}

FONT* load_ranges(PACKFILE* f)
{
    int n = static_cast<int16_t>(pack_mgetw(f));
    if (n < 0) n = 0;
    FONT* font = a4_font_create(0, 0, n);
    if (!font) return fail(nullptr);
    // Ranges the font could not carry yet are left empty for the destroyer.
    // Each range's kind decides its glyphs, so one font may mix monochrome
    // and colour ranges; the text code draws every glyph by its own kind.
    for (int r = 0; r < n; ++r) {
        int kind = pack_getc(f);
        int32_t first = pack_mgetl(f);
        int32_t last = pack_mgetl(f);
        if (kind < 0) return fail(font);
        // Kind 0 means 8-bit glyphs; any other colour kind is the depth itself.
        int depth = is_mono(kind) ? 0 : (kind == 0 ? 8 : kind);
        if (!is_mono(kind) && depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32)
            return fail(font);
        if (first < 0 || last < first || last > MAX_CHAR) return fail(font);
        // The stored last character is inclusive: 32 to 126 gives 95 glyphs. The bounds checked
        // above keep the count within an int.
        int count = last - first + 1;
        if (!fits(f, static_cast<int64_t>(count) * 4)) return fail(font);  // every glyph has a 4-byte size
        FONT_GLYPH* g = new_glyphs(font->ranges[r], first, count);
        if (!g) {
            // new_glyphs set begin and end before it failed; an empty range agrees with the null
            // pointer.
            font->ranges[r] = {0, 0, nullptr};
            return fail(font);
        }
        for (int i = 0; i < count; ++i) {
            if (is_mono(kind)) {
                int w = pack_mgetw(f), h = pack_mgetw(f);
                if (w < 0 || h < 0 || w > MAX_MONO_SIDE || h > MAX_MONO_SIDE || !read_mono_glyph(f, &g[i], w, h))
                    return fail(font);
                if (h > font->height) font->height = h;
            } else {
                // 8-bit glyphs keep their depth; deeper ones are converted to the load depth.
                BITMAP* b = a4_read_bitmap_body(f, depth, depth != 8);
                if (!b) return fail(font);
                g[i] = {b->w, b->h, nullptr, b};
                if (b->h > font->height) font->height = b->h;
            }
        }
        font->color = is_mono(kind) ? 0 : 1;  // the last range read decides
    }
    return font;
}

}  // namespace

FONT* load_font_object(PACKFILE* f)
{
    // The first word selects the form: a positive value is the height of a fixed font, a negative
    // one marks a proportional font, and 0 introduces ranges. The cast restores the sign, so
    // 0xFFFF becomes -1.
    int h = static_cast<int16_t>(pack_mgetw(f));
    if (h > 0) return load_fixed(f, h);
    if (h < 0) return load_proportional(f, GLYPHS_8BIT);
    return load_ranges(f);
}

FONT* a4_load_old_font(PACKFILE* f, bool proportional)
{
    constexpr int OLD_GLYPHS = 95;  // characters 32..126
    if (proportional) return load_proportional(f, OLD_GLYPHS);
    if (!fits(f, OLD_GLYPHS * 8)) return fail(nullptr);
    FONT* font = a4_font_create(8, 0, 1);
    if (!font || !new_glyphs(font->ranges[0], FIRST_CHAR, OLD_GLYPHS)) return fail(font);
    for (int i = 0; i < OLD_GLYPHS; ++i)
        if (!read_mono_glyph(f, &font->ranges[0].glyphs[i], 8, 8)) return fail(font);
    return font;
}
