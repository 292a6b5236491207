// Draw-list behaviour: covering, culling, invalidation, sharing, pins.
#include <climits>
#include <cstdlib>
#include <functional>

#include "a4/a4_font.h"
#include "dl_fixture.h"

namespace {

using List = DrawListTest;

// Each frame appends twelve operations: one blit, ten sprites and one fill. The full-size opaque
// blit that opens a frame makes the previous frame's operations pointless, so the list must
// restart there instead of growing by twelve a frame.
TEST_F(List, ACoveringFrameKeepsTheListAtOneFrame) {
    BITMAP* bg = make(32, W, H);
    BITMAP* spr = make(32, 16, 16);
    int first = -1;
    for (int frame = 0; frame < 100; ++frame) {
        blit(bg, back, 0, 0, 0, 0, W, H);
        for (int i = 0; i < 10; ++i) draw_sprite(back, spr, 20 * i + frame, 30);
        rectfill(back, 0, 0, 100, 10, 0x123456);
        // Taken at the end of frame 0, then used as the expected count for the remaining 99
        // frames.
        if (first < 0) first = a4_dl_get(back)->count;
        ASSERT_EQ(a4_dl_get(back)->count, first) << frame;
    }
    clear_to_color(back, 0);  // an unclipped clear covers too
    EXPECT_EQ(a4_dl_get(back)->count, 1);
}

// Each case records a few operations on a fresh list, then counts the survivors. An operation
// culls what lies beneath it when the next one is appended, not when it is recorded itself, so the
// loop adds a harmless final hline.
TEST_F(List, CullingCases) {
    BITMAP* spr = make(32, 16, 16);
    BITMAP* wide = make(32, W + 1, H);
    struct Case {
        const char* what;
        std::function<void()> draw;  // followed by one more append
        // Survivors among the case's own operations, without the underlay and the closing hline.
        int live_after;
    } cases[] = {
        {"same sprite twice", [&] { draw_sprite(back, spr, 10, 10); draw_sprite(back, spr, 10, 10); }, 1},
        {"solid rect over sprites",
         [&] { draw_sprite(back, spr, 10, 10); draw_sprite(back, spr, 30, 10); rectfill(back, 0, 0, 100, 100, 1); }, 1},
        {"eight fades survive",
         [&] {
             // A black fade at alpha 128 leaves about half of what is below. Eight of them leave
             // about 1/256, which can still show, so the sprite stays: one sprite plus eight fades
             // makes nine.
             draw_sprite(back, spr, 10, 10);
             set_trans_blender(0, 0, 0, 128);
             drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
             for (int i = 0; i < 8; ++i) rectfill(back, 0, 0, 100, 100, 0);
         }, 9},
        {"nine fades kill",
         [&] {
             // The ninth fade brings the remainder down to about 1/512, too little to show, so the
             // sprite goes. The total is again nine, but now it is the fades alone.
             draw_sprite(back, spr, 10, 10);
             set_trans_blender(0, 0, 0, 128);
             drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
             for (int i = 0; i < 9; ++i) rectfill(back, 0, 0, 100, 100, 0);
         }, 9},
        {"full-height line survives a narrower rect",
         [&] { vline(back, 50, 0, H - 1, 7); rectfill(back, 0, 0, 100, H - 1, 1); }, 2},
        {"full-height line dies under a full-width picture",
         [&] {
             // Opaque over the whole canvas without clearing the list: the
             // source is too narrow for the covering rule.
             vline(back, 50, 0, H - 1, 7);
             // Reading 640 columns from column 2 needs a source 642 wide, and wide has 641. The
             // list is therefore not restarted and the underlay stays, but the line at x = 50
             // still lies under the picture and is culled.
             blit(wide, back, 2, 0, 0, 0, W, H);
         }, 1},
        {"operation outside its clip is dropped",
         [&] { set_clip_rect(back, 0, 0, 9, 9); draw_sprite(back, spr, 100, 100); set_clip_rect(back, 0, 0, W - 1, H - 1); draw_sprite(back, spr, 200, 200); }, 1},
        {"masked sprites do not cover", [&] { draw_sprite(back, spr, 10, 10); draw_sprite(back, spr, 0, 0); }, 2},
        // A 16x16 sprite at (10, 10) covers 10..25 both ways: a cover flush
        // with it on all four edges kills it, one a pixel short on any edge
        // does not.
        {"cover flush on every edge", [&] { draw_sprite(back, spr, 10, 10); rectfill(back, 10, 10, 25, 25, 1); }, 1},
        {"opaque picture flush on every edge", [&] { rectfill(back, 10, 10, 25, 25, 1); blit(spr, back, 0, 0, 10, 10, 16, 16); }, 1},
        {"cover a pixel short on the left", [&] { draw_sprite(back, spr, 10, 10); rectfill(back, 11, 10, 25, 25, 1); }, 2},
        {"cover a pixel short on the right", [&] { draw_sprite(back, spr, 10, 10); rectfill(back, 10, 10, 24, 25, 1); }, 2},
        {"cover a pixel short at the top", [&] { draw_sprite(back, spr, 10, 10); rectfill(back, 10, 11, 25, 25, 1); }, 2},
        {"cover a pixel short at the bottom", [&] { draw_sprite(back, spr, 10, 10); rectfill(back, 10, 10, 25, 24, 1); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the case with a list holding just the underlay, whatever the previous case left
        // behind.
        a4_dl_set_underlay(back, 1);
        solid_mode();
        set_trans_blender(0, 0, 0, 0);
        c.draw();
        // Some cases leave translucent mode on, and the hline must be recorded as a plain solid
        // one.
        solid_mode();
        hline(back, 600, 470, 601, 3);  // the append that culls the last one
        EXPECT_EQ(live(back), c.live_after + 2);  // plus the underlay and the hline
    }
}

// An XOR result depends on the pixels already there, and drawing in that mode makes the list
// invalid. It then stays invalid and empty until an underlay gives it a known starting picture.
TEST_F(List, XorInvalidatesUntilTheNextUnderlay) {
    drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
    line(back, 0, 0, 10, 10, 1);
    solid_mode();
    EXPECT_FALSE(a4_dl_get(back)->valid);
    // Even a solid fill of the whole canvas, which would normally restart the list, neither
    // revives it nor gets recorded.
    rectfill(back, 0, 0, W, H, 1);
    EXPECT_FALSE(a4_dl_get(back)->valid);
    EXPECT_EQ(a4_dl_get(back)->count, 0);
    a4_dl_set_underlay(back, 42);
    ASSERT_TRUE(a4_dl_get(back)->valid);
    ASSERT_EQ(a4_dl_get(back)->count, 1);
    EXPECT_EQ(last(back).kind, DL_OP_UNDERLAY);
    EXPECT_EQ(last(back).underlay, 42u);
}

TEST_F(List, DirectWritesInvalidate) {
    // Writing through the line pointers bypasses the drawing calls, so a4_touch() is what reports
    // the change.
    back->line[0][0] = 1;
    a4_touch(back);
    EXPECT_FALSE(a4_dl_get(back)->valid);
    // Makes the list valid again, so that the next check can fail on its own account.
    a4_dl_set_underlay(back, 1);
    // A recorded call that draws nothing must not leave the bitmap hooked:
    // the direct write after it still invalidates.
    BITMAP* spr = make(32, 4, 4);
    draw_sprite(back, spr, 5000, 0);
    back->line[0][0] = 2;
    a4_touch(back);
    EXPECT_FALSE(a4_dl_get(back)->valid);
    a4_dl_set_underlay(back, 1);
    // The sub-bitmap shares its pixels with back, so drawing on it changes back as well.
    BITMAP* sub = create_sub_bitmap(back, 10, 10, 20, 20);
    putpixel(sub, 0, 0, 5);  // drawing through a sub-bitmap cannot be recorded
    EXPECT_FALSE(a4_dl_get(back)->valid);
    destroy_bitmap(sub);
}

// A full copy to the canvas shares one list between both bitmaps. The first later change to back
// gives back its own copy, while the canvas keeps the original, which still describes what it
// shows.
TEST_F(List, BackBufferToScreenSharesTheList) {
    rectfill(back, 0, 0, 10, 10, 5);
    blit(back, canvas, 0, 0, 0, 0, W, H);
    ASSERT_EQ(a4_dl_get(back), a4_dl_get(canvas));
    EXPECT_EQ(a4_dl_get(back)->refcount, 2);
    draw_list* shared = a4_dl_get(back);
    hline(back, 0, 5, 5, 1);
    EXPECT_NE(a4_dl_get(back), shared);
    EXPECT_EQ(a4_dl_get(canvas), shared);
    EXPECT_EQ(shared->refcount, 1);
    EXPECT_EQ(a4_dl_get(back)->refcount, 1);
    // The copy carries over the earlier operations and adds the hline, which is too small to cull
    // the fill.
    EXPECT_EQ(a4_dl_get(back)->count, shared->count + 1);
}

TEST_F(List, WholeCanvasSelfScrollBecomesAnOffset) {
    rectfill(back, 0, 0, 10, 10, 5);
    const int count = a4_dl_get(back)->count;
    // Copying from row 1 to row 0 moves the picture up one row. That is kept as offset_y = -1,
    // with no operation added.
    blit(back, back, 0, 1, 0, 0, W, H);
    EXPECT_TRUE(a4_dl_get(back)->valid);
    EXPECT_EQ(a4_dl_get(back)->offset_y, -1);
    EXPECT_EQ(a4_dl_get(back)->count, count);
    blit(back, back, 5, 0, 0, 0, 100, 100);  // any other self-copy
    EXPECT_FALSE(a4_dl_get(back)->valid);
}

TEST_F(List, TooManyOperationsInvalidate) {
    // The pixels are all different (8200 of them fill rows 0 to 12), so none covers another and
    // culling cannot keep the list short. The loop stops as soon as the limit is hit, wherever
    // below 8200 that lies.
    for (int i = 0; i < 8200 && a4_dl_get(back)->valid; ++i) putpixel(back, i % W, (i / W) % H, i + 1);
    EXPECT_FALSE(a4_dl_get(back)->valid);
}

TEST_F(List, PinnedBitmapsOutliveDestroy) {
    // Not created with make(), since the fixture would then destroy it a second time.
    BITMAP* spr = create_bitmap_ex(32, 8, 8);
    putpixel(spr, 1, 1, 0x123456);
    draw_sprite(back, spr, 0, 0);
    destroy_bitmap(spr);  // still referenced: kept
    ASSERT_EQ(last(back).source, spr);
    // The flag records that destruction was asked for; the pin held by the sprite operation delays
    // it.
    EXPECT_TRUE(spr->dl_flags & A4_DL_DESTROY);
    EXPECT_EQ(spr->dl_pins, 1);
    EXPECT_EQ(getpixel(spr, 1, 1), 0x123456);  // readable (ASan would object otherwise)
    a4_dl_set_underlay(back, 1);               // clearing the list frees it
}

// The operation refers to the sub-bitmap, whose pixels live in the root, so both must survive
// being destroyed while it is in the list.
TEST_F(List, PinnedSubBitmapKeepsItsRootAlive) {
    BITMAP* root = create_bitmap_ex(32, 50, 50);
    putpixel(root, 12, 13, 0xABCDEF);
    BITMAP* sub = create_sub_bitmap(root, 10, 10, 20, 20);
    draw_sprite(back, sub, 0, 0);
    destroy_bitmap(sub);
    destroy_bitmap(root);  // the order the layer requires
    EXPECT_EQ(root->dl_pins, 1);
    // Pixel (12, 13) of the root is (2, 3) in the sub-bitmap, which starts at (10, 10).
    EXPECT_EQ(getpixel(last(back).source, 2, 3), 0xABCDEF);
    a4_dl_set_underlay(back, 1);
}

TEST_F(List, PinnedFontsOutliveDestroy) {
    FONT* f = a4_font_create(8, 0, 1);
    ASSERT_NE(f, nullptr);
    f->ranges[0].begin = 'A';
    // The end is exclusive: 'A' up to 'C' is two glyphs, matching the allocation below.
    f->ranges[0].end = 'C';
    f->ranges[0].glyphs = static_cast<FONT_GLYPH*>(std::calloc(2, sizeof(FONT_GLYPH)));
    f->ranges[0].glyphs[0].w = 5;
    f->ranges[0].glyphs[1].w = 7;
    a4_dl_text(back, f, "AB", 10, 20, 0xFFFFFF, -1);
    destroy_font(f);  // still referenced by the text operation
    EXPECT_EQ(f->dl_pins, 1);
    rectfill(back, 300, 300, 310, 310, 1);  // finalising measures the text
    // The text is next to last, before the fill. The reference outlives the temporary vectors
    // because it points into the list itself.
    const draw_op& t = live_ops(back)[live_ops(back).size() - 2][0];
    EXPECT_EQ(t.kind, DL_OP_TEXT);
    // The glyphs are 5 and 7 wide, 12 together, so the inclusive box runs from x = 10 to 21 and,
    // at height 8, from y = 20 to 27.
    EXPECT_EQ(t.bx1, 10 + 12 - 1);
    EXPECT_EQ(t.by1, 20 + 8 - 1);
    EXPECT_STREQ(t.text, "AB");
    a4_dl_set_underlay(back, 1);  // frees the font
}

TEST_F(List, GenerationCountersWrap) {
    BITMAP* b = make(32, 4, 4);
    b->gen = UINT_MAX;
    putpixel(b, 0, 0, 1);
    EXPECT_EQ(b->gen, 0u);
    a4_dl_get(back)->gen = UINT_MAX;
    putpixel(back, 0, 0, 1);
    // The bitmap's counter must wrap to exactly 0, but here it is enough that the list's counter
    // has changed.
    EXPECT_NE(a4_dl_get(back)->gen, UINT_MAX);
}

TEST_F(List, RecordingDisabledInvalidates) {
    a4_dl_enable(false);
    // The fill changes the pixels without being recorded, so the list no longer describes them and
    // has to become invalid.
    rectfill(back, 0, 0, 5, 5, 1);
    EXPECT_FALSE(a4_dl_get(back)->valid);
    a4_dl_enable(true);
}

TEST_F(List, StaticSectionsGiveNoCanvasList) {
    a4_dl_begin_static();
    BITMAP* loaded = make(32, W, H);
    a4_dl_end_static();
    a4_dl_end_static();  // never below zero
    EXPECT_EQ(a4_dl_get(loaded), nullptr);
    EXPECT_TRUE(loaded->dl_flags & A4_DL_STATIC);
    // Would get no list if the section were still open, or if the surplus end call had upset the
    // nesting count.
    BITMAP* other = make(32, W, H);
    EXPECT_NE(a4_dl_get(other), nullptr);
    // One row short of the canvas size is enough to get no list.
    EXPECT_EQ(a4_dl_get(make(32, W, H - 1)), nullptr);
}

}  // namespace
