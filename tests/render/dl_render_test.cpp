// Replaying draw lists with the software renderer: equivalence with the
// drawing layer's own pixels at 640x480, snapping, wide mode, translucency,
// nested lists and clips.
#include <cstdlib>

#include "a4/a4_font.h"
#include "tests/render/render_fixture.h"

namespace {

// A monochrome font whose glyphs (characters 32..127) are solid blocks.
FONT* block_font(int w, int h)
{
    FONT* f = a4_font_create(h, 0, 1);
    FONT_RANGE& r = f->ranges[0];
    r.begin = 32;
    // The end is exclusive: 32 up to but not including 128 makes the 96 glyphs allocated below.
    r.end = 128;
    r.glyphs = static_cast<FONT_GLYPH*>(std::calloc(96, sizeof(FONT_GLYPH)));
    // Bytes per glyph row, rounded up to whole bytes: 7 pixels take 1 byte, 9 would take 2.
    const int stride = (w + 7) / 8;
    for (int i = 0; i < 96; ++i) {
        FONT_GLYPH& g = r.glyphs[i];
        g.w = w;
        g.h = h;
        // The zeroed buffer lets the loop set only the lit pixels. Pixel x is a bit of byte x / 8,
        // with the leftmost pixel in the top bit. Glyph 0, the space, is filled completely, so a
        // wrongly placed space would show too.
        g.bits = static_cast<unsigned char*>(std::calloc(size_t(stride) * h, 1));
        // A letter shape of its own per character: a diagonal and a bar.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x == (y + i) % w || y == h - 1 || i == 0)
                    g.bits[y * stride + x / 8] |= 0x80 >> (x & 7);
    }
    return f;
}

// A colour font with 8-bit glyph bitmaps (index 0 transparent).
FONT* colour_font(int w, int h)
{
    FONT* f = a4_font_create(h, 1, 1);
    FONT_RANGE& r = f->ranges[0];
    r.begin = 'A';
    // Exclusive as well, so the font covers A to D only, matching the four glyphs allocated.
    r.end = 'E';
    r.glyphs = static_cast<FONT_GLYPH*>(std::calloc(4, sizeof(FONT_GLYPH)));
    for (int i = 0; i < 4; ++i) {
        BITMAP* b = create_bitmap_ex(8, w, h);
        // Every third diagonal is index 0, shifted by i so that no two neighbouring letters look
        // alike. The other pixels use 10 + i + x, which for a width of 6 stays within 10 to 18.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                putpixel(b, x, y, (x + y + i) % 3 == 0 ? 0 : 10 + i + x);
        r.glyphs[i].w = w;
        r.glyphs[i].h = h;
        r.glyphs[i].bmp = b;
    }
    return f;
}

// The tests draw on back, which records a draw list beside its own pixels, then fetch the list
// with a4_dl_get and replay it with dl_render. Here out() reads the replayed output and pix() the
// canvas, so the two can be compared.
class DlRender : public RenderTest {};

TEST_F(DlRender, ReplayAt640x480EqualsTheCanvasPixelForPixel)
{
    // With an output of canvas size, origin 0 and scale 1, one canvas pixel is one output pixel,
    // so the comparison below can be exact.
    open_output(W, H);
    BITMAP* bg = make(32, W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            putpixel(bg, x, y, makecol(x & 255, y & 255, (x ^ y) & 255));
    BITMAP* spr = make(32, 20, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            putpixel(spr, x, y, (x + 2 * y) % 5 == 0 ? MASK_COLOR_32 : makecol(200, 10 * x, 20 * y));
    // Paletted colours of their own (none of them the mask colour, which a
    // converted copy could not tell from a transparent pixel).
    for (int i = 16; i < 64; ++i)
        a4_current_palette[i] = RGB{static_cast<unsigned char>(i), static_cast<unsigned char>(63 - i / 2), 20, 0};
    // Opaque pixels use indices 16 + x + y, that is 16 to 46, inside the range of palette entries
    // set just above. Index 0 marks the transparent ones.
    BITMAP* eight = make(8, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            putpixel(eight, x, y, (x * y) % 4 == 0 ? 0 : 16 + x + y);
    FONT* mono = block_font(7, 9);
    FONT* col = colour_font(6, 10);

    clear_to_color(back, makecol(20, 30, 40));
    // Only the left half gets the gradient. The sprites there must let it show through their
    // holes, while the text further right lies on the plain clear colour.
    blit(bg, back, 0, 0, 0, 0, 320, 480);
    draw_sprite(back, spr, 50, 60);
    draw_sprite_h_flip(back, spr, 100, 60);
    draw_sprite_v_flip(back, spr, 150, 60);
    draw_sprite(back, eight, 200, 100);
    // A part of the sprite, 15 x 8 from (2, 3), so the source offset has to be replayed as well as
    // the position.
    masked_blit(spr, back, 2, 3, 230, 100, 15, 8);
    rectfill(back, 10, 300, 90, 340, makecol(250, 250, 0));
    hline(back, 5, 350, 200, makecol(0, 255, 0));
    vline(back, 420, 10, 300, makecol(0, 0, 255));
    rect(back, 430, 20, 470, 60, makecol(255, 0, 255));
    line(back, 300, 300, 361, 331, makecol(255, 255, 255));
    // Drawn upwards and to the left, and steeper than 45 degrees, so it steps along y where the
    // line before steps along x.
    line(back, 500, 400, 480, 330, makecol(9, 99, 199));
    textout_ex(back, mono, "Hello", 330, 400, makecol(255, 128, 0), -1);
    textout_ex(back, mono, "Back", 330, 420, makecol(0, 128, 255), makecol(60, 0, 60));
    // As in Allegro, a text colour of -1 keeps the glyphs' own colours and a background of -1
    // leaves the background alone. The three calls combine these differently.
    textout_ex(back, col, "ABCD", 400, 440, -1, -1);
    textout_ex(back, col, "DCBA", 450, 440, makecol(255, 255, 255), makecol(0, 90, 0));
    textout_ex(back, col, "ABBA", 500, 440, -1, makecol(90, 0, 0));
    // Both corners are inclusive. The three shapes that follow each cross the edge of this clip:
    // of the sprite at (390, 195), for example, only columns 400 to 409 and rows 200 to 206
    // remain.
    set_clip_rect(back, 400, 200, 500, 260);
    draw_sprite(back, spr, 390, 195);
    rectfill(back, 480, 250, 600, 300, makecol(0, 200, 200));
    line(back, 380, 190, 520, 270, makecol(255, 0, 0));
    set_clip_rect(back, 0, 0, W - 1, H - 1);

    const draw_list* list = a4_dl_get(back);
    ASSERT_TRUE(list && list->valid);
    const dl_ctx c = ctx(0, 0, 1);
    ASSERT_TRUE(dl_render(&c, list));
    // Every differing pixel is counted, but only the first five are reported in detail, so a
    // broken replay does not flood the log.
    int diffs = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (out(x, y) != pix(back, x, y) && ++diffs <= 5)
                ADD_FAILURE() << "(" << x << "," << y << "): output " << std::hex << out(x, y) << " canvas "
                              << pix(back, x, y);
    EXPECT_EQ(diffs, 0);
    // Clearing the whole canvas empties its list, which drops the hold its text operations have on
    // the two fonts.
    clear_to_color(back, 0);
    destroy_font(mono);
    destroy_font(col);
}

TEST_F(DlRender, TranslucentFillsAndSpritesMatchWithinRounding)
{
    open_output(W, H);
    BITMAP* white = solid(40, 40, makecol(255, 255, 255));
    clear_to_color(back, makecol(0, 0, 255));
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, 128);
    rectfill(back, 10, 10, 100, 100, makecol(255, 0, 0));
    // Ends translucent drawing for plain shapes. The sprite below still blends, because
    // draw_trans_sprite uses the blender set above whatever the drawing mode.
    solid_mode();
    draw_trans_sprite(back, white, 200, 200);
    const draw_list* list = a4_dl_get(back);
    ASSERT_TRUE(list && list->valid);
    const dl_ctx c = ctx(0, 0, 1);
    ASSERT_TRUE(dl_render(&c, list));
    // One point inside the fill, one inside the sprite and one on the untouched blue background.
    for (auto [x, y] : {std::pair{50, 50}, std::pair{220, 220}, std::pair{5, 5}}) {
        const uint32_t a = out(x, y), b = pix(back, x, y);
        // Channels are compared one by one, since the canvas and the renderer may round a blend
        // differently. Comparing the packed values would turn a difference of 1 in red into 65536.
        for (int sh : {0, 8, 16})
            EXPECT_LE(std::abs(int((a >> sh) & 255) - int((b >> sh) & 255)), 2)
                << "(" << x << "," << y << ") output " << std::hex << a << " canvas " << b;
    }
    // A mode-2 sprite of blend alpha 128 over blue: 128/255 of white.
    EXPECT_NEAR(int((out(220, 220) >> 16) & 255), 128, 1);
}

TEST_F(DlRender, SnappingPlacesAScaledSpriteOnWholePixels)
{
    open_output(1920, 1080);
    BITMAP* s = solid(32, 32, makecol(255, 0, 0));
    draw_sprite(back, s, 10, 10);
    const dl_ctx c = ctx(240, 0, 2.25f);
    ASSERT_TRUE(dl_render(&c, a4_dl_get(back)));
    // The left edge is 240 + 10 * 2.25 = 262.5, which snaps to 263, and the top edge 22.5 snaps to
    // 23. The far edges 334.5 and 94.5 snap to 335 and 95, which are exclusive, so the last red
    // pixel is (334, 94).
    EXPECT_EQ(out(263, 23), 0xFF0000u);
    EXPECT_EQ(out(334, 94), 0xFF0000u);
    EXPECT_EQ(out(262, 23), 0u);
    EXPECT_EQ(out(335, 23), 0u);
    EXPECT_EQ(out(263, 22), 0u);
    EXPECT_EQ(out(263, 95), 0u);
    const SDL_Rect r = dl_snap_rect(dl_transform{240, 0, 2.25f}, 10, 10, 32, 32);
    EXPECT_EQ(r.x, 263);
    EXPECT_EQ(r.y, 23);
    EXPECT_EQ(r.w, 72);
    EXPECT_EQ(r.h, 72);
}

TEST_F(DlRender, DiagonalLineFollowsTheBresenhamPath)
{
    open_output(8, 8);
    line(back, 0, 0, 3, 1, makecol(255, 255, 255));
    const dl_ctx c = ctx(0, 0, 1);
    ASSERT_TRUE(dl_render(&c, a4_dl_get(back)));
    // Indexed as [y][x]. The ideal heights at x = 0 to 3 are 0, 0.33, 0.67 and 1, so the step down
    // comes between x = 1 and x = 2.
    const bool expected[2][4] = {{true, true, false, false}, {false, false, true, true}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(out(x, y) == 0xFFFFFF, expected[y][x]) << x << "," << y;
            EXPECT_EQ(pix(back, x, y) == 0xFFFFFF, expected[y][x]) << x << "," << y;
        }
}

TEST_F(DlRender, WideModeStretchesFullWidthFillsAndRepeatsFullHeightLines)
{
    open_output(1920, 1080);
    rectfill(back, 0, 100, W - 1, 110, makecol(255, 0, 0));
    vline(back, 100, 0, H - 1, makecol(0, 255, 0));
    rectfill(back, 10, 200, 600, 210, makecol(0, 0, 255));  // not full width: stays in the canvas
    dl_ctx c = ctx(240, 0, 2.25f);
    c.wide = 1;
    // Zeroes the counters so that the fill count below belongs to this one replay.
    dl_reset_stats();
    ASSERT_TRUE(dl_render(&c, a4_dl_get(back)));
    // One wide fill, seven columns, one ordinary fill.
    EXPECT_EQ(dl_get_stats().fills, 9u);
    const int y = dl_snap(105, 2.25f, 0);
    EXPECT_EQ(out(0, y), 0xFF0000u);
    EXPECT_EQ(out(1919, y), 0xFF0000u);
    // 100 * 2.25 + 240 = 465, the line's own place. The copy checked at 465 + 1440 = 1905 lies in
    // the right side bar, which starts at 1680.
    const int x = dl_snap(100, 2.25f, 240);
    EXPECT_EQ(out(x, 700), 0x00FF00u);
    EXPECT_EQ(out(x + 1440, 700), 0x00FF00u);
    EXPECT_EQ(out(x + 720, 700), 0u);
    const int by = dl_snap(205, 2.25f, 0);
    // This fill starts at canvas x = 10, which is output x 263, so column 100 in the left bar must
    // stay black.
    EXPECT_EQ(out(100, by), 0u);
    EXPECT_EQ(out(500, by), 0x0000FFu);

    // Without wide mode nothing reaches the side bars.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Without clearing, the bars would still hold the pixels of the wide replay.
    SDL_RenderClear(renderer);
    c.wide = 0;
    ASSERT_TRUE(dl_render(&c, a4_dl_get(back)));
    EXPECT_EQ(out(0, y), 0u);
    EXPECT_EQ(out(x + 1440, 700), 0u);
}

TEST_F(DlRender, MaskedNestedListSkipsMaskColouredFills)
{
    open_output(W, H);
    BITMAP* other = make(32, W, H);  // canvas-sized: it records too
    ASSERT_NE(a4_dl_get(other), nullptr);
    rectfill(other, 0, 0, W - 1, H - 1, MASK_COLOR_32);
    rectfill(other, 100, 100, 200, 200, makecol(0, 0, 255));
    clear_to_color(back, makecol(10, 20, 30));
    masked_blit(other, back, 0, 0, 0, 0, W, H);
    const draw_list* list = a4_dl_get(back);
    // The full-size masked blit is recorded as a reference to the other canvas's list, not as a
    // bitmap. The mask colour therefore has to be honoured while the nested fills are replayed.
    ASSERT_EQ(list->ops[list->count - 1].kind, DL_OP_LIST);
    const dl_ctx c = ctx(0, 0, 1);
    ASSERT_TRUE(dl_render(&c, list));
    EXPECT_EQ(out(150, 150), 0x0000FFu);
    EXPECT_EQ(out(50, 50), 0x0A141Eu);
    EXPECT_EQ(out(50, 50), pix(back, 50, 50));
}

TEST_F(DlRender, AnEmptyClipIntersectionDrawsNothing)
{
    open_output(W, H);
    set_clip_rect(back, 200, 200, 300, 300);
    rectfill(back, 0, 0, W - 1, H - 1, makecol(255, 0, 0));
    // Resets the clip for later drawing only; the fill already recorded keeps the clip it was
    // drawn with.
    set_clip_rect(back, 0, 0, W - 1, H - 1);
    dl_ctx c = ctx(0, 0, 1);
    // The context's own clip ends at 100 and the recorded one starts at 200, so they share no
    // pixel.
    c.clip = SDL_Rect{0, 0, 100, 100};
    ASSERT_TRUE(dl_render(&c, a4_dl_get(back)));
    // Handed to SDL 3.2, an empty clip would have meant no clip at all.
    for (auto [x, y] : {std::pair{50, 50}, std::pair{250, 250}, std::pair{600, 400}})
        EXPECT_EQ(out(x, y), 0u) << x << "," << y;
}

TEST_F(DlRender, MissingOrInvalidListsAreRefused)
{
    open_output(16, 16);
    const dl_ctx c = ctx(0, 0, 1);
    EXPECT_FALSE(dl_render(&c, nullptr));
    rectfill(back, 0, 0, 5, 5, makecol(1, 2, 3));
    // The list has an operation in it, so the refusal comes from its invalid state and not from
    // its being empty.
    a4_dl_invalidate(back);
    EXPECT_FALSE(dl_render(&c, a4_dl_get(back)));
}

TEST_F(DlRender, GlyphTexturesGoWithTheirFont)
{
    open_output(W, H);
    FONT* f = block_font(5, 6);
    // The address of the glyph is what the texture cache is asked about, so it is taken while the
    // font still exists.
    const FONT_GLYPH* a = a4_font_glyph(f, 'A');
    textout_ex(back, f, "A", 10, 10, makecol(255, 255, 255), -1);
    const dl_ctx c = ctx(0, 0, 1);
    ASSERT_TRUE(dl_render(&c, a4_dl_get(back)));
    EXPECT_TRUE(texcache_has(a));
    // The text operation keeps the font alive until the list lets go.
    destroy_font(f);
    EXPECT_TRUE(texcache_has(a));
    // Clearing drops the recorded text, the last hold on the font, and the glyph's texture must go
    // with it.
    clear_to_color(back, 0);
    EXPECT_FALSE(texcache_has(a));
}

}  // namespace
