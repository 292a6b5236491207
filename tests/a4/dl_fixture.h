// Fixture of the draw-list tests: a marked 640x480 canvas (the screen) and
// a back buffer, which gets its list by having the canvas size.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "a4/a4.h"
#include "a4/a4_dl.h"

// Sets up a 32-bit canvas and a same-sized back buffer for each test, and offers helpers that read
// the recorded operations back. SetUp first resets the depth, palette, drawing mode and blender,
// which are global state that tests change. Bitmaps from make() belong to the fixture, so a test
// must not destroy them itself.
class DrawListTest : public ::testing::Test {
protected:
    static constexpr int W = 640, H = 480;

    void SetUp() override {
        a4_color_depth = 32;
        std::memcpy(a4_current_palette, a4_default_palette, sizeof(PALETTE));
        solid_mode();
        set_trans_blender(0, 0, 0, 0);
        a4_dl_enable(true);
        canvas = create_bitmap_ex(32, W, H);
        // Must come before back is created, because back gets its list by matching the marked
        // size.
        a4_dl_mark_canvas(canvas);
        back = create_bitmap_ex(32, W, H);
    }
    void TearDown() override {
        solid_mode();
        set_trans_blender(0, 0, 0, 0);
        for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) destroy_bitmap(*it);
        destroy_bitmap(back);
        destroy_bitmap(canvas);
    }
    BITMAP* make(int depth, int w, int h) {
        BITMAP* b = create_bitmap_ex(depth, w, h);
        owned_.push_back(b);
        return b;
    }
    static int live(const BITMAP* b) {
        const draw_list* l = a4_dl_get(b);
        int n = 0;
        // Culled operations stay in the array as DL_OP_DEAD, so this can be lower than count.
        for (int i = 0; i < l->count; ++i) n += l->ops[i].kind != DL_OP_DEAD;
        return n;
    }
    static std::vector<const draw_op*> live_ops(const BITMAP* b) {
        std::vector<const draw_op*> v;
        const draw_list* l = a4_dl_get(b);
        for (int i = 0; i < l->count; ++i)
            if (l->ops[i].kind != DL_OP_DEAD) v.push_back(&l->ops[i]);
        return v;
    }
    // Needs a non-empty list; it does not skip dead operations.
    static const draw_op& last(const BITMAP* b) {
        const draw_list* l = a4_dl_get(b);
        return l->ops[l->count - 1];
    }

    BITMAP* canvas = nullptr;
    BITMAP* back = nullptr;

private:
    std::vector<BITMAP*> owned_;
};
