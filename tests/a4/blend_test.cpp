/*
 * Pins exact results of the colour blenders at 8, 15, 16, 24 and 32 bits. The first test feeds a
 * table to a4_blend in the state the fixture leaves; the second switches to alpha blending and
 * back again. The blender is global state, so the last set call decides what a4_blend and
 * a4_blend_rgba return.
 */
#include "a4_fixture.h"

namespace {

using Blend = A4Test;

TEST_F(Blend, TranslucencyBlenderValues) {
    struct Case {
        // x is the source, y the destination and n the weight of the source. At 16 bits the
        // expected values step with (n + 1) / 8: n = 6 gives 0 and black stays, n = 7 gives 1/32,
        // enough for one green step, 0x0020.
        int depth, x, y, n, want;
    } cases[] = {
        {32, 0xFFFFFF, 0x000000, 128, 0x808080},
        // The whole destination is added to red/blue: green's borrow shows
        // in red. A per-channel blend would give 0x7E7E7E.
        {32, 0x000000, 0xFFFFFF, 128, 0x7F7E7E},
        {32, 0xFF0000, 0x0000FF, 64, 0x4000BE},
        {32, 0x123456, 0xABCDEF, 200, 0x335476},
        {32, 0x123456, int(0xFFABCDEFu), 0, 0xABCDEF},
        {32, 0xFF00FF, 0x00FF00, 255, 0xFF00FF},
        {24, 0x123456, 0xABCDEF, 200, 0x335476},
        {16, 0xFFFF, 0, 128, 0x7BEF},
        {16, 0xFFFF, 0, 6, 0x0000},
        {16, 0xFFFF, 0, 7, 0x0020},
        {16, 0xF800, 0x001F, 64, 0x3817},
        {16, 0xFFFF, 0x1234, 0, 0x1234},
        {15, 0x7FFF, 0, 128, 0x3DEF},
        {15, 0x1234, 0x5678, 100, 0x3A56},
        {8, 17, 99, 128, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a4_blend(c.depth, c.x, c.y, c.n), c.want) << c.depth << " " << std::hex << c.x << " " << c.y
                                                            << " " << std::dec << c.n;
}

TEST_F(Blend, AlphaBlenderValues) {
    set_alpha_blender();
    EXPECT_EQ(a4_blend_a, 0);
    EXPECT_EQ(a4_blend_kind, 1);
    // The weight is the source's own alpha, not n: 0x80 gives half white although n is 0.
    EXPECT_EQ(a4_blend(32, int(0x80FFFFFFu), 0, 0), 0x808080);
    EXPECT_EQ(a4_blend(32, 0x00FFFFFF, int(0xFF123456u), 255), 0x123456);  // alpha 0 keeps the destination
    EXPECT_EQ(a4_blend(16, int(0x80FFFFFFu), 0, 255), 0);
    EXPECT_EQ(a4_blend(24, int(0x80FFFFFFu), 0, 255), 0);
    EXPECT_EQ(a4_blend_rgba(16, int(0x80FF0000u), 0x001F), 0x780F);
    EXPECT_EQ(a4_blend_rgba(16, 0x00FF0000, 0x1234), 0x1234);
    EXPECT_EQ(a4_blend_rgba(15, int(0xFFFFFFFFu), 0), 0x7FFF);
    EXPECT_EQ(a4_blend_rgba(24, int(0x80FFFFFFu), 0), 0x808080);
    EXPECT_EQ(a4_blend_rgba(32, int(0x80FFFFFFu), 0), 0);
    set_trans_blender(1, 2, 3, 4);
    EXPECT_EQ(a4_blend_rgba(16, int(0x80FF0000u), 0x001F), 0);
    EXPECT_EQ(a4_blend_r, 1);
    EXPECT_EQ(a4_blend_kind, 0);
}

}  // namespace
