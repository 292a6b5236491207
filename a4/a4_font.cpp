// FONT lifetime, glyph lookup and measuring.
#include "a4/a4_font.h"

#include <cstdint>
#include <cstdlib>

#include "a4/a4_dl.h"

int font_serial = 1;

namespace {

// The built-in font carries this serial and is never destroyed.
constexpr int k_builtin_serial = -256;

// Decodes one UTF-8 character with the layer's lenient rule: stray
// continuation bytes read as their low seven bits, a missing continuation
// byte gives '^' and decoding resumes at the offending byte.
int next_char(const unsigned char*& p) {
    const unsigned c = *p++;
    if (c < 0x80) return int(c);
    if (c < 0xC0) return int(c & 0x7F);
    int more = 0;
    unsigned lead = c;
    while (lead & 0x80) {
        ++more;
        lead = (lead << 1) & 0xFF;
    }
    more -= 1;  // leading ones minus the first
    uint64_t v = c & (0xFFu >> (more + 2));
    for (int i = 0; i < more; ++i) {
        if ((*p & 0xC0) != 0x80) return '^';
        v = (v << 6) | (*p++ & 0x3F);
    }
    return int(uint32_t(v));
}

}  // namespace

FONT* a4_font_create(int height, int color, int num_ranges) {
    FONT* f = static_cast<FONT*>(std::calloc(1, sizeof(FONT)));
    if (!f) return nullptr;
    if (num_ranges > 0) {
        f->ranges = static_cast<FONT_RANGE*>(std::calloc(size_t(num_ranges), sizeof(FONT_RANGE)));
        if (!f->ranges) {
            std::free(f);
            return nullptr;
        }
    }
    f->height = height;
    f->color = color;
    f->num_ranges = num_ranges;
    f->serial = font_serial++;
    return f;
}

void a4_real_destroy_font(FONT* f) {
    if (!f) return;
    if (a4_dl_font_evict) a4_dl_font_evict(f);
    for (int r = 0; r < f->num_ranges && f->ranges; ++r) {
        FONT_RANGE& rg = f->ranges[r];
        if (!rg.glyphs) continue;
        for (int i = 0; i < rg.end - rg.begin; ++i) {
            std::free(rg.glyphs[i].bits);
            destroy_bitmap(rg.glyphs[i].bmp);
        }
        std::free(rg.glyphs);
    }
    std::free(f->ranges);
    std::free(f);
}

void destroy_font(FONT* f) {
    if (!f || f->serial == k_builtin_serial) return;
    if (a4_dl_font_release(f)) a4_real_destroy_font(f);
}

const FONT_GLYPH* a4_font_glyph(const FONT* f, int ch) {
    if (!f) return nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        const int c = pass == 0 ? ch : '^';
        for (int r = 0; r < f->num_ranges; ++r) {
            const FONT_RANGE& rg = f->ranges[r];
            if (rg.glyphs && rg.begin <= c && c < rg.end) return &rg.glyphs[c - rg.begin];
        }
    }
    return nullptr;
}

int text_length(const FONT* f, const char* text) {
    if (!f || !text) return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    int w = 0;
    for (;;) {
        const int ch = next_char(p);
        if (ch == 0) break;
        const FONT_GLYPH* g = a4_font_glyph(f, ch);
        if (!g) continue;
        // As drawn: a bitmap's width, else the bit rows' width; a colour
        // font's glyph without a bitmap takes no room.
        if (g->bmp) w += g->bmp->w;
        else if (g->bits || !f->color) w += g->w;
    }
    return w;
}

int text_height(const FONT* f) { return f ? f->height : 0; }
