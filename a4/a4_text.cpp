// Text measuring is with the FONT record; this is text output: one routine
// behind every textout and textprintf form.
#include "a4/a4_text.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "a4/a4_blend.h"
#include "a4/a4_convert.h"
#include "a4/a4_draw.h"
#include "a4/a4_pixel.h"
#include "a4/a4_unicode.h"
#include "a4/a4_dl.h"

namespace {

constexpr int PRINTF_BUFFER = 512;

bool inside(const a4_bounds& b, int x, int y) { return x >= b.l && x < b.r && y >= b.t && y < b.b; }

// One monochrome glyph at (x, top): plain writes of fg for set bits and,
// with bg >= 0, bg for clear bits, whatever the drawing mode. Only the
// glyph's own cell is painted.
template <int D>
void draw_mono_glyph(BITMAP* bmp, const FONT_GLYPH* g, int x, int top, int fg, int bg, const a4_bounds& bounds)
{
    const int stride = (g->w + 7) / 8;
    for (int r = 0; r < g->h; ++r) {
        const int py = top + r;
        if (py < bounds.t || py >= bounds.b)
            continue;
        unsigned char* row = bmp->line[py];
        const unsigned char* bits = g->bits + r * stride;
        for (int c = 0; c < g->w; ++c) {
            const int px = x + c;
            if (px < bounds.l || px >= bounds.r)
                continue;
            if (bits[c >> 3] & (0x80 >> (c & 7)))
                a4_wr<D>(row, px, uint32_t(fg));
            else if (bg >= 0)
                a4_wr<D>(row, px, uint32_t(bg));
        }
    }
}

// One colour glyph at (x, top), clipped, plain writes.
template <int D>
void draw_colour_glyph(BITMAP* bmp, const BITMAP* gb, int x, int top, int fg, int bg, const a4_bounds& bounds)
{
    const bool eight = gb->depth == 8;
    const bool same = gb->depth == D;
    const uint32_t mask = a4_mask_of<D>();
    a4_conv conv;
    if (!eight && !same)
        conv.init(gb->depth, D, true);  // keep transparency, as a converted copy would
    for (int r = 0; r < gb->h; ++r) {
        const int py = top + r;
        if (py < bounds.t || py >= bounds.b)
            continue;
        unsigned char* row = bmp->line[py];
        const unsigned char* src = gb->line[r];
        for (int c = 0; c < gb->w; ++c) {
            const int px = x + c;
            if (!inside(bounds, px, py))
                continue;
            if (eight) {
                const uint32_t index = src[c];
                if (fg < 0) {
                    if (index != 0)
                        a4_wr<D>(row, px, uint32_t(a4_palette_color_depth(D, int(index))));
                } else if (index != 0) {
                    a4_wr<D>(row, px, uint32_t(fg));
                } else if (bg >= 0) {
                    a4_wr<D>(row, px, uint32_t(bg));
                }
                continue;
            }
            uint32_t pixel = 0;
            a4_with_depth(gb->depth, [&](auto sd) {
                constexpr int SD = decltype(sd)::value;
                pixel = a4_rd<SD>(src, c);
                if constexpr (SD != 8 && SD != D)
                    pixel = conv.conv<SD, D>(pixel);
            });
            if (pixel != mask)
                a4_wr<D>(row, px, pixel);
        }
    }
}

// Each glyph draws as the kind of its range: bit rows as monochrome, a
// bitmap as colour, since a font may mix both kinds of range. The font's
// flag keeps the rest: a colour font lays its background rectangle first
// and skips glyphs that have no bitmap without advancing.
template <int D>
void draw_glyphs(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int fg, int bg)
{
    if (f->color && bg >= 0 && fg < 0) {
        // The background goes under the whole line in the current drawing
        // mode; glyphs then draw over it without one. The raw fill records
        // nothing: the text operation carries the background.
        const int len = text_length(f, text);
        if (len > 0 && f->height > 0)
            a4_rectfill_raw(bmp, x, y, x + len - 1, y + f->height - 1, bg, a4_current_pen());
        bg = -1;
    }
    const a4_bounds bounds = a4_draw_bounds(bmp);
    for (const char* p = text;;) {
        const int ch = a4_ugetx(&p);
        if (ch == 0)
            break;
        const FONT_GLYPH* g = a4_font_glyph(f, ch);
        if (!g)
            continue;
        if (g->bmp) {
            draw_colour_glyph<D>(bmp, g->bmp, x, y + (f->height - g->bmp->h) / 2, fg, bg, bounds);
            x += g->bmp->w;
        } else if (g->bits || !f->color) {
            if (g->bits && g->w >= 1 && g->h >= 1)
                draw_mono_glyph<D>(bmp, g, x, y + (f->height - g->h) / 2, fg, bg, bounds);
            x += g->w;
        }
    }
}

void render_text(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int fg, int bg)
{
    if (!bmp || !f || !text)
        return;
    // The draw list pins the font; that is the only change it makes to it.
    a4_dl_text(bmp, const_cast<FONT*>(f), text, x, y, fg, bg);
    a4_with_depth(bmp->depth, [&](auto d) {
        constexpr int D = decltype(d)::value;
        draw_glyphs<D>(bmp, f, text, x, y, fg, bg);
    });
    a4_touch(bmp);
    a4_dl_unhook();
}

enum class align { left, centre, right };

int aligned_x(const FONT* f, const char* text, int x, align a)
{
    if (!f || !text || a == align::left)
        return x;
    const int len = text_length(f, text);
    return a == align::centre ? x - len / 2 : x - len;
}

void print_aligned(BITMAP* bmp, const FONT* f, int x, int y, int fg, int bg, align a, const char* format,
                   va_list args)
{
    char buf[PRINTF_BUFFER];
    // vsnprintf always terminates: longer output is cut to 511 bytes.
    if (std::vsnprintf(buf, sizeof buf, format ? format : "", args) < 0)
        buf[0] = '\0';
    render_text(bmp, f, buf, aligned_x(f, buf, x, a), y, fg, bg);
}

}  // namespace

void textout_ex(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int fg, int bg)
{
    render_text(bmp, f, text, x, y, fg, bg);
}

void textout_centre_ex(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int fg, int bg)
{
    render_text(bmp, f, text, aligned_x(f, text, x, align::centre), y, fg, bg);
}

void textout_right_ex(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int fg, int bg)
{
    render_text(bmp, f, text, aligned_x(f, text, x, align::right), y, fg, bg);
}

void textprintf_ex(BITMAP* bmp, const FONT* f, int x, int y, int fg, int bg, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    print_aligned(bmp, f, x, y, fg, bg, align::left, format, args);
    va_end(args);
}

void textprintf_centre_ex(BITMAP* bmp, const FONT* f, int x, int y, int fg, int bg, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    print_aligned(bmp, f, x, y, fg, bg, align::centre, format, args);
    va_end(args);
}

void textprintf_right_ex(BITMAP* bmp, const FONT* f, int x, int y, int fg, int bg, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    print_aligned(bmp, f, x, y, fg, bg, align::right, format, args);
    va_end(args);
}
