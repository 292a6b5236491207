// The texture cache: a fixed open-addressing table of entries keyed by the
// address of a bitmap or glyph, each with up to four textures.
#include "render/texcache.h"

#include <SDL3/SDL.h>

#include <cstring>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_dl.h"
#include "a4/a4_font.h"
#include "a4/a4_pixel.h"
#include "platform/render.h"

namespace {

constexpr unsigned MASK = TEXCACHE_SLOTS - 1;

// A copy made at the size (and facing) it is drawn at; see texcache_sized.
struct tc_sized {
    SDL_Texture* tex;
    int w, h;
    int kind;       // variant + 4 * flip
    uint32_t tint;  // 0xRRGGBB multiplied in
    unsigned gen;
    int palver;
    bool made;
    uint64_t used;  // frame of the last use
};
// A bitmap drawn at a fractional scale lands on one of two widths and two
// heights, depending on its position; with and without mirroring or a tint
// that makes eight.
constexpr int SIZED_SLOTS = 8;
// Beyond this a copy would cost more memory than the scaling saves.
constexpr long long MAX_SIZED_PIXELS = 4096LL * 4096;

struct tc_entry {
    const void* key;  // null: empty slot
    int serial;
    unsigned gen[TEX_VARIANTS];
    int palver[TEX_VARIANTS];
    bool made[TEX_VARIANTS];  // a build was tried for gen/palver (it may have failed)
    SDL_Texture* tex[TEX_VARIANTS];
    tc_sized sized[SIZED_SLOTS];
    uint64_t last_used;
    bool glyph;
};

struct tc_state {
    SDL_Renderer* renderer = nullptr;
    int count = 0;
    uint64_t frame = 0;
    int palver = 0;
    uint32_t palette_hash = 0;
    bool palette_seen = false;
    uint64_t creations = 0, uploads = 0, flushes = 0;
    int max_probe = 0;
    bool prescale = false;
};

tc_entry g_table[TEXCACHE_SLOTS];
tc_state g;
// Pixels of the texture being built; grows to the largest bitmap seen, so
// steady frames (which build nothing) allocate nothing.
std::vector<uint32_t> g_pixels;
// The same for copies made at their drawn size.
std::vector<uint32_t> g_sized_pixels;

unsigned home_of(const void* key)
{
    const uint64_t k = reinterpret_cast<uintptr_t>(key);
    const uint64_t h = (k ^ (k >> 17)) * 0x9E3779B1ull;
    return static_cast<unsigned>(h ^ (h >> 15)) & MASK;
}

// The slot holding `key`, or the empty slot where it would go. The table is
// never more than three quarters full, so the probe always ends.
unsigned find_slot(const void* key)
{
    unsigned i = home_of(key);
    int probe = 1;
    while (g_table[i].key && g_table[i].key != key) {
        i = (i + 1) & MASK;
        ++probe;
    }
    if (probe > g.max_probe)
        g.max_probe = probe;
    return i;
}

void destroy_textures(tc_entry& e)
{
    for (SDL_Texture*& t : e.tex) {
        if (t)
            SDL_DestroyTexture(t);
        t = nullptr;
    }
    for (bool& m : e.made)
        m = false;
    for (tc_sized& z : e.sized) {
        if (z.tex)
            SDL_DestroyTexture(z.tex);
        z = tc_sized{};
    }
}

void flush_all()
{
    for (tc_entry& e : g_table) {
        if (e.key)
            destroy_textures(e);
        e = tc_entry{};
    }
    g.count = 0;
}

// Empties slot i and closes the gap (backward-shift deletion of linear
// probing): a later entry of the same cluster moves into the gap unless its
// home lies cyclically between the gap and where it sits now.
void remove_slot(unsigned i)
{
    destroy_textures(g_table[i]);
    g_table[i] = tc_entry{};
    g.count -= 1;
    unsigned gap = i;
    for (unsigned j = (gap + 1) & MASK; g_table[j].key; j = (j + 1) & MASK) {
        const unsigned home = home_of(g_table[j].key);
        const bool stays = gap <= j ? (gap < home && home <= j) : (gap < home || home <= j);
        if (stays)
            continue;
        g_table[gap] = g_table[j];
        g_table[j] = tc_entry{};
        gap = j;
    }
}

tc_entry* lookup_or_insert(const void* key)
{
    unsigned i = find_slot(key);
    if (g_table[i].key)
        return &g_table[i];
    if (g.count >= TEXCACHE_FLUSH_AT) {
        flush_all();
        g.flushes += 1;
        i = find_slot(key);
    }
    g_table[i] = tc_entry{};
    g_table[i].key = key;
    g.count += 1;
    return &g_table[i];
}

uint32_t read_pixel(const BITMAP* b, int x, int y)
{
    const unsigned char* row = b->line[y];
    switch (b->depth) {
    case 8: return row[x];
    case 15:
    case 16: {
        uint16_t v;
        std::memcpy(&v, row + 2 * x, 2);
        return v;
    }
    case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    default: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return v;
    }
    }
}

// Fully transparent texels take the mean colour of their visible
// neighbours, so a filtered texture shows no mask-coloured fringe.
void fill_fringes(uint32_t* px, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = px[size_t(y) * w + x];
            if (p >> 24)
                continue;
            unsigned r = 0, gr = 0, bl = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const uint32_t q = px[size_t(ny) * w + nx];
                    if (!(q >> 24))
                        continue;
                    r += (q >> 16) & 0xFF;
                    gr += (q >> 8) & 0xFF;
                    bl += q & 0xFF;
                    ++n;
                }
            p = n ? ((r / n) << 16) | ((gr / n) << 8) | (bl / n) : 0;
        }
}

SDL_Texture* make_texture(int w, int h, const uint32_t* px, SDL_BlendMode blend)
{
    SDL_Texture* t = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    g.creations += 1;
    if (!t)
        return nullptr;
    g.uploads += 1;
    if (!SDL_UpdateTexture(t, nullptr, px, w * 4)) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // A masked picture without a single transparent texel draws the same
    // without blending, which costs the software renderer far less.
    if (blend != SDL_BLENDMODE_NONE) {
        bool opaque = true;
        for (size_t i = 0, n = size_t(w) * h; i < n && opaque; ++i)
            opaque = (px[i] >> 24) == 0xFF;
        if (opaque)
            blend = SDL_BLENDMODE_NONE;
    }
    SDL_SetTextureBlendMode(t, blend);
    return t;
}

// The texels of a variant, in the shared pixel buffer; null for an empty
// bitmap.
const uint32_t* convert(const BITMAP* b, int variant)
{
    if (!b || b->w <= 0 || b->h <= 0 || !b->line)
        return nullptr;
    const size_t n = size_t(b->w) * b->h;
    if (g_pixels.size() < n)
        g_pixels.resize(n);
    uint32_t* px = g_pixels.data();
    const uint32_t mask = a4_mask_of_depth(b->depth);
    uint32_t pal[256];
    if (b->depth == 8)
        for (int i = 0; i < 256; ++i)
            pal[i] = static_cast<uint32_t>(a4_palette_color_depth(32, i)) & 0xFFFFFF;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            const uint32_t raw = read_pixel(b, x, y);
            uint32_t rgb;
            if (b->depth == 8)
                rgb = pal[raw & 0xFF];
            else if (b->depth == 24 || b->depth == 32)
                rgb = raw & 0xFFFFFF;
            else
                rgb = static_cast<uint32_t>(a4_convert_color(static_cast<int>(raw), b->depth, 32)) & 0xFFFFFF;
            const bool masked = (b->depth == 32 ? (raw & 0xFFFFFF) : raw) == mask;
            uint32_t out;
            switch (variant) {
            case TEX_OPAQUE: out = 0xFF000000u | rgb; break;
            case TEX_ALPHA:
                if (b->depth == 32) {
                    out = (raw & 0xFF000000u) | rgb;
                    break;
                }
                [[fallthrough]];
            case TEX_MASKED: out = masked ? rgb : 0xFF000000u | rgb; break;
            default: out = masked ? 0x00FFFFFFu : 0xFFFFFFFFu; break;
            }
            // A transparent texel's colour is settled by the fringe pass.
            if (!(out >> 24) && variant != TEX_SILHOUETTE)
                out = 0;
            px[size_t(y) * b->w + x] = out;
        }
    if (variant == TEX_MASKED || variant == TEX_ALPHA)
        fill_fringes(px, b->w, b->h);
    return px;
}

SDL_Texture* build(const BITMAP* b, int variant)
{
    const uint32_t* px = convert(b, variant);
    if (!px)
        return nullptr;
    return make_texture(b->w, b->h, px, variant == TEX_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

const uint32_t* glyph_texels(const FONT_GLYPH* glyph)
{
    const int w = glyph->w, h = glyph->h, stride = (w + 7) / 8;
    const size_t n = size_t(w) * h;
    if (g_pixels.size() < n)
        g_pixels.resize(n);
    uint32_t* px = g_pixels.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool on = glyph->bits[size_t(y) * stride + x / 8] & (0x80 >> (x & 7));
            px[size_t(y) * w + x] = on ? 0xFFFFFFFFu : 0;
        }
    return px;
}

// Nearest-neighbour copy of sw x sh texels at w x h, mirrored as asked
// (1 left to right, 2 top to bottom), sampling pixel centres as the
// renderer's nearest filter does.
SDL_Texture* make_sized(const uint32_t* src, int sw, int sh, int w, int h, int flip, uint32_t tint,
                        SDL_BlendMode blend)
{
    const uint32_t tr = (tint >> 16) & 255, tg = (tint >> 8) & 255, tb = tint & 255;
    const bool tinted = (tint & 0xFFFFFF) != 0xFFFFFF;
    const size_t n = size_t(w) * h;
    if (g_sized_pixels.size() < n)
        g_sized_pixels.resize(n);
    uint32_t* dst = g_sized_pixels.data();
    for (int y = 0; y < h; ++y) {
        int sy = static_cast<int>((int64_t(2 * y + 1) * sh) / (2 * int64_t(h)));
        if (flip == 2)
            sy = sh - 1 - sy;
        const uint32_t* row = src + size_t(sy) * sw;
        uint32_t* out = dst + size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            int sx = static_cast<int>((int64_t(2 * x + 1) * sw) / (2 * int64_t(w)));
            if (flip == 1)
                sx = sw - 1 - sx;
            uint32_t v = row[sx];
            if (tinted)
                v = (v & 0xFF000000u) | ((((v >> 16) & 255) * tr / 255) << 16) | ((((v >> 8) & 255) * tg / 255) << 8) |
                    ((v & 255) * tb / 255);
            out[x] = v;
        }
    }
    return make_texture(w, h, dst, blend);
}

// The entry's copy of kind `kind` at w x h, made (or remade) from the
// texels `texels()` gives when missing or out of date.
template <typename Texels>
SDL_Texture* sized_copy(tc_entry& e, int w, int h, int kind, uint32_t tint, unsigned gen, int palver, int sw, int sh,
                        SDL_BlendMode blend, Texels texels)
{
    tc_sized* slot = nullptr;
    for (tc_sized& z : e.sized)
        if (z.made && z.w == w && z.h == h && z.kind == kind && z.tint == tint) {
            z.used = g.frame;
            if (z.gen == gen && z.palver == palver)
                return z.tex;
            slot = &z;
            break;
        }
    if (!slot) {
        // The least recently used copy makes room.
        slot = &e.sized[0];
        for (tc_sized& z : e.sized)
            if (!z.made || z.used < slot->used) {
                slot = &z;
                if (!z.made)
                    break;
            }
    }
    if (slot->tex)
        SDL_DestroyTexture(slot->tex);
    const uint32_t* px = texels();
    *slot = tc_sized{px ? make_sized(px, sw, sh, w, h, kind >> 2, tint, blend) : nullptr, w, h, kind, tint, gen, palver,
                     true, g.frame};
    return slot->tex;
}

bool sized_wanted(int sw, int sh, int w, int h, int flip, uint32_t tint)
{
    if (!g.prescale || w <= 0 || h <= 0 || (w == sw && h == sh && flip == 0 && tint == 0xFFFFFF))
        return false;
    return (long long)w * h <= MAX_SIZED_PIXELS && render_scale_mode() == SDL_SCALEMODE_NEAREST;
}

void evict_bitmap_hook(BITMAP* b) { texcache_evict(b); }
void evict_font_hook(FONT* f) { texcache_evict_font(f); }

uint32_t palette_hash()
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&a4_current_palette);
    uint32_t h = 0x811C9DC5u;
    for (size_t i = 0; i < sizeof(PALETTE); ++i)
        h = (h ^ p[i]) * 16777619u;
    return h;
}

}  // namespace

void texcache_init(SDL_Renderer* renderer)
{
    if (g.renderer && g.renderer != renderer)
        texcache_shutdown();
    g.renderer = renderer;
    // Only the software renderer pays for scaling and mirroring per pixel
    // at every draw (and allocates for mirroring); elsewhere the GPU does it.
    const char* name = renderer ? SDL_GetRendererName(renderer) : nullptr;
    g.prescale = name && std::strcmp(name, SDL_SOFTWARE_RENDERER) == 0;
    a4_dl_texture_evict = evict_bitmap_hook;
    a4_dl_font_evict = evict_font_hook;
}

void texcache_shutdown()
{
    flush_all();
    g = tc_state{};
    if (a4_dl_texture_evict == evict_bitmap_hook)
        a4_dl_texture_evict = nullptr;
    if (a4_dl_font_evict == evict_font_hook)
        a4_dl_font_evict = nullptr;
}

SDL_Texture* texcache_get(BITMAP* bitmap, int variant)
{
    if (!g.renderer || !bitmap || variant < 0 || variant >= TEX_VARIANTS)
        return nullptr;
    tc_entry* e = lookup_or_insert(bitmap);
    if (e->glyph) {
        // A glyph record's address now holds a bitmap: start afresh.
        destroy_textures(*e);
        e->glyph = false;
    }
    if (e->serial != bitmap->serial) {
        destroy_textures(*e);
        e->serial = bitmap->serial;
    }
    e->last_used = g.frame;
    const bool paletted = bitmap->depth == 8;
    if (e->made[variant] && e->gen[variant] == bitmap->gen && (!paletted || e->palver[variant] == g.palver))
        return e->tex[variant];
    if (e->tex[variant])
        SDL_DestroyTexture(e->tex[variant]);
    // The build may not touch the table, so the entry pointer stays good.
    e->tex[variant] = build(bitmap, variant);
    e->made[variant] = true;
    e->gen[variant] = bitmap->gen;
    e->palver[variant] = g.palver;
    return e->tex[variant];
}

SDL_Texture* texcache_glyph(const FONT_GLYPH* glyph)
{
    if (!g.renderer || !glyph || !glyph->bits || glyph->w <= 0 || glyph->h <= 0)
        return nullptr;
    tc_entry* e = lookup_or_insert(glyph);
    if (!e->glyph) {
        destroy_textures(*e);
        e->glyph = true;
    }
    e->last_used = g.frame;
    if (e->made[0])
        return e->tex[0];
    e->tex[0] = make_texture(glyph->w, glyph->h, glyph_texels(glyph), SDL_BLENDMODE_BLEND);
    e->made[0] = true;
    return e->tex[0];
}

texcache_sized texcache_get_sized(BITMAP* bitmap, int variant, int w, int h, int flip, uint32_t tint)
{
    tint &= 0xFFFFFF;
    if (!bitmap || !sized_wanted(bitmap->w, bitmap->h, w, h, flip, tint))
        return texcache_sized{texcache_get(bitmap, variant), false};
    // The plain texture keeps the entry's serial and use up to date.
    SDL_Texture* plain = texcache_get(bitmap, variant);
    if (!plain)
        return texcache_sized{nullptr, false};
    tc_entry& e = g_table[find_slot(bitmap)];
    const int palver = bitmap->depth == 8 ? g.palver : 0;
    SDL_Texture* t = sized_copy(e, w, h, variant + 4 * flip, tint, bitmap->gen, palver, bitmap->w, bitmap->h,
                                variant == TEX_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
                                [&] { return convert(bitmap, variant); });
    if (!t)
        return texcache_sized{plain, false};
    return texcache_sized{t, true};
}

texcache_sized texcache_glyph_sized(const FONT_GLYPH* glyph, int w, int h, uint32_t tint)
{
    tint &= 0xFFFFFF;
    SDL_Texture* plain = texcache_glyph(glyph);
    if (!plain || !sized_wanted(glyph->w, glyph->h, w, h, 0, tint))
        return texcache_sized{plain, false};
    tc_entry& e = g_table[find_slot(glyph)];
    SDL_Texture* t = sized_copy(e, w, h, 0, tint, 0, 0, glyph->w, glyph->h, SDL_BLENDMODE_BLEND,
                                [&] { return glyph_texels(glyph); });
    return t ? texcache_sized{t, true} : texcache_sized{plain, false};
}

void texcache_set_prescale(bool on) { g.prescale = on; }
bool texcache_prescale() { return g.prescale; }

void texcache_evict(const void* key)
{
    if (!key || g.count == 0)
        return;
    const unsigned i = find_slot(key);
    if (g_table[i].key)
        remove_slot(i);
}

void texcache_evict_font(const FONT* font)
{
    if (!font || !font->ranges || g.count == 0)
        return;
    for (int r = 0; r < font->num_ranges; ++r) {
        const FONT_RANGE& rg = font->ranges[r];
        if (!rg.glyphs)
            continue;
        for (int i = 0; i < rg.end - rg.begin; ++i)
            texcache_evict(&rg.glyphs[i]);
    }
}

void texcache_frame_end()
{
    g.frame += 1;
    if (g.frame % TEXCACHE_AGE_EVERY != 0)
        return;
    for (unsigned i = 0; i < TEXCACHE_SLOTS; ++i) {
        // A removal may shift a later entry into this slot: look again.
        while (g_table[i].key && !g_table[i].glyph && g.frame - g_table[i].last_used > TEXCACHE_MAX_AGE)
            remove_slot(i);
        // Copies at sizes no longer drawn (the window changed size) go too.
        for (tc_sized& z : g_table[i].sized)
            if (z.made && g.frame - z.used > TEXCACHE_MAX_AGE) {
                if (z.tex)
                    SDL_DestroyTexture(z.tex);
                z = tc_sized{};
            }
    }
}

void texcache_palette_changed() { g.palver += 1; }

void texcache_sync_palette()
{
    const uint32_t h = palette_hash();
    if (g.palette_seen && h != g.palette_hash)
        texcache_palette_changed();
    g.palette_hash = h;
    g.palette_seen = true;
}

void texcache_filter(SDL_Texture* texture)
{
    if (texture)
        SDL_SetTextureScaleMode(texture, render_scale_mode());
}

texcache_stats texcache_get_stats()
{
    return texcache_stats{g.creations, g.uploads, g.flushes, g.frame, g.count, g.max_probe};
}

bool texcache_has(const void* key)
{
    if (!key)
        return false;
    return g_table[find_slot(key)].key == key;
}

const uint32_t* texcache_texels_for_test(const BITMAP* bitmap, int variant)
{
    return variant >= 0 && variant < TEX_VARIANTS ? convert(bitmap, variant) : nullptr;
}
