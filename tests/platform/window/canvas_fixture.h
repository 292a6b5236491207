// Window tests that show a canvas: the drawing layer owns the bitmaps and
// hands them to the presenter through its registered canvas calls.
#pragma once

#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_canvas.h"
#include "tests/platform/plat_window_fixture.h"
#include "platform/present_hooks.h"

class CanvasWindowTest : public PlatWindowTest {
protected:
    void SetUp() override
    {
        PlatWindowTest::SetUp();
        a4_canvas_register();
    }
    void TearDown() override
    {
        PlatWindowTest::TearDown();
        for (BITMAP* b : owned)
            destroy_bitmap(b);
        present_set_canvas_calls(nullptr);
    }
    BITMAP* canvas(int depth, int w, int h, int colour)
    {
        BITMAP* b = create_bitmap_ex(depth, w, h);
        owned.push_back(b);
        clear_to_color(b, colour);
        return b;
    }
    std::vector<BITMAP*> owned;
};
