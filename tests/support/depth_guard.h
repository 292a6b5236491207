// Sets the drawing layer's colour depth and colour conversion for one scope
// and puts the old ones back, so that a test leaves no state to the next
// test of the same program.
#pragma once

#include "a4/a4_bitmap.h"

struct DepthGuard {
    DepthGuard(int depth, int conv) : old_depth(get_color_depth()), old_conv(get_color_conversion())
    {
        set_color_depth(depth);
        set_color_conversion(conv);
    }
    ~DepthGuard()
    {
        set_color_depth(old_depth);
        set_color_conversion(old_conv);
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

    int old_depth, old_conv;
};
