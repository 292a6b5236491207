// Texture cache: SDL textures made from bitmaps (four variants each) and
// from the one-bit glyphs of monochrome fonts, kept while they are used and
// rebuilt when their bitmap changes.
//
// Entries are keyed by address. A bitmap's `serial` tells a new bitmap at a
// recycled address from the old one, its `gen` tells changed pixels, and
// the palette version tells 8-bit bitmaps that the palette changed. The
// table has a fixed size and never allocates on lookup.
#pragma once

#include <cstdint>

struct BITMAP;
struct FONT;
struct FONT_GLYPH;
struct SDL_Renderer;
struct SDL_Texture;

enum : int {
    TEX_OPAQUE = 0,      // every pixel opaque, no blending
    TEX_MASKED = 1,      // mask-coloured pixels transparent
    TEX_ALPHA = 2,       // 32-bit: the bitmap's own alpha; else as masked
    TEX_SILHOUETTE = 3,  // white where drawn, transparent white elsewhere
    TEX_VARIANTS = 4
};

enum : int { TEXCACHE_SLOTS = 4096, TEXCACHE_FLUSH_AT = 3072, TEXCACHE_AGE_EVERY = 120, TEXCACHE_MAX_AGE = 600 };

void texcache_init(SDL_Renderer* renderer);
void texcache_shutdown();
// The texture of a bitmap variant, built or rebuilt as needed; null when
// there is no renderer, no bitmap, an empty bitmap or the build failed.
SDL_Texture* texcache_get(BITMAP* bitmap, int variant);
// A texture to draw a whole bitmap at exactly w x h output pixels, mirrored
// (flip 1 left to right, 2 top to bottom) and tinted (0xRRGGBB multiplied
// in). On the software renderer, which scales, mirrors and tints per pixel
// at every draw (and allocates to mirror), it is a copy made at that size,
// facing and tint (`exact`: draw it unscaled, unflipped and untinted);
// elsewhere, or with a filter other than nearest, the plain texture, which
// the renderer scales, flips and tints itself.
struct texcache_sized {
    SDL_Texture* texture;
    bool exact;
};
texcache_sized texcache_get_sized(BITMAP* bitmap, int variant, int w, int h, int flip, uint32_t tint);
texcache_sized texcache_glyph_sized(const FONT_GLYPH* glyph, int w, int h, uint32_t tint);
// Whether sized copies are made (on for the software renderer; tests).
void texcache_set_prescale(bool on);
bool texcache_prescale();

// The texture of a monochrome glyph (white where its bits are set).
SDL_Texture* texcache_glyph(const FONT_GLYPH* glyph);
// Removes the entry of an address and destroys its textures.
void texcache_evict(const void* key);
// The glyph entries of a font that is about to be freed.
void texcache_evict_font(const FONT* font);
// One modern frame ended: frame counter and ageing.
void texcache_frame_end();
// 8-bit bitmaps get new textures on their next use.
void texcache_palette_changed();
// Calls texcache_palette_changed when the current palette differs from the
// one seen last time (the drawing layer has no way to call up here).
void texcache_sync_palette();
// Applies the configured scale mode to a texture.
void texcache_filter(SDL_Texture* texture);

// Counters for tests and benchmarks.
struct texcache_stats {
    uint64_t creations;  // SDL_CreateTexture calls
    uint64_t uploads;    // SDL_UpdateTexture calls
    uint64_t flushes;    // full flushes of a full table
    uint64_t frame;      // frame counter
    int count;           // slots in use
    int max_probe;       // longest probe sequence of the last lookups
};
texcache_stats texcache_get_stats();
// True when the address has an entry (tests).
bool texcache_has(const void* key);
// The ARGB texels a variant of the bitmap is made of (w * h, valid until the
// next build); null for an empty bitmap (tests).
const uint32_t* texcache_texels_for_test(const BITMAP* bitmap, int variant);
