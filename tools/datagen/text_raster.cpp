/*
 * Wraps FreeType so that callers get plain coverage bytes. A handle from ft_open owns one library
 * instance and one face until ft_close. ft_render copies a glyph out of the face's slot, which the
 * next load overwrites; ft_text measures a whole line with it first, then merges the glyphs into
 * one mask.
 */
#include "tools/datagen/text_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

struct ft_face {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

ft_face* ft_open(const std::string& file, int pixel_size)
{
    ft_face* f = new ft_face;
    std::string path = std::string(DG_FONT_DIR) + "/" + file;
    // Each step needs the one before it. If one fails, ft_close releases just what exists, since
    // both pointers start null.
    if (FT_Init_FreeType(&f->lib) != 0 || FT_New_Face(f->lib, path.c_str(), 0, &f->face) != 0 ||
        FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
        ft_close(f);
        return nullptr;
    }
    return f;
}

void ft_close(ft_face* f)
{
    if (!f) return;
    // The face must go first: closing the library would already destroy it.
    if (f->face) FT_Done_Face(f->face);
    if (f->lib) FT_Done_FreeType(f->lib);
    delete f;
}

int ft_ascent(const ft_face* f)
{
    // FreeType measures in 1/64 pixel; adding 63 rounds up, so 700 (10.94 pixels) gives 11.
    return static_cast<int>((f->face->size->metrics.ascender + 63) >> 6);
}

int ft_descent(const ft_face* f)
{
    return static_cast<int>((-f->face->size->metrics.descender + 63) >> 6);
}

ft_glyph ft_render(ft_face* f, uint32_t codepoint, bool mono)
{
    ft_glyph g;
    FT_Int32 flags = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    if (FT_Load_Char(f->face, codepoint, flags) != 0) return g;
    FT_GlyphSlot s = f->face->glyph;
    g.w = static_cast<int>(s->bitmap.width);
    g.h = static_cast<int>(s->bitmap.rows);
    g.left = s->bitmap_left;
    g.top = s->bitmap_top;
    g.advance = static_cast<int>((s->advance.x + 32) >> 6);
    g.cov.assign(static_cast<size_t>(g.w) * g.h, 0);
    for (int y = 0; y < g.h; ++y) {
        const unsigned char* row = s->bitmap.buffer + static_cast<ptrdiff_t>(y) * s->bitmap.pitch;
        for (int x = 0; x < g.w; ++x) {
            // Mono rows pack eight pixels per byte, leftmost in the top bit: x = 10 reads bit 5 of
            // byte 1.
            int v = s->bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                                                               : row[x];
            g.cov[static_cast<size_t>(y) * g.w + x] = static_cast<uint8_t>(v);
        }
    }
    return g;
}

text_mask ft_text(ft_face* f, const std::string& text, int tracking)
{
    std::vector<ft_glyph> gl;
    int pen = 0, minx = 0, maxx = 0;
    std::vector<int> at;
    for (unsigned char c : text) {
        gl.push_back(ft_render(f, c, false));
        const ft_glyph& g = gl.back();
        at.push_back(pen);
        minx = std::min(minx, pen + g.left);
        maxx = std::max(maxx, pen + g.left + g.w);
        pen += g.advance + tracking;
    }
    // Drops the spacing after the last letter but keeps its advance, so a trailing space still
    // counts.
    maxx = std::max(maxx, pen - tracking);
    text_mask m;
    m.baseline = ft_ascent(f);
    m.w = maxx - minx;
    m.h = ft_ascent(f) + ft_descent(f);
    m.cov.assign(static_cast<size_t>(std::max(0, m.w)) * m.h, 0);
    for (size_t i = 0; i < gl.size(); ++i) {
        const ft_glyph& g = gl[i];
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                int tx = at[i] + g.left + x - minx, ty = m.baseline - g.top + y;
                if (tx < 0 || ty < 0 || tx >= m.w || ty >= m.h) continue;
                uint8_t& d = m.cov[static_cast<size_t>(ty) * m.w + tx];
                // Taking the larger value keeps overlapping neighbours from erasing each other.
                d = std::max(d, g.cov[static_cast<size_t>(y) * g.w + x]);
            }
    }
    return m;
}
