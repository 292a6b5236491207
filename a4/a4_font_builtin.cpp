// The built-in font record. Built at compile time from the glyph rows, so
// that `font` is usable before any start-up code runs and is never freed.
#include <array>
#include <cstddef>

#include "a4/a4_font_builtin.h"
#include "a4/a4_text.h"

namespace {

template <size_t N>
constexpr std::array<FONT_GLYPH, N> glyphs_of(unsigned char (&rows)[N][8])
{
    std::array<FONT_GLYPH, N> glyphs{};
    for (size_t i = 0; i < N; ++i)
        glyphs[i] = FONT_GLYPH{8, 8, rows[i], nullptr};
    return glyphs;
}

constinit std::array<FONT_GLYPH, 96> g_ascii = glyphs_of(a4_builtin_ascii);
constinit std::array<FONT_GLYPH, 95> g_latin1 = glyphs_of(a4_builtin_latin1);
constinit std::array<FONT_GLYPH, 128> g_latin_ext_a = glyphs_of(a4_builtin_latin_ext_a);
constinit std::array<FONT_GLYPH, 1> g_euro = glyphs_of(a4_builtin_euro);

FONT_RANGE g_ranges[] = {
    {32, 128, g_ascii.data()},
    {161, 256, g_latin1.data()},
    {256, 384, g_latin_ext_a.data()},
    {8364, 8365, g_euro.data()},
};

}  // namespace

// Serial -256 marks it as the font destroy_font must never free.
FONT a4_default_font = {8, 0, 4, g_ranges, -256, 0, 0};
FONT* font = &a4_default_font;
