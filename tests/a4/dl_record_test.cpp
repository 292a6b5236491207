// What each public drawing call records: exactly one operation (four for
// rect) with its unclipped arguments, whether or not it draws.
#include <functional>

#include "dl_fixture.h"

namespace {

using Record = DrawListTest;

// Each case makes one public call on a fresh list, checks how many operations it added, and
// inspects the last of them. The expected values are the caller's arguments after conversion to
// the list's own units, not the clipped area that reaches the bitmap.
TEST_F(Record, EachCallRecordsItsOperations) {
    BITMAP* spr = make(32, 8, 6);
    clear_to_color(spr, 0x00FF00);
    BITMAP* spr32 = make(32, 32, 32);
    struct Case {
        const char* what;
        std::function<void()> call;
        int ops;
        // Receives just the final operation, which matters for rect, where three others precede
        // it.
        std::function<void(const draw_op&)> check;
    } cases[] = {
        {"blit", [&] { blit(spr, back, 1, 2, -3, 4, 5, 6); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.kind, DL_OP_BITMAP);
             EXPECT_EQ(o.mode, DL_MODE_OPAQUE);
             EXPECT_EQ(o.source, spr);
             // The operation stores the source's generation counter as it stood at the time of the
             // call.
             EXPECT_EQ(o.source_gen, spr->gen);
             EXPECT_EQ(o.sx, 1);
             EXPECT_EQ(o.sy, 2);
             EXPECT_EQ(o.sw, 5);
             EXPECT_EQ(o.sh, 6);
             // The negative position is kept, and sx and sw are not adjusted for the three columns
             // that fall off the left edge.
             EXPECT_EQ(o.dx, -3.0f);
             EXPECT_EQ(o.dy, 4.0f);
         }},
        {"masked_blit", [&] { masked_blit(spr, back, 0, 0, 700, 0, 5, 6); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.mode, DL_MODE_MASKED);
             EXPECT_EQ(o.dx, 700.0f);  // recorded although nothing is drawn
         }},
        {"draw_sprite", [&] { draw_sprite(back, spr, 10, 20); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.mode, DL_MODE_MASKED);
             EXPECT_EQ(o.flip, 0);
             // An unscaled sprite gets its own size, 8x6, as the destination size.
             EXPECT_EQ(o.dw, 8.0f);
             EXPECT_EQ(o.dh, 6.0f);
         }},
        {"h flip", [&] { draw_sprite_h_flip(back, spr, 10, 20); }, 1,
         [&](const draw_op& o) { EXPECT_EQ(o.flip, 1); }},
        {"v flip", [&] { draw_sprite_v_flip(back, spr, 10, 20); }, 1,
         [&](const draw_op& o) { EXPECT_EQ(o.flip, 2); }},
        {"trans sprite", [&] { set_trans_blender(0, 0, 0, 99); draw_trans_sprite(back, spr, 1, 1); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.mode, DL_MODE_TRANS);
             // Comes from the last argument of set_trans_blender().
             EXPECT_EQ(o.blend_alpha, 99);
         }},
        {"alpha sprite", [&] { set_alpha_blender(); draw_trans_sprite(back, spr, 1, 1); }, 1,
         [&](const draw_op& o) { EXPECT_EQ(o.mode, DL_MODE_ALPHA); }},
        {"stretch_blit", [&] { stretch_blit(spr, back, 1, 1, 4, 3, 10, 10, 40, 30); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.mode, DL_MODE_OPAQUE);
             EXPECT_EQ(o.sw, 4);
             EXPECT_EQ(o.dw, 40.0f);
             EXPECT_EQ(o.dh, 30.0f);
         }},
        {"stretch_sprite", [&] { stretch_sprite(back, spr, 5, 5, 16, 12); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.mode, DL_MODE_MASKED);
             EXPECT_EQ(o.sw, 8);
             EXPECT_EQ(o.sh, 6);
             EXPECT_EQ(o.dw, 16.0f);
         }},
        {"rotate_scaled_sprite", [&] { rotate_scaled_sprite(back, spr32, 10, 20, 0x400000, 0x8000); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.mode, DL_MODE_MASKED);
             // Angles are 16.16 fixed point with 256 steps to a full turn: 0x400000 is 64 steps,
             // and 64 * 360 / 256 = 90 degrees.
             EXPECT_EQ(o.angle, 90.0f);
             // The scale 0x8000 is one half in 16.16, so 32 pixels become 16. The source size sw
             // stays 32.
             EXPECT_EQ(o.dw, 16.0f);
             EXPECT_EQ(o.dh, 16.0f);
             // The centre is the position plus half the scaled size: 10 + 8 = 18 and 20 + 8 = 28.
             EXPECT_EQ(o.cx, 18.0f);
             EXPECT_EQ(o.cy, 28.0f);
             EXPECT_EQ(o.sw, 32);
         }},
        {"rotate_sprite", [&] { rotate_sprite(back, spr, 0, 0, 0x100000); }, 1,
         [&](const draw_op& o) {
             // 0x100000 is 16 steps of 256, and 16 * 360 / 256 = 22.5 degrees.
             EXPECT_EQ(o.angle, 22.5f);
             EXPECT_EQ(o.dw, 8.0f);
             EXPECT_EQ(o.cx, 4.0f);
         }},
        {"rectfill", [&] { rectfill(back, 30, 40, 10, 20, 0x123456); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.kind, DL_OP_FILL);
             // The corners were passed in reverse, (30, 40) then (10, 20), and are stored sorted
             // so that x1 <= x2 and y1 <= y2.
             EXPECT_EQ(o.x1, 10);
             EXPECT_EQ(o.y1, 20);
             EXPECT_EQ(o.x2, 30);
             EXPECT_EQ(o.y2, 40);
             EXPECT_EQ(o.colour, 0x123456);
             EXPECT_EQ(o.mode, DL_MODE_OPAQUE);
         }},
        {"translucent rectfill", [&] { set_trans_blender(0, 0, 0, 77); drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0); rectfill(back, 0, 0, 5, 5, 0x10); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.mode, DL_MODE_TRANS);
             EXPECT_EQ(o.blend_alpha, 77);
         }},
        {"hline", [&] { hline(back, 10, 5, 3, 0xFF); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.kind, DL_OP_LINE);
             // Unlike a fill, a line keeps its ends in the order given, here 10 to 3.
             EXPECT_EQ(o.x1, 10);
             EXPECT_EQ(o.x2, 3);
             EXPECT_EQ(o.y1, 5);
             EXPECT_EQ(o.y2, 5);
         }},
        {"vline", [&] { vline(back, 7, 9, 2, 0xFF); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.x1, 7);
             EXPECT_EQ(o.y1, 9);
             EXPECT_EQ(o.y2, 2);
         }},
        {"line outside", [&] { line(back, -50, -5, -10, 400, 0xFF); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.x1, -50);
             EXPECT_EQ(o.y2, 400);
         }},
        {"putpixel", [&] { putpixel(back, 3, 4, 0xABCDEF); }, 1,
         [&](const draw_op& o) {
             // A pixel has no kind of its own: it is stored as a line whose two ends coincide.
             EXPECT_EQ(o.kind, DL_OP_LINE);
             EXPECT_EQ(o.x1, 3);
             EXPECT_EQ(o.x2, 3);
             EXPECT_EQ(o.y1, 4);
             EXPECT_EQ(o.colour, 0xABCDEF);
         }},
        {"rect", [&] { rect(back, 1, 2, 9, 8, 0xFF); }, 4,
         [&](const draw_op& o) {  // the right side is the last of four
             EXPECT_EQ(o.x1, 9);
             EXPECT_EQ(o.y1, 2);
             EXPECT_EQ(o.x2, 9);
             EXPECT_EQ(o.y2, 8);
         }},
        {"clear with clip", [&] { set_clip_rect(back, 10, 20, 99, 199); clear_to_color(back, 0x0000FF); set_clip_rect(back, 0, 0, W - 1, H - 1); }, 1,
         [&](const draw_op& o) {
             EXPECT_EQ(o.kind, DL_OP_FILL);
             // A clear limited by a clip becomes an ordinary fill of the clip area. It does not
             // cover the canvas, so it is appended and the list is not restarted.
             EXPECT_EQ(o.x1, 10);
             EXPECT_EQ(o.y1, 20);
             EXPECT_EQ(o.x2, 99);
             EXPECT_EQ(o.y2, 199);
             EXPECT_EQ(o.clip_l, 10);
             // The clip's right edge is exclusive, 100, whereas x2 above is the inclusive 99.
             EXPECT_EQ(o.clip_r, 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh, valid list whose earlier operations cannot be culled.
        a4_dl_set_underlay(back, 1);
        // Resets the mode and blender, because several cases leave translucent drawing switched
        // on.
        solid_mode();
        set_trans_blender(0, 0, 0, 0);
        const int before = a4_dl_get(back)->count;
        c.call();
        // Checked before the counts, since an invalid list is emptied and last() would then read
        // outside it.
        ASSERT_TRUE(a4_dl_get(back)->valid);
        EXPECT_EQ(a4_dl_get(back)->count - before, c.ops);
        c.check(last(back));
    }
}

// Recording happens even when clipping removes everything, but the bitmap's generation counter
// must move only when pixels may have changed.
TEST_F(Record, RecordedButClippedCallsDoNotTouch) {
    set_clip_rect(back, 100, 100, 200, 200);
    const unsigned gen = back->gen;
    const int before = a4_dl_get(back)->count;
    // Ends at (50, 90), left of and above the clip that starts at (100, 100); the hline at y = 50
    // lies above it too.
    line(back, 0, 0, 50, 90, 0xFFFFFF);
    hline(back, 0, 50, 639, 0xFFFFFF);
    EXPECT_EQ(a4_dl_get(back)->count - before, 2);
    EXPECT_EQ(back->gen, gen);
    EXPECT_TRUE(a4_dl_get(back)->valid);
}

TEST_F(Record, RgbOfEachDepth) {
    // The top five bits of a 16-bit colour are red, and full red scales from 31 up to 0xFF.
    EXPECT_EQ(a4_dl_rgb(16, 0xF800), 0xFF0000);
    // The top byte is not part of the RGB value and is dropped.
    EXPECT_EQ(a4_dl_rgb(32, 0x12345678), 0x345678);
    EXPECT_EQ(a4_dl_rgb(15, 0x001F), 0x0000FF);
    // An 8-bit colour is an index into the palette, which SetUp reset to the default, where entry
    // 40 is red.
    EXPECT_EQ(a4_dl_rgb(8, 40), 0xFF0000);
}

// An 8-bit sprite is turned into a 32-bit copy that the operation refers to. The copy depends on
// the sprite's content, the palette and whether index 0 is masked, so a change in one of these
// needs another copy.
TEST_F(Record, PalettedSpritesAreRecordedThroughConvertedCopies) {
    BITMAP* spr = make(8, 4, 4);
    putpixel(spr, 1, 1, 40);
    draw_sprite(back, spr, 0, 0);
    const BITMAP* copy = last(back).source;
    ASSERT_NE(copy, spr);
    EXPECT_EQ(copy->depth, 32);
    // Index 0 becomes the 32-bit mask colour, so a masked draw of the copy still skips those
    // pixels.
    EXPECT_EQ(getpixel(copy, 0, 0), 0xFF00FF);  // masked index 0
    EXPECT_EQ(getpixel(copy, 1, 1), 0xFF0000);
    draw_sprite(back, spr, 50, 0);
    EXPECT_EQ(last(back).source, copy);  // same palette and content: reused
    PALETTE p;
    std::memcpy(p, a4_default_palette, sizeof p);
    // Palette components have six bits, so 63 is full intensity and becomes 0xFF.
    p[40] = {0, 63, 0, 0};
    set_palette(p);
    draw_sprite(back, spr, 100, 0);
    // The old copy must not be recoloured in place, because the first two operations were recorded
    // with it.
    ASSERT_NE(last(back).source, copy);
    EXPECT_EQ(getpixel(last(back).source, 1, 1), 0x00FF00);
    blit(spr, back, 0, 0, 200, 0, 4, 4);  // unmasked: index 0 keeps its colour
    EXPECT_EQ(getpixel(last(back).source, 0, 0), 0);
}

}  // namespace
