// A typical game frame drawn into the 640x480 32-bit back buffer, with the
// draw list recording as in the game: background clear, five tower stripes,
// about 60 floor tiles, 10 wall pieces, 20 sprites, two rotated sprites and
// a translucent full-screen fill.
#include <benchmark/benchmark.h>

#include <cstring>

#include "a4/a4.h"
#include "a4/a4_dl.h"

namespace {

// Draws one synthetic scene over and over into an off-screen bitmap and times each pass. The
// artwork is generated first, from a per-picture seed, so that only drawing falls inside the timed
// loop. Masked pictures get diagonal lines of magenta, the transparent colour at this depth, which
// makes the sprite routines test and skip pixels. A frame counter carried across iterations moves
// the background and turns the rotated sprites.
BITMAP* filled(int w, int h, uint32_t seed, bool with_mask) {
    BITMAP* b = create_bitmap_ex(32, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = (seed * 2654435761u) ^ uint32_t(x * 73 + y * 151);
            c &= 0xFFFFFF;
            if (with_mask && ((x + y) % 7 == 0)) c = 0xFF00FF;
            reinterpret_cast<uint32_t*>(b->line[y])[x] = c;
        }
    return b;
}

void BM_FrameDraw(benchmark::State& state) {
    std::memcpy(a4_current_palette, a4_default_palette, sizeof(PALETTE));
    BITMAP* screen_bmp = create_bitmap_ex(32, 640, 480);
    a4_dl_mark_canvas(screen_bmp);
    BITMAP* back = create_bitmap_ex(32, 640, 480);
    BITMAP* stripe = filled(566, 128, 1, false);
    BITMAP* tile = filled(32, 16, 2, true);
    BITMAP* wall = filled(40, 96, 3, true);
    BITMAP* sprite = filled(32, 32, 4, true);
    BITMAP* rotated = filled(32, 48, 5, true);
    int frame = 0;
    for (auto _ : state) {
        clear_to_color(back, 0);
        // Five stripes of 128 rows still cover the screen at the largest shift: with frame % 128
        // at 127 they span rows -127 to 512, past the last row, 479.
        for (int i = 0; i < 5; ++i) blit(stripe, back, 0, 0, 37, i * 128 - (frame % 128), 566, 128);
        for (int i = 0; i < 60; ++i) draw_sprite(back, tile, 37 + (i % 17) * 32, 20 + (i / 17) * 110);
        // Even i goes to the right edge and odd i to the left; five pieces of 96 rows fill the
        // height of 480 exactly.
        for (int i = 0; i < 10; ++i) draw_sprite(back, wall, (i % 2) ? 0 : 600, (i / 2) * 96);
        for (int i = 0; i < 20; ++i) draw_sprite(back, sprite, 60 + i * 27, 200 + (i % 5) * 40);
        rotate_sprite(back, rotated, 300, 100, (frame * 0x10000) & 0xFFFFFF);
        rotate_sprite(back, rotated, 400, 300, (frame * 0x30000) & 0xFFFFFF);
        set_trans_blender(0, 0, 0, 128);
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        rectfill(back, 0, 0, 639, 479, 0x000000);
        // Back to opaque drawing, so the translucent mode does not carry over into the next pass.
        solid_mode();
        ++frame;
        benchmark::DoNotOptimize(back->line[240][320]);
    }
    // Read before the bitmaps are destroyed; with no list for the back buffer the counter is 0.
    state.counters["ops"] = a4_dl_get(back) ? a4_dl_get(back)->count : 0;
    for (BITMAP* b : {rotated, sprite, wall, tile, stripe, back, screen_bmp}) destroy_bitmap(b);
}
BENCHMARK(BM_FrameDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
