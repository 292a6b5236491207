// Shared fixture of the compatibility-layer tests: resets the process-wide
// colour and drawing state and owns the bitmaps a test creates.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "a4/a4.h"

inline int mask_of(int depth) {
    return depth == 8 ? 0 : depth == 15 ? 0x7C1F : depth == 16 ? 0xF81F : 0xFF00FF;
}

// A colour that exists at every depth and is neither 0 nor a mask colour:
// a palette index at 8 bits, a composed value elsewhere.
inline int some_colour(int depth, int k) {
    if (depth == 8) return 1 + k % 250;
    return makecol_depth(depth, (40 * k + 17) & 255, (90 * k + 60) & 255, (23 * k + 100) & 255);
}

class A4Test : public ::testing::Test {
protected:
    void SetUp() override {
        a4_color_depth = 32;
        a4_color_conversion = 0xFFFFFF;
        std::memcpy(a4_current_palette, a4_default_palette, sizeof(PALETTE));
        solid_mode();
        set_trans_blender(0, 0, 0, 0);
    }
    void TearDown() override {
        solid_mode();
        set_trans_blender(0, 0, 0, 0);
        for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) destroy_bitmap(*it);
    }
    // A bitmap destroyed at the end of the test (sub-bitmaps before roots).
    BITMAP* make(int depth, int w, int h) { return keep(create_bitmap_ex(depth, w, h)); }
    BITMAP* keep(BITMAP* b) {
        if (b) owned_.push_back(b);
        return b;
    }
    // A bitmap whose every pixel is distinct and opaque (never 0 or the
    // mask colour), so that a pixel out of place shows.
    BITMAP* pattern(int depth, int w, int h) {
        BITMAP* b = make(depth, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) putpixel(b, x, y, some_colour(depth, 1 + x + y * w));
        return b;
    }
    // Every pixel of a bitmap, row by row.
    static std::vector<int> pixels(const BITMAP* b) {
        std::vector<int> v;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) v.push_back(getpixel(b, x, y));
        return v;
    }
    static void fill(BITMAP* b, int c) {
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x) putpixel(b, x, y, c);
    }

private:
    std::vector<BITMAP*> owned_;
};
