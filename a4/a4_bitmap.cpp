// Bitmap creation, sub-bitmaps, destruction, clipping and single pixels.
#include "a4/a4_bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "a4/a4_blend.h"
#include "a4/a4_pixel.h"
#include "a4/a4_dl.h"

// Creates, frees and clips bitmaps, and does the simplest drawing on them. A root owns its pixel
// buffer, while a sub-bitmap only points its rows into the root's buffer, so a root has to outlive
// its sub-bitmaps. The drawing calls keep one order: the operation goes to the draw list first,
// the pixels are written next, then a4_touch raises the generation counters and a4_dl_unhook comes
// last.
int next_serial = 1;
BITMAP* screen = nullptr;

namespace {

// One allocation holds the record and its row pointers, so `line` stays a
// plain array that the drawing code indexes directly.
BITMAP* alloc_record(int h) {
    // A one-row bitmap still gets two row slots; the spare one stays null.
    size_t rows = size_t(std::max(h, 2));
    void* mem = std::calloc(1, sizeof(BITMAP) + rows * sizeof(unsigned char*));
    if (!mem) return nullptr;
    BITMAP* b = static_cast<BITMAP*>(mem);
    b->line = reinterpret_cast<unsigned char**>(b + 1);
    return b;
}

bool valid_depth(int d) { return d == 8 || d == 15 || d == 16 || d == 24 || d == 32; }

}  // namespace

BITMAP* create_bitmap_ex(int depth, int w, int h) {
    if (w < 0 || h <= 0 || !valid_depth(depth)) return nullptr;
    const int bpp = a4_bytes_per_pixel(depth);
    // Sizes are checked in size_t: an int product could wrap and give a
    // buffer smaller than the rows that will be written.
    if (size_t(w) * size_t(bpp) > size_t(std::numeric_limits<int>::max())) return nullptr;
    const size_t pitch = size_t(w) * size_t(bpp);
    // Dividing keeps the test itself from wrapping, and the 4 leaves room for the bytes added to
    // the allocation below. Width 0 gives pitch 0 and must not reach the division.
    if (pitch != 0 && size_t(h) > (std::numeric_limits<size_t>::max() - 4) / pitch) return nullptr;
    BITMAP* b = alloc_record(h);
    if (!b) return nullptr;
    // The 4 extra bytes keep the request nonzero for width 0, where calloc could otherwise return
    // null and look like a failure.
    unsigned char* dat = static_cast<unsigned char*>(std::calloc(1, pitch * size_t(h) + 4));
    if (!dat) {
        std::free(b);
        return nullptr;
    }
    b->w = w;
    b->h = h;
    b->clip = -1;
    b->cl = 0;
    b->cr = w;
    b->ct = 0;
    b->cb = h;
    b->depth = depth;
    b->pitch = int(pitch);
    b->dat = dat;
    b->serial = next_serial++;
    for (int y = 0; y < h; ++y) b->line[y] = dat + size_t(y) * pitch;
    a4_dl_bitmap_created(b);
    return b;
}

BITMAP* create_bitmap(int w, int h) { return create_bitmap_ex(a4_color_depth, w, h); }

BITMAP* create_sub_bitmap(BITMAP* parent, int x, int y, int w, int h) {
    if (!parent || x < 0 || y < 0 || x >= parent->w || y >= parent->h || w <= 0 || h <= 0)
        return nullptr;
    // Compared as differences: x + w could overflow and skip the clamp.
    if (w > parent->w - x) w = parent->w - x;
    if (h > parent->h - y) h = parent->h - y;
    BITMAP* b = alloc_record(h);
    if (!b) return nullptr;
    b->w = w;
    b->h = h;
    b->depth = parent->depth;
    b->pitch = parent->pitch;
    // Nesting is flattened: a sub-bitmap at x 10 of one at x 20 gets x_ofs 30 and the root itself
    // as parent.
    b->parent = parent->parent ? parent->parent : parent;
    b->x_ofs = parent->x_ofs + x;
    b->y_ofs = parent->y_ofs + y;
    b->clip = -1;
    b->cl = 0;
    b->cr = w;
    b->ct = 0;
    b->cb = h;
    b->serial = next_serial++;
    const int bpp = a4_bytes_per_pixel(b->depth);
    for (int i = 0; i < h; ++i) b->line[i] = parent->line[y + i] + size_t(x) * bpp;
    return b;
}

void a4_real_destroy_bitmap(BITMAP* b) {
    if (!b) return;
    // A sub-bitmap's dat is null, so this frees nothing and the root's pixels stay.
    std::free(b->dat);
    std::free(b);
}

void a4_destroy_screen_bitmap(BITMAP* b) {
    if (!b) return;
    if (a4_dl_bitmap_release(b)) a4_real_destroy_bitmap(b);
}

void destroy_bitmap(BITMAP* b) {
    if (!b || b == screen) return;
    a4_destroy_screen_bitmap(b);
}

int bitmap_color_depth(const BITMAP* b) { return b ? b->depth : 0; }

int bitmap_mask_color(const BITMAP* b) { return b ? int(a4_mask_of_depth(b->depth)) : 0; }

int is_memory_bitmap(const BITMAP*) { return -1; }
void acquire_bitmap(BITMAP*) {}
void release_bitmap(BITMAP*) {}

void a4_touch(BITMAP* b) {
    if (!b) return;
    b->gen += 1;
    // A write through a sub-bitmap changes the root's pixels too, so both counters rise.
    if (b->parent) b->parent->gen += 1;
    a4_dl_check_touch(b);
}

void set_clip_rect(BITMAP* b, int x1, int y1, int x2, int y2) {
    if (!b) return;
    auto clamp = [](long long v, long long lo, long long hi) {
        return int(std::max(lo, std::min(v, hi)));
    };
    // x2 + 1 in 64 bits: x2 may be INT_MAX ("to the end").
    b->cl = clamp(x1, 0, b->w - 1);
    b->ct = clamp(y1, 0, b->h - 1);
    b->cr = clamp(x2 + 1LL, 0, b->w);
    b->cb = clamp(y2 + 1LL, 0, b->h);
}

void putpixel(BITMAP* b, int x, int y, int col) {
    if (!b) return;
    if (b->clip && (x < b->cl || x >= b->cr || y < b->ct || y >= b->cb)) return;
    // This test protects memory when clipping is switched off.
    if (x < 0 || y < 0 || x >= b->w || y >= b->h) return;
    a4_dl_line(b, x, y, x, y, col);
    const a4_pen pen = a4_current_pen();
    a4_with_depth(b->depth, [&](auto d) {
        constexpr int D = decltype(d)::value;
        a4_plot<D>(b->line[y], x, uint32_t(col), pen);
    });
    a4_touch(b);
    a4_dl_unhook();
}

int getpixel(const BITMAP* b, int x, int y) {
    if (!b || x < 0 || y < 0 || x >= b->w || y >= b->h) return -1;
    int v = -1;
    a4_with_depth(b->depth, [&](auto d) {
        constexpr int D = decltype(d)::value;
        v = int(a4_rd<D>(b->line[y], x));
    });
    return v;
}

void clear_to_color(BITMAP* b, int col) {
    if (!b) return;
    a4_dl_clear(b, col);
    // The pen is fixed to solid, so clearing ignores the current drawing mode.
    const a4_pen solid{DRAW_MODE_SOLID, 0, 0};
    a4_with_depth(b->depth, [&](auto d) {
        constexpr int D = decltype(d)::value;
        // The clip rectangle applies here even when b->clip is 0. a4_span takes an inclusive end,
        // hence cr - 1.
        for (int y = b->ct; y < b->cb; ++y) a4_span<D>(b->line[y], b->cl, b->cr - 1, uint32_t(col), solid);
    });
    a4_touch(b);
    a4_dl_unhook();
}

void clear_bitmap(BITMAP* b) { clear_to_color(b, 0); }
