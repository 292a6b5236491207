// A stand-in for the game's main datafile: every object the scene uses, as
// small bitmaps of distinct solid colours, and the four fonts as solid
// blocks, so that tests can tell from one output pixel what was drawn.
#pragma once

#include <cstdlib>
#include <cstring>

#include "a4/a4.h"
#include "a4/a4_datafile.h"
#include "a4/a4_font.h"
#include "render/snapshot_store.h"

inline constexpr int SCENE_OBJECTS = 131;

// The colour of object i.
inline int scene_colour(int i) { return makecol(10 + (i * 37) % 200, 20 + (i * 91) % 200, 30 + (i * 53) % 200); }

inline FONT* scene_block_font(int w, int h)
{
    FONT* f = a4_font_create(h, 0, 1);
    FONT_RANGE& r = f->ranges[0];
    r.begin = 32;
    r.end = 128;
    r.glyphs = static_cast<FONT_GLYPH*>(std::calloc(96, sizeof(FONT_GLYPH)));
    const int stride = (w + 7) / 8;
    for (int i = 0; i < 96; ++i) {
        r.glyphs[i].w = w;
        r.glyphs[i].h = h;
        r.glyphs[i].bits = static_cast<unsigned char*>(std::calloc(size_t(stride) * h, 1));
        std::memset(r.glyphs[i].bits, 0xFF, size_t(stride) * h);
    }
    return f;
}

// Objects 0..130; unload_datafile frees it all. `sizes` may give an object
// a size other than 4 x 4.
inline DATAFILE* make_scene_datafile(int wall_width = 20)
{
    auto* d = new DATAFILE[SCENE_OBJECTS + 1]();
    for (int i = 0; i < SCENE_OBJECTS; ++i) {
        if (i == 50 || i == 52 || i == 53 || i == 54) {
            d[i].type = DAT_FONT;
            d[i].dat = scene_block_font(6, 8);
            continue;
        }
        int w = 4, h = 4;
        if (i == 100) {
            w = wall_width;
            h = 124;
        } else if (i == 15) {
            w = 16;
            h = 100;
        } else if (i >= 1 && i <= 5) {
            w = 560;
            h = 128;
        }
        BITMAP* b = create_bitmap_ex(32, w, h);
        if (i == 15) {
            // The combo bar: each row a colour of its own.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    putpixel(b, x, y, makecol(2 * y, 0, 255 - y));
        } else {
            clear_to_color(b, scene_colour(i));
        }
        d[i].type = DAT_BITMAP;
        d[i].dat = b;
    }
    d[SCENE_OBJECTS].type = -1;
    return d;
}

// A snapshot with no floors, particles or character: only what a test sets.
inline game_snapshot empty_snapshot(DATAFILE* d)
{
    game_snapshot s;
    std::memset(&s, 0, sizeof s);
    s.datafile = d;
    s.frame = -1;
    s.combo_shown = -1;
    s.hurry_y = 480;
    s.floor_tile_base = 17;
    s.sign_base = 101;
    for (snapshot_row& r : s.rows)
        r.type = -1;
    s.eye_candy = 1;
    return s;
}
