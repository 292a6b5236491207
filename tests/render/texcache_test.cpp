// The texture cache: texels of each variant, rebuilding only on change,
// eviction, ageing, the full flush and deletion inside probe clusters.
#include "tests/render/render_fixture.h"

#include "a4/a4_font.h"

namespace {

// Checks the texture cache through its own calls: raw texels, the statistics counters and, in the
// last test, drawn pixels. The usual pattern opens an output, so that the cache has a renderer,
// fills the cache with texcache_get or texcache_get_sized, and then compares the rise in creations
// with a base value to tell a rebuild from a reuse. Ageing advances by calls of
// texcache_frame_end, one for each simulated frame. Bitmaps come from the fixture, which destroys
// them in TearDown, so a test that destroys one itself must disown it first.
class TexCache : public RenderTest {
protected:
    // A running total, so the tests take a base value after their setup and check the difference
    // from it.
    uint64_t made() const { return texcache_get_stats().creations; }
};

// Needs no open_output: the texels are read as plain pixel values, with no renderer present.
TEST_F(TexCache, TexelsOfEachVariant)
{
    // Row 0: red, mask, red. Row 1: all mask. Row 2: half-transparent blue,
    // green, mask.
    BITMAP* b = make(32, 3, 3);
    const int red = makecol(255, 0, 0), m = MASK_COLOR_32;
    const int pixels[3][3] = {{red, m, red}, {m, m, m}, {int(0x800000FF), makecol(0, 255, 0), m}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            putpixel(b, x, y, pixels[y][x]);
    struct row {
        int variant, x, y;
        uint32_t texel;
    };
    // The mean at (1,1) counts four unmasked neighbours: red is (255 + 255) / 4 = 127 = 0x7F,
    // green and blue are 255 / 4 = 63 = 0x3F, all rounded down. Masked neighbours stay out of both
    // the sum and the divisor.
    const row cases[] = {
        {TEX_OPAQUE, 1, 0, 0xFFFF00FF},      // opaque keeps the mask colour
        {TEX_OPAQUE, 0, 2, 0xFF0000FF},      // and ignores the alpha byte
        {TEX_MASKED, 0, 0, 0xFFFF0000},
        {TEX_MASKED, 1, 0, 0x00FF0000},      // fringe: the colour of its two red neighbours
        {TEX_MASKED, 1, 1, 0x007F3F3F},      // mean of red, red, blue (its alpha ignored), green
        {TEX_MASKED, 0, 2, 0xFF0000FF},      // not the mask: opaque
        {TEX_ALPHA, 0, 2, 0x800000FF},       // 32-bit: the bitmap's own alpha
        {TEX_SILHOUETTE, 0, 0, 0xFFFFFFFF},
        {TEX_SILHOUETTE, 1, 1, 0x00FFFFFF},
    };
    for (const row& c : cases) {
        const uint32_t* t = texcache_texels_for_test(b, c.variant);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t[c.y * 3 + c.x], c.texel) << "variant " << c.variant << " at " << c.x << "," << c.y;
    }

    // A masked texel bordered by red takes red; one with only masked
    // neighbours becomes transparent black.
    BITMAP* ring = make(32, 3, 3);
    clear_to_color(ring, red);
    putpixel(ring, 1, 1, m);
    // Texel 4 is the centre of the 3 x 3 bitmap: 1 * 3 + 1.
    EXPECT_EQ(texcache_texels_for_test(ring, TEX_MASKED)[4], 0x00FF0000u);
    BITMAP* empty = make(32, 3, 3);
    clear_to_color(empty, m);
    EXPECT_EQ(texcache_texels_for_test(empty, TEX_MASKED)[4], 0u);

    // 8 bits: index 0 is the mask, others go through the palette.
    BITMAP* e = make(8, 2, 1);
    putpixel(e, 0, 0, 0);
    putpixel(e, 1, 0, 5);
    const uint32_t* t = texcache_texels_for_test(e, TEX_MASKED);
    // Only the alpha is checked here, because a masked texel may carry the colour of its neighbour
    // as a fringe.
    EXPECT_EQ(t[0] >> 24, 0u);
    EXPECT_EQ(t[1], 0xFF000000u | (uint32_t(a4_palette_color_depth(32, 5)) & 0xFFFFFF));
}

// One write makes both variants stale, but each is rebuilt when it is next asked for. The count
// therefore goes 2, then 3 for the masked texture, then 4 for the opaque one.
TEST_F(TexCache, RebuildsOnlyWhatChangedAndOnlyWhenUsed)
{
    open_output(16, 16);
    BITMAP* b = solid(8, 8, makecol(1, 2, 3));
    const uint64_t m0 = made();
    ASSERT_NE(texcache_get(b, TEX_OPAQUE), nullptr);
    ASSERT_NE(texcache_get(b, TEX_MASKED), nullptr);
    EXPECT_EQ(made() - m0, 2u);
    texcache_get(b, TEX_OPAQUE);
    texcache_get(b, TEX_MASKED);
    EXPECT_EQ(made() - m0, 2u) << "unchanged bitmap rebuilt";
    putpixel(b, 3, 3, makecol(9, 9, 9));
    texcache_get(b, TEX_MASKED);
    texcache_get(b, TEX_MASKED);
    EXPECT_EQ(made() - m0, 3u) << "only the variant used is rebuilt, once";
    texcache_get(b, TEX_OPAQUE);
    EXPECT_EQ(made() - m0, 4u);
    // A new bitmap at the same address (a recycled one) never reuses them.
    b->serial = next_serial++;
    texcache_get(b, TEX_OPAQUE);
    EXPECT_EQ(made() - m0, 5u);
}

TEST_F(TexCache, PaletteChangesRebuildEightBitTextures)
{
    open_output(16, 16);
    BITMAP* e = make(8, 4, 4);
    clear_to_color(e, 7);
    BITMAP* t = solid(4, 4, makecol(5, 5, 5));
    // Brings the cache in step with the present palette before the base value is taken, so that
    // the later sync without a change must cause no rebuild.
    texcache_sync_palette();
    const uint64_t m0 = made();
    texcache_get(e, TEX_OPAQUE);
    texcache_get(t, TEX_OPAQUE);
    texcache_sync_palette();
    texcache_get(e, TEX_OPAQUE);
    EXPECT_EQ(made() - m0, 2u);
    // Flipping the lowest bit changes the entry whatever it held; entry 7 is the one that fills
    // the 8-bit bitmap.
    a4_current_palette[7].r ^= 1;
    texcache_sync_palette();
    texcache_get(e, TEX_OPAQUE);
    texcache_get(t, TEX_OPAQUE);
    EXPECT_EQ(made() - m0, 3u) << "only the 8-bit bitmap follows the palette";
}

TEST_F(TexCache, DestroyedBitmapsLeaveAtOnce)
{
    open_output(16, 16);
    BITMAP* b = make(32, 4, 4);
    texcache_get(b, TEX_MASKED);
    ASSERT_TRUE(texcache_has(b));
    // Without this, TearDown would destroy the bitmap a second time.
    disown(b);
    destroy_bitmap(b);
    // No frame end or other lookup comes between, so the entry must go during destroy_bitmap
    // itself.
    EXPECT_FALSE(texcache_has(b));
}

// The first bitmap and the glyph are used once, at frame 0, while the busy bitmap is used in every
// frame. Age alone must remove the first, and the glyph must outlast the same idle time.
TEST_F(TexCache, UnusedEntriesAgeOutButGlyphsStay)
{
    open_output(16, 16);
    BITMAP* old_one = solid(2, 2, 1);
    BITMAP* busy = solid(2, 2, 2);
    FONT_GLYPH g{4, 1, nullptr, nullptr};
    unsigned char bits[1] = {0xF0};
    g.bits = bits;
    const uint64_t start = texcache_get_stats().frame;
    ASSERT_EQ(start, 0u);
    texcache_get(old_one, TEX_MASKED);
    ASSERT_NE(texcache_glyph(&g), nullptr);
    for (int f = 1; f <= 720; ++f) {
        texcache_get(busy, TEX_MASKED);
        texcache_frame_end();
        // The idle entry must survive 600 and even 719 frame ends; the 720th has to remove it.
        if (f == 600 || f == 719) {
            EXPECT_TRUE(texcache_has(old_one)) << "gone after " << f << " frames";
        }
    }
    EXPECT_FALSE(texcache_has(old_one));
    EXPECT_TRUE(texcache_has(busy));
    EXPECT_TRUE(texcache_has(&g));
}

TEST_F(TexCache, FullTableIsFlushed)
{
    open_output(16, 16);
    std::vector<BITMAP*> many;
    // One variant for each bitmap, so the entry count equals the number of bitmaps. The table may
    // hold exactly this many; the next new bitmap empties it and is then stored alone, leaving a
    // count of 1.
    for (int i = 0; i < TEXCACHE_FLUSH_AT; ++i) {
        many.push_back(solid(1, 1, i));
        texcache_get(many.back(), TEX_OPAQUE);
    }
    EXPECT_EQ(texcache_get_stats().count, TEXCACHE_FLUSH_AT);
    BITMAP* extra = solid(1, 1, 5);
    texcache_get(extra, TEX_OPAQUE);
    EXPECT_EQ(texcache_get_stats().count, 1);
    EXPECT_EQ(texcache_get_stats().flushes, 1u);
    EXPECT_TRUE(texcache_has(extra));
}

TEST_F(TexCache, RemovalKeepsEveryOtherEntryFindable)
{
    open_output(16, 16);
    std::vector<BITMAP*> many;
    for (int i = 0; i < 2500; ++i) {
        many.push_back(solid(1, 1, i));
        texcache_get(many.back(), TEX_OPAQUE);
    }
    // Some entry must lie beyond its first slot, or the removals below could not break a probe
    // chain.
    ASSERT_GT(texcache_get_stats().max_probe, 1) << "no probe clusters to test";
    std::vector<BITMAP*> kept;
    for (size_t i = 0; i < many.size(); ++i) {
        // Removes 833 of the 2500 entries, spread over the table, and keeps 1667. A removal that
        // cut a probe chain would hide entries stored further along it.
        if (i % 3 == 1) {
            disown(many[i]);
            destroy_bitmap(many[i]);
        } else {
            kept.push_back(many[i]);
        }
    }
    // Taken after the removals, so that any rebuild of a kept entry shows.
    const uint64_t m0 = made();
    for (BITMAP* b : kept) {
        EXPECT_TRUE(texcache_has(b));
        texcache_get(b, TEX_OPAQUE);
    }
    EXPECT_EQ(made(), m0) << "a kept entry was lost and rebuilt";
    EXPECT_EQ(texcache_get_stats().count, int(kept.size()));
}

}  // namespace

namespace {

// Copies of a texture made at the drawn size with facing and tint applied; the exact flag of the
// result tells such a copy from the plain texture.
class SizedCopies : public RenderTest {
protected:
    uint64_t made() const { return texcache_get_stats().creations; }
};

TEST_F(SizedCopies, MadeOncePerSizeFacingAndTintAndRemadeOnChange)
{
    open_output(64, 64);
    ASSERT_TRUE(texcache_prescale()) << "the software renderer gets copies at their drawn size";
    BITMAP* b = solid(16, 16, makecol(200, 100, 50));
    // Builds the plain texture before the base value is taken, so that only sized copies count
    // until the bitmap changes.
    texcache_get(b, TEX_MASKED);
    const uint64_t m0 = made();
    EXPECT_TRUE(texcache_get_sized(b, TEX_MASKED, 36, 36, 0, 0xFFFFFF).exact);
    texcache_get_sized(b, TEX_MASKED, 36, 36, 0, 0xFFFFFF);
    EXPECT_EQ(made() - m0, 1u);
    // Unscaled, unflipped and untinted: the plain texture.
    EXPECT_FALSE(texcache_get_sized(b, TEX_MASKED, 16, 16, 0, 0xFFFFFF).exact);
    // Each size, facing and tint has its copy; eight fit.
    const int sizes[8][4] = {{36, 36, 0, 0xFFFFFF}, {37, 36, 0, 0xFFFFFF}, {36, 37, 0, 0xFFFFFF}, {37, 37, 0, 0xFFFFFF},
                             {36, 36, 1, 0xFFFFFF}, {36, 36, 2, 0xFFFFFF}, {36, 36, 0, 0x919191}, {36, 36, 1, 0x919191}};
    // The first combination exists already, so round one adds seven copies, 1 + 7 = 8. Round two
    // adds none, which shows that no copy pushed out another.
    for (int round = 0; round < 2; ++round)
        for (const auto& z : sizes)
            texcache_get_sized(b, TEX_MASKED, z[0], z[1], z[2], uint32_t(z[3]));
    EXPECT_EQ(made() - m0, 8u);
    putpixel(b, 0, 0, makecol(1, 1, 1));
    texcache_get_sized(b, TEX_MASKED, 36, 36, 0, 0xFFFFFF);
    EXPECT_EQ(made() - m0, 10u) << "the plain texture and the one copy used";
    // Copies not drawn for 600 frames go; the entry stays while in use.
    for (int f = 0; f < 720; ++f) {
        texcache_get_sized(b, TEX_MASKED, 36, 36, 0, 0xFFFFFF);
        texcache_frame_end();
    }
    const uint64_t m1 = made();
    texcache_get_sized(b, TEX_MASKED, 37, 37, 0, 0xFFFFFF);
    EXPECT_EQ(made() - m1, 1u) << "an aged copy was kept";
    // With prescaling off, even a size that had a copy gets the plain texture.
    texcache_set_prescale(false);
    EXPECT_FALSE(texcache_get_sized(b, TEX_MASKED, 36, 36, 0, 0xFFFFFF).exact);
}

TEST_F(SizedCopies, DrawTheSamePictureAsScalingWould)
{
    // Left half red, right half blue, mirrored at 2.25 and tinted: the
    // copy and SDL's own scaling give the same pixels.
    BITMAP* b = make(32, 8, 4);
    rectfill(b, 0, 0, 3, 3, makecol(255, 0, 0));
    rectfill(b, 4, 0, 7, 3, makecol(0, 0, 255));
    // One masked corner, so that the comparison also covers a transparent part.
    putpixel(b, 7, 3, MASK_COLOR_32);
    std::vector<uint32_t> seen[2];
    for (int pass = 0; pass < 2; ++pass) {
        // Reopening shuts the cache down, so the second pass cannot draw with a copy left by the
        // first.
        open_output(64, 32);
        texcache_set_prescale(pass == 0);
        const SDL_Rect dst = dl_snap_rect(dl_transform{3, 2, 2.25f}, 1, 1, 8, 4);
        dl_draw_bitmap(renderer, b, TEX_MASKED, nullptr, dst, 1.0f, 0x808080, 0, nullptr, 1);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                seen[pass].push_back(out(x, y));
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0][10 * 64 + dl_snap(1, 2.25f, 3)], 0x000080u) << "mirrored: blue on the left";
}

}  // namespace
