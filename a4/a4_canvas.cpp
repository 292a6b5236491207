// The screen as the window presenter reads it: its size, its change
// counters and its pixels as 32-bit XRGB. The presenter sits below this
// layer and knows bitmaps only as handles, so these calls are registered
// with it when the layer starts.
#include "a4/a4_canvas.h"

#include <cstring>

#include "a4/a4_bitmap.h"
#include "platform/present_hooks.h"

namespace {

uint32_t pixel_as_xrgb(const unsigned char* row, int x, int depth)
{
    switch (depth) {
    case 8:
        return static_cast<uint32_t>(a4_convert_color(row[x], 8, 32));
    case 15:
    case 16: {
        uint16_t v;
        std::memcpy(&v, row + 2 * x, 2);
        return static_cast<uint32_t>(a4_convert_color(v, depth, 32));
    }
    case 24: {
        const unsigned char* p = row + 3 * x;
        int v = p[0] | (p[1] << 8) | (p[2] << 16);
        return static_cast<uint32_t>(a4_convert_color(v, 24, 32));
    }
    default: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return static_cast<uint32_t>(a4_convert_color(static_cast<int>(v), 32, 32));
    }
    }
}

void view(const BITMAP* bmp, canvas_view* out)
{
    out->w = bmp->w;
    out->h = bmp->h;
    out->gen = bmp->gen;
    out->serial = bmp->serial;
    // 32-bit rows can be uploaded as they are, a root pitch apart.
    const bool direct = bmp->depth == 32;
    out->xrgb_rows = direct ? bmp->line[0] : nullptr;
    out->pitch = direct ? bmp->pitch : 0;
}

BITMAP* current_screen() { return screen; }

}  // namespace

void a4_bitmap_to_xrgb(const BITMAP* bmp, uint32_t* dst, int dst_pitch, int w, int h)
{
    int rows = bmp->h < h ? bmp->h : h;
    int cols = bmp->w < w ? bmp->w : w;
    for (int y = 0; y < rows; ++y) {
        const unsigned char* src = bmp->line[y];
        uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(dst) +
                                                    static_cast<size_t>(y) * static_cast<size_t>(dst_pitch));
        if (bmp->depth == 32) {
            std::memcpy(out, src, static_cast<size_t>(cols) * 4);
            continue;
        }
        for (int x = 0; x < cols; ++x)
            out[x] = pixel_as_xrgb(src, x, bmp->depth);
    }
}

void a4_canvas_register()
{
    static const canvas_calls calls = {view, a4_bitmap_to_xrgb, current_screen};
    present_set_canvas_calls(&calls);
}
