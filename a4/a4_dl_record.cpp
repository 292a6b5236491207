// Draw-list recorders: one operation per drawing call, made before the call
// writes pixels, with the call's unclipped arguments.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "a4/a4_blend.h"
#include "a4/a4_font.h"
#include "a4/a4_dl.h"
#include "a4/a4_dl_internal.h"

namespace {

// ---- 8-bit source conversion cache ------------------------------------------------

struct cache_slot {
    // The fields from here to masked form the key, and all of them must match for a hit. A null
    // bmp marks a slot not used yet.
    int serial;
    unsigned gen;
    uint32_t palette_hash;
    int depth;
    int masked;
    BITMAP* bmp;
};
cache_slot g_cache[16];
// Next slot to overwrite. Slots are replaced in turn, and a hit does not protect a slot from its
// turn.
int g_cache_next = 0;

// Covers each byte of the current palette and is recomputed per lookup, so changing one entry
// leads to a new copy instead of reusing one with old colours.
uint32_t palette_hash() {
    uint32_t h = 0x811C9DC5u;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a4_current_palette);
    for (size_t i = 0; i < sizeof(PALETTE); ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

// An 8-bit source drawn into a true-colour canvas is recorded through a
// converted copy, so the recorded picture does not follow later palette
// changes. Copies are cached by source content, palette and target.
BITMAP* record_source(BITMAP* src, BITMAP* dst, bool masked) {
    // With equal needs there is nothing to convert: the source itself is recorded when it is not
    // 8-bit or the target is 8-bit too.
    if (src->depth != 8 || dst->depth == 8) return src;
    // A sub-bitmap's pixels also change through its root.
    const unsigned gen = src->parent ? src->gen + src->parent->gen * 2654435761u : src->gen;
    const uint32_t hash = palette_hash();
    for (const cache_slot& s : g_cache)
        if (s.bmp && s.serial == src->serial && s.gen == gen && s.palette_hash == hash &&
            s.depth == dst->depth && s.masked == int(masked))
            return s.bmp;
    // Without the static bracket, a copy that happens to have the canvas size would be given a
    // draw list and the canvas flag, and opaque_area would no longer count it as covering
    // anything.
    a4_dl_begin_static();
    BITMAP* copy = create_bitmap_ex(dst->depth, src->w, src->h);
    a4_dl_end_static();
    // Out of memory, the 8-bit source is recorded directly, so the drawing call is still kept.
    if (!copy) return src;
    uint32_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = uint32_t(a4_convert_color(i, 8, dst->depth));
    // Index 0 is the transparent one in an 8-bit source, so it becomes the target depth's mask
    // colour. This makes masked and unmasked copies differ, hence masked in the key.
    if (masked) table[0] = a4_mask_of_depth(dst->depth);
    a4_with_depth(dst->depth, [&](auto d) {
        constexpr int D = decltype(d)::value;
        for (int y = 0; y < src->h; ++y)
            for (int x = 0; x < src->w; ++x) a4_wr<D>(copy->line[y], x, table[src->line[y][x]]);
    });
    cache_slot& slot = g_cache[g_cache_next];
    g_cache_next = (g_cache_next + 1) % 16;
    // Drops only the cache's pin. If a recorded operation still uses the old copy, it lives on
    // until that operation is released.
    if (slot.bmp) a4_dl_unpin(slot.bmp);
    slot = {src->serial, gen, hash, dst->depth, int(masked), copy};
    // Pinned by the cache and already condemned: it goes when neither the
    // cache nor any operation references it.
    a4_dl_pin(copy);
    // Must follow the pin: a4_dl_bitmap_release defers destruction only while dl_pins is above
    // zero.
    destroy_bitmap(copy);
    return copy;
}

// ---- common prelude ----------------------------------------------------------------

enum class prelude_kind { draw, fill_or_line };

// Decides whether a call can be recorded. It returns a list that dst alone holds, ready to change,
// or null when nothing is to be recorded; any invalidation this requires has been done by then.
draw_list* prelude(BITMAP* dst, prelude_kind kind) {
    if (!dst) return nullptr;
    if (kind == prelude_kind::fill_or_line && a4_draw_mode == DRAW_MODE_XOR) {
        a4_dl_invalidate(dst);  // XOR cannot be replayed over other content
        return nullptr;
    }
    if (dst->parent) {
        // Drawing through a sub-bitmap alters the parent's pixels without an operation, so the
        // parent's list stops being exact.
        if (dst->parent->dl && dst->parent->dl->valid) a4_dl_invalidate(dst->parent);
        return nullptr;
    }
    if (!dst->dl) return nullptr;
    if (!a4_dl_g.enabled) {
        // While recording is disabled the pixels move on without the list, so it is invalidated
        // instead of left stale.
        if (dst->dl->valid) a4_dl_invalidate(dst);
        return nullptr;
    }
    // An invalid list stays so through ordinary drawing, even a full clear. a4_dl_set_underlay
    // bypasses this function and makes it valid again.
    if (!dst->dl->valid) return nullptr;
    return a4_dl_writable(dst);
}

// Common part of the bitmap operations. The pin keeps src alive after the caller destroys it, and
// source_gen lets identical notice that its content changed.
void set_bitmap(draw_op* op, BITMAP* src, int mode, int sx, int sy, int sw, int sh, float dx, float dy,
                float dw, float dh) {
    op->mode = (unsigned char)mode;
    op->source = src;
    op->source_gen = src->gen;
    a4_dl_pin(src);
    op->sx = sx, op->sy = sy, op->sw = sw, op->sh = sh;
    op->dx = dx, op->dy = dy, op->dw = dw, op->dh = dh;
    op->blend_alpha = a4_blend_a;
}

unsigned char fill_mode(const BITMAP* dst) {
    // An 8-bit destination is recorded as opaque even in translucent mode.
    return (a4_draw_mode == DRAW_MODE_TRANS && dst->depth != 8) ? DL_MODE_TRANS : DL_MODE_OPAQUE;
}

}  // namespace

void a4_dl_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h, int masked) {
    // Set before any early return, so that the a4_dl_check_touch for this call's own pixel write
    // finds dst hooked.
    a4_dl_g.hooked = dst;
    draw_list* list = prelude(dst, prelude_kind::draw);
    if (!list || !src) return;
    if (!src->parent) {
        if (src == dst) {
            // Only a whole-canvas vertical scroll can be described (as an
            // offset); any other self-copy mixes old and new content.
            if (sx == 0 && dx == 0 && !masked && w >= dst->w && int64_t(h) >= dst->h - std::llabs(int64_t(sy) - dy)) {
                // Moves the whole recorded picture without touching its operations. On a canvas
                // 480 high, copying from sy 1 to dy 0 with h of at least 479 lowers the offset by
                // one.
                list->offset_y += dy - sy;
                list->gen += 1;
            } else {
                a4_dl_invalidate(dst);
            }
            return;
        }
        if (src->dl && src->dl->valid) {
            if (sx == 0 && dx == 0 && !masked && w >= src->w && int64_t(h) >= src->h - std::max(sy, 0) &&
                src->w == dst->w && src->h == dst->h && a4_dl_unclipped(dst)) {
                // The destination adopts the source's list: a whole-canvas
                // copy (back buffer to screen) costs nothing.
                draw_list* shared = src->dl;
                // The source's own scroll is kept and the copy's shift added: offset -3 with dy 2
                // and sy 0 gives -1.
                const int new_y = shared->offset_y + dy - sy;
                a4_dl_ref(shared);
                // The prelude made this list private, so this frees it, and the local variable
                // list must not be used from here on.
                a4_dl_unref(dst->dl);
                dst->dl = shared;
                if (new_y != shared->offset_y) {
                    // The adopted list is shared with the source, so a different offset needs a
                    // private copy. If that fails, dst is left with an invalid list and there is
                    // nothing more to set.
                    draw_list* own = a4_dl_writable(dst);
                    if (own) {
                        own->offset_y = new_y;
                        own->gen += 1;
                    }
                }
                return;
            }
            // A partial, masked or clipped copy of a canvas is stored as one operation that refers
            // to the source's whole list.
            draw_op* op = a4_dl_push(dst, list, DL_OP_LIST);
            if (!op) return;
            op->list = src->dl;
            // This reference also freezes the picture: the next drawing into src finds the list
            // shared and copies it first, so the nested one keeps the content of this moment.
            a4_dl_ref(src->dl);
            op->mode = (unsigned char)masked;
            op->sx = sx, op->sy = sy, op->sw = w, op->sh = h;
            op->dx = float(dx), op->dy = float(dy), op->dw = float(w), op->dh = float(h);
            op->blend_alpha = a4_blend_a;
            return;
        }
    } else if (src->parent == dst) {
        // The source lies within dst itself, so the copy would mix old and new content, as in the
        // self-copy above.
        a4_dl_invalidate(dst);
        return;
    }
    BITMAP* rs = record_source(src, dst, masked != 0);
    // An opaque copy covering all of dst makes the earlier operations pointless. The sums are done
    // in 64 bits because w + dx can overflow an int.
    if (!masked && a4_dl_unclipped(dst) && dx <= 0 && dy <= 0 && sx >= 0 && sy >= 0 &&
        int64_t(w) + dx >= dst->w && int64_t(h) + dy >= dst->h) {
        // The source must also have pixels for the whole area: for a canvas 640 wide with dx -10
        // and sx 0 it needs at least 650 columns. Otherwise part of the old picture stays visible
        // and the list is kept.
        if (rs->w >= int64_t(dst->w) + sx - dx && rs->h >= int64_t(dst->h) + sy - dy) a4_dl_clear_ops(list);
    }
    draw_op* op = a4_dl_push(dst, list, DL_OP_BITMAP);
    if (!op) return;
    set_bitmap(op, rs, masked, sx, sy, w, h, float(dx), float(dy), float(w), float(h));
}

void a4_dl_sprite(BITMAP* dst, BITMAP* sprite, int x, int y, int flip, int mode) {
    // An unflipped canvas with a valid list goes through a4_dl_blit, which can share or nest that
    // list. A flipped one is recorded as a plain bitmap.
    if (sprite && !sprite->parent && sprite->dl && sprite->dl->valid && flip == 0) {
        int m = mode;
        if (mode == DL_MODE_MASKED && x == 0) m = y != 0 ? DL_MODE_MASKED : DL_MODE_OPAQUE;
        a4_dl_blit(sprite, dst, 0, 0, x, y, sprite->w, sprite->h, m);
        return;
    }
    a4_dl_g.hooked = dst;
    draw_list* list = prelude(dst, prelude_kind::draw);
    if (!list || !sprite) return;
    // Any mode other than opaque asks for a copy with transparent pixels kept.
    BITMAP* rs = record_source(sprite, dst, mode != 0);
    draw_op* op = a4_dl_push(dst, list, DL_OP_BITMAP);
    if (!op) return;
    set_bitmap(op, rs, mode, 0, 0, sprite->w, sprite->h, float(x), float(y), float(sprite->w), float(sprite->h));
    // Set after the push, which zeroes the slot; the other bitmap recorders leave it at 0.
    op->flip = (unsigned char)flip;
}

void a4_dl_stretch(BITMAP* src, BITMAP* dst, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh,
                   int masked) {
    a4_dl_g.hooked = dst;
    draw_list* list = prelude(dst, prelude_kind::draw);
    if (!list || !src) return;
    // Scaling a canvas that has its own list is not recorded, and neither is a source overlapping
    // dst; the destination falls back to its pixels.
    if (src == dst || src->parent == dst || (!src->parent && src->dl && src->dl->valid)) {
        a4_dl_invalidate(dst);
        return;
    }
    BITMAP* rs = record_source(src, dst, masked != 0);
    draw_op* op = a4_dl_push(dst, list, DL_OP_BITMAP);
    if (!op) return;
    set_bitmap(op, rs, masked, sx, sy, sw, sh, float(dx), float(dy), float(dw), float(dh));
}

void a4_dl_rotate(BITMAP* dst, BITMAP* sprite, int x, int y, int32_t angle, int32_t scale) {
    a4_dl_g.hooked = dst;
    draw_list* list = prelude(dst, prelude_kind::draw);
    if (!list || !sprite) return;
    // As with stretching, a canvas with a valid list cannot be recorded rotated.
    if (!sprite->parent && sprite->dl && sprite->dl->valid) {
        a4_dl_invalidate(dst);
        return;
    }
    BITMAP* rs = record_source(sprite, dst, true);
    draw_op* op = a4_dl_push(dst, list, DL_OP_BITMAP);
    if (!op) return;
    // In double: w * scale overflows 32 bits for large scales.
    const double dw = double(sprite->w) * scale / 65536.0, dh = double(sprite->h) * scale / 65536.0;
    set_bitmap(op, rs, DL_MODE_MASKED, 0, 0, sprite->w, sprite->h, float(x), float(y), float(dw), float(dh));
    // The angle is 16.16 fixed point with 256 units to a full turn, and 1.40625 is 360 / 256: 64
    // << 16 gives 90 degrees.
    op->angle = float(double(angle) * 1.40625 / 65536.0);
    // The centre of the scaled picture, which finalise uses as the middle of its bounding circle.
    // A sprite 32 wide at x 10 with scale 131072 becomes 64 wide, so cx is 42.
    op->cx = float(x + dw / 2);
    op->cy = float(y + dh / 2);
}

void a4_dl_fill(BITMAP* dst, int x1, int y1, int x2, int y2, int colour) {
    a4_dl_g.hooked = dst;
    draw_list* list = prelude(dst, prelude_kind::fill_or_line);
    if (!list) return;
    // Both the covering test below and finalise need ordered corners.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // A fill that hides the whole canvas lets the list start afresh. A translucent one does not
    // qualify, since the old picture shows through.
    if (a4_draw_mode != DRAW_MODE_TRANS && a4_dl_unclipped(dst) && x1 <= 0 && y1 <= 0 && x2 >= dst->w - 1 &&
        y2 >= dst->h - 1)
        a4_dl_clear_ops(list);
    draw_op* op = a4_dl_push(dst, list, DL_OP_FILL);
    if (!op) return;
    op->x1 = x1, op->y1 = y1, op->x2 = x2, op->y2 = y2;
    // Stored as 0xRRGGBB, so the operation no longer depends on the bitmap's depth.
    op->colour = a4_dl_rgb(dst->depth, colour);
    op->mode = fill_mode(dst);
    op->blend_alpha = a4_blend_a;
}

void a4_dl_line(BITMAP* dst, int x1, int y1, int x2, int y2, int colour) {
    a4_dl_g.hooked = dst;
    draw_list* list = prelude(dst, prelude_kind::fill_or_line);
    if (!list) return;
    draw_op* op = a4_dl_push(dst, list, DL_OP_LINE);
    if (!op) return;
    // Endpoints are kept in the order given. Sorting x and y separately would turn a falling
    // diagonal into a rising one, and finalise takes the minimum and maximum itself.
    op->x1 = x1, op->y1 = y1, op->x2 = x2, op->y2 = y2;
    op->colour = a4_dl_rgb(dst->depth, colour);
    op->mode = fill_mode(dst);
    op->blend_alpha = a4_blend_a;
}

void a4_dl_text(BITMAP* dst, FONT* font, const char* text, int x, int y, int fg, int bg) {
    a4_dl_g.hooked = dst;
    draw_list* list = prelude(dst, prelude_kind::draw);
    if (!list || !font || !text) return;
    const size_t n = std::strlen(text) + 1;
    // The caller's string may change after the call, so the list keeps its own copy. It is made
    // before the push, so a failed allocation leaves no half-filled operation behind.
    char* copy = static_cast<char*>(std::malloc(n));
    if (!copy) {
        a4_dl_invalidate(dst);
        return;
    }
    std::memcpy(copy, text, n);
    draw_op* op = a4_dl_push(dst, list, DL_OP_TEXT);
    if (!op) {
        // No operation took ownership of the copy, so it has to be freed here.
        std::free(copy);
        return;
    }
    op->font = font;
    // Balanced by op_release when the operation is culled or its list is cleared.
    a4_dl_pin_font(font);
    op->text = copy;
    op->x1 = x, op->y1 = y;
    // A negative fg selects the font's own colours, and a negative bg means no background; both
    // are stored as -1.
    op->font_colours = fg < 0 ? -1 : 0;
    op->colour = fg < 0 ? 0 : a4_dl_rgb(dst->depth, fg);
    op->background = bg < 0 ? -1 : a4_dl_rgb(dst->depth, bg);
    // Remembered so that culling knows whether a background is opaque.
    op->mode = fill_mode(dst);
    op->blend_alpha = a4_blend_a;
}

void a4_dl_clear(BITMAP* dst, int colour) {
    a4_dl_g.hooked = dst;
    // Uses the plain draw kind, so XOR mode does not invalidate the list, and the operation below
    // is opaque whatever the draw mode.
    draw_list* list = prelude(dst, prelude_kind::draw);
    if (!list) return;
    if (a4_dl_unclipped(dst)) a4_dl_clear_ops(list);
    draw_op* op = a4_dl_push(dst, list, DL_OP_FILL);
    if (!op) return;
    // The clip edges cr and cb are exclusive while fill corners are inclusive: cr 640 gives x2
    // 639.
    op->x1 = dst->cl, op->y1 = dst->ct, op->x2 = dst->cr - 1, op->y2 = dst->cb - 1;
    op->colour = a4_dl_rgb(dst->depth, colour);
    op->mode = DL_MODE_OPAQUE;
    op->blend_alpha = a4_blend_a;
}

// Starts a new picture on top of an underlay. It skips the prelude on purpose of reaching invalid
// lists as well: a4_dl_clear_ops marks the list valid and resets its offset, so recording can
// resume.
void a4_dl_set_underlay(BITMAP* bmp, uint64_t generation) {
    if (!bmp || !bmp->dl || !a4_dl_g.enabled) return;
    draw_list* list = a4_dl_writable(bmp);
    if (!list) list = bmp->dl;  // the fresh list left by a failed copy
    if (!list) return;
    // Must precede the push, so that the underlay becomes the first operation and everything drawn
    // later lies above it.
    a4_dl_clear_ops(list);
    draw_op* op = a4_dl_push(bmp, list, DL_OP_UNDERLAY);
    if (op) op->underlay = generation;
}
