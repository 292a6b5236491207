// Draw-list core: list lifetime and sharing, pins, bitmap lifecycle hooks,
// invalidation and the append step with its culling.
#include "a4/a4_dl.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "a4/a4_font.h"
#include "a4/a4_dl_internal.h"

// Keeps, for each canvas bitmap, a list of the drawing operations that produced its pixels, and
// trims the operations later ones have hidden. Recorders obtain a private list through
// a4_dl_writable, append with a4_dl_push and then fill in the returned slot, so an operation is
// measured and used for culling only when the next push arrives. Lists are shared by reference
// count, while the bitmaps and fonts they mention are pinned, and an object released while pinned
// is destroyed by its last unpin. When a list can no longer describe the pixels, a4_dl_invalidate
// empties it and marks it invalid. The global state holds the canvas size, the static nesting
// depth and the hooked bitmap that links a recorder to the following a4_dl_check_touch.
a4_dl_state a4_dl_g;
void (*a4_dl_texture_evict)(BITMAP* bmp) = nullptr;
void (*a4_dl_font_evict)(FONT* f) = nullptr;
void (*a4_dl_forget_hook)(const void* object) = nullptr;

namespace {

// The limit is tested before appending, so a list with 8191 slots still accepts one more, and the
// push after that invalidates the bitmap.
constexpr int k_max_ops = 8191;
constexpr int k_first_capacity = 64;
// Dead slots are tolerated up to this number, so that the array is not rewritten after each kill.
constexpr int k_compact_dead = 64;
constexpr float k_fade_kill = 1.0f / 510.0f;

bool debug_dl() {
    // The environment is read once, on the first call; changing the variable later has no effect.
    static const bool on = SDL_getenv("SKYHOP_DEBUG_DL") != nullptr;
    return on;
}

void free_deferred_bitmap(BITMAP* b) {
    // A bitmap whose destruction waited for its pins: the texture cache
    // must forget it as at an ordinary destruction.
    if (a4_dl_texture_evict) a4_dl_texture_evict(b);
    a4_real_destroy_bitmap(b);
}

// Reaching zero pins destroys the bitmap only if a4_dl_bitmap_release has already marked it.
// Without that mark it still belongs to whoever created it.
void unpin_one(BITMAP* b) {
    if (--b->dl_pins <= 0) {
        b->dl_pins = 0;
        if (b->dl_flags & A4_DL_DESTROY) free_deferred_bitmap(b);
    }
}

// Releases what an operation references (source, nested list, font, text).
void op_release(draw_op& op) {
    switch (op.kind) {
    case DL_OP_BITMAP:
        if (op.source) a4_dl_unpin(op.source);
        break;
    case DL_OP_LIST:
        // This can free the nested list, which in turn releases the references held by its own
        // operations.
        if (op.list) a4_dl_unref(op.list);
        break;
    case DL_OP_TEXT:
        std::free(op.text);
        if (op.font) a4_dl_unpin_font(op.font);
        break;
    default: break;
    }
    // Cleared so that a second release of the same slot finds nothing to give back.
    op.source = nullptr;
    op.list = nullptr;
    op.text = nullptr;
    op.font = nullptr;
}

// The slot stays where it is, so indices remain stable while cull walks the array. All zero bytes
// mean DL_OP_DEAD. The operation must not be dead already, or it would be counted twice in dead.
void op_kill(draw_list* list, draw_op& op) {
    op_release(op);
    std::memset(&op, 0, sizeof op);
    list->dead += 1;
}

// Takes its own references for a copied operation; false if the text copy
// could not be made (the operation then references nothing).
bool op_take_refs(draw_op& op) {
    switch (op.kind) {
    case DL_OP_BITMAP:
        if (op.source) a4_dl_pin(op.source);
        break;
    case DL_OP_LIST:
        if (op.list) a4_dl_ref(op.list);
        break;
    case DL_OP_TEXT:
        if (op.text) {
            size_t n = std::strlen(op.text) + 1;
            char* t = static_cast<char*>(std::malloc(n));
            // At this point the struct copy still holds the original operation's pointers. They
            // are dropped here because a later op_release would otherwise free the other list's
            // text and remove a pin that was never taken.
            if (!t) {
                op.text = nullptr;
                op.font = nullptr;
                op.kind = DL_OP_DEAD;
                return false;
            }
            std::memcpy(t, op.text, n);
            op.text = t;
        }
        if (op.font) a4_dl_pin_font(op.font);
        break;
    default: break;
    }
    return true;
}

// The operations go first, since their pins and references can only be given back while the array
// exists.
void list_free(draw_list* list) {
    a4_dl_clear_ops(list);
    std::free(list->ops);
    std::free(list);
}

// Clamping comes before the cast because converting an out-of-range double to int16_t is
// undefined; 40000 becomes 32767.
int16_t sat16(double v) { return int16_t(std::clamp(v, -32768.0, 32767.0)); }

// Edges are inclusive, so a one-pixel box has x0 == x1, and 0,0,-1,-1 is empty.
struct box {
    int x0, y0, x1, y1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    bool inside(const box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

box clip_to_op(box b, const draw_op& op) {
    b.x0 = std::max(b.x0, int(op.clip_l));
    b.y0 = std::max(b.y0, int(op.clip_t));
    // The stored clip edge is exclusive on the right and bottom, hence the minus one: clip_r 640
    // allows columns up to 639.
    b.x1 = std::min(b.x1, int(op.clip_r) - 1);
    b.y1 = std::min(b.y1, int(op.clip_b) - 1);
    return b;
}

box op_box(const draw_op& op) { return {op.bx0, op.by0, op.bx1, op.by1}; }

// Computes the clipped bounding box that culling relies on. It cannot run inside the push that
// creates the operation, because the recorder fills in the coordinates after that push returns.
void finalise(draw_op& op) {
    // Starts as an empty box, which is what a kind without a case below ends up with.
    double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    switch (op.kind) {
    case DL_OP_UNDERLAY:
        x0 = y0 = -32768;
        x1 = y1 = 32767;
        break;
    case DL_OP_FILL:
        // Relies on ordered corners; a4_dl_fill swaps them before storing.
        x0 = op.x1, y0 = op.y1, x1 = op.x2, y1 = op.y2;
        break;
    case DL_OP_LINE:
        x0 = std::min(op.x1, op.x2), x1 = std::max(op.x1, op.x2);
        y0 = std::min(op.y1, op.y2), y1 = std::max(op.y1, op.y2);
        break;
    case DL_OP_TEXT:
        x0 = op.x1, y0 = op.y1;
        x1 = double(op.x1) + text_length(op.font, op.text) - 1;
        y1 = double(op.y1) + text_height(op.font) - 1;
        break;
    case DL_OP_BITMAP:
    case DL_OP_LIST:
        // A rotated picture is bounded by a circle around its centre that reaches the farthest
        // corner, plus one pixel. For 30x40 at 100,100 with centre 115,120 the radius is 25 + 1,
        // giving 89..141 by 94..146 at any angle.
        if (op.angle != 0.0f) {
            double r2 = 0;
            const double xs[2] = {op.dx, double(op.dx) + op.dw}, ys[2] = {op.dy, double(op.dy) + op.dh};
            for (double x : xs)
                for (double y : ys) r2 = std::max(r2, (x - op.cx) * (x - op.cx) + (y - op.cy) * (y - op.cy));
            const double r = std::sqrt(r2) + 1;
            x0 = std::floor(op.cx - r), y0 = std::floor(op.cy - r);
            x1 = std::ceil(op.cx + r), y1 = std::ceil(op.cy + r);
        } else {
            // Rounds outwards so that partly touched pixels count: dx 10.5 with dw 4 gives columns
            // 10..14. opaque_area rounds the same picture inwards to 11..13, so a partly covered
            // pixel never counts as hidden.
            x0 = std::floor(op.dx), y0 = std::floor(op.dy);
            x1 = std::ceil(double(op.dx) + op.dw) - 1, y1 = std::ceil(double(op.dy) + op.dh) - 1;
        }
        break;
    default: break;
    }
    // An operation wholly outside its clip ends up with x1 < x0 or y1 < y0, and a later cull
    // removes it as empty.
    x0 = std::max(x0, double(op.clip_l));
    y0 = std::max(y0, double(op.clip_t));
    x1 = std::min(x1, double(op.clip_r) - 1);
    y1 = std::min(y1, double(op.clip_b) - 1);
    op.bx0 = sat16(x0), op.by0 = sat16(y0), op.bx1 = sat16(x1), op.by1 = sat16(y1);
    op.final = 1;
}

// The area an operation paints completely, or an empty box.
box opaque_area(const draw_op& op) {
    const box none{0, 0, -1, -1};
    switch (op.kind) {
    case DL_OP_BITMAP:
        // Masked, blended, rotated or canvas sources may leave something visible underneath, so
        // they hide nothing here.
        if (op.mode != DL_MODE_OPAQUE || op.angle != 0.0f || !op.source ||
            (op.source->dl_flags & A4_DL_CANVAS))
            return none;
        return clip_to_op({int(std::ceil(op.dx)), int(std::ceil(op.dy)),
                           int(std::floor(double(op.dx) + op.dw)) - 1,
                           int(std::floor(double(op.dy) + op.dh)) - 1},
                          op);
    case DL_OP_FILL:
        // The box is already clipped, since cull is called after finalise.
        return op.mode == DL_MODE_OPAQUE ? op_box(op) : none;
    case DL_OP_LINE:
        // Only a horizontal or vertical line fills its bounding box; a diagonal one leaves most of
        // it untouched.
        if (op.mode == DL_MODE_OPAQUE && (op.x1 == op.x2 || op.y1 == op.y2)) return op_box(op);
        return none;
    case DL_OP_TEXT:
        // Only a colour font drawn in its own colours paints its whole box
        // (one background rectangle); monochrome fonts paint glyph cells
        // only, and a translucent background is not opaque.
        if (op.background >= 0 && op.font_colours < 0 && op.font && op.font->color &&
            op.mode == DL_MODE_OPAQUE)
            return op_box(op);
        return none;
    default: return none;
    }
}

// Tells whether the earlier operation a is repeated exactly by b, which makes a redundant even
// with other drawing in between, as b paints the same pixels again. Translucent bitmaps, fills and
// lines never match, because two passes of them differ from one.
bool identical(const draw_op& a, const draw_op& b) {
    if (a.kind != b.kind || a.clip_l != b.clip_l || a.clip_t != b.clip_t || a.clip_r != b.clip_r ||
        a.clip_b != b.clip_b)
        return false;
    switch (a.kind) {
    case DL_OP_BITMAP:
        // Comparing source_gen keeps the earlier operation when the source bitmap's content has
        // changed between the two calls.
        return a.mode <= 1 && b.mode == a.mode && a.source == b.source && a.source_gen == b.source_gen &&
               a.flip == b.flip && a.angle == b.angle && a.sx == b.sx && a.sy == b.sy && a.sw == b.sw &&
               a.sh == b.sh && a.dx == b.dx && a.dy == b.dy && a.dw == b.dw && a.dh == b.dh &&
               a.cx == b.cx && a.cy == b.cy;
    case DL_OP_TEXT:
        return a.font == b.font && a.x1 == b.x1 && a.y1 == b.y1 && a.colour == b.colour &&
               a.font_colours == b.font_colours && a.background == b.background && a.text && b.text &&
               std::strcmp(a.text, b.text) == 0;
    case DL_OP_FILL:
    case DL_OP_LINE:
        return a.mode == DL_MODE_OPAQUE && b.mode == DL_MODE_OPAQUE && a.x1 == b.x1 && a.y1 == b.y1 &&
               a.x2 == b.x2 && a.y2 == b.y2 && a.colour == b.colour;
    default: return false;
    }
}

// Lets the newest operation remove or fade the ones before it. It must be finalised already, and
// it is not examined itself: if its own box is empty, a later cull removes it.
void cull(draw_list* list, int last) {
    const draw_op& top = list->ops[last];
    const box opaque = opaque_area(top);
    const bool has_opaque = !opaque.empty();
    const bool fade = top.kind == DL_OP_FILL && top.mode == DL_MODE_TRANS && !op_box(top).empty();
    if (!fade && !has_opaque && top.kind != DL_OP_BITMAP && top.kind != DL_OP_LINE && top.kind != DL_OP_TEXT)
        return;
    // The share of the old picture that a translucent fill leaves visible: blend_alpha 64 gives
    // about 0.75. It is applied only when fade is set.
    const float f = 1.0f - float(top.blend_alpha) / 255.0f;
    const box fill_box = op_box(top);
    const bool full_width = opaque.x0 <= 0 && opaque.x1 >= list->w - 1;
    for (int i = 0; i < last; ++i) {
        draw_op& op = list->ops[i];
        // An underlay stays whatever is painted over it; only clearing the whole list takes it
        // out.
        if (op.kind == DL_OP_DEAD || op.kind == DL_OP_UNDERLAY || !op.final) continue;
        const box b = op_box(op);
        if (b.empty()) {
            op_kill(list, op);
            continue;
        }
        if (has_opaque && b.inside(opaque)) {
            // A full-height vertical line (the tower's edges) survives a
            // covering rectangle unless that spans the whole width.
            const bool edge = op.kind == DL_OP_LINE && op.x1 == op.x2 && b.y0 <= 0 && b.y1 >= list->h - 1;
            if (!edge || full_width) {
                op_kill(list, op);
                continue;
            }
        }
        if (identical(op, top)) {
            op_kill(list, op);
            continue;
        }
        // Only operations lying wholly within the fill are dimmed, because a single alpha cannot
        // describe one that is partly covered.
        if (fade && b.inside(fill_box)) {
            op.alpha *= f;
            if (op.alpha < k_fade_kill) op_kill(list, op);
        }
    }
}

// Slides the live operations down in drawing order. The structs move together with their pointers,
// so no pin or reference count changes; the leftover tail is cut off by count and must not be
// released.
void compact(draw_list* list) {
    int n = 0;
    for (int i = 0; i < list->count; ++i)
        if (list->ops[i].kind != DL_OP_DEAD) list->ops[n++] = list->ops[i];
    list->count = n;
    list->dead = 0;
}

}  // namespace

// ---- references ----------------------------------------------------------------

void a4_dl_pin(BITMAP* b) {
    b->dl_pins += 1;
    // A sub-bitmap draws from its parent's pixels, so both must stay alive; a4_dl_unpin undoes the
    // two counts.
    if (b->parent) b->parent->dl_pins += 1;
}

void a4_dl_unpin(BITMAP* b) {
    BITMAP* root = b->parent;  // read before b may be freed
    unpin_one(b);
    if (root) unpin_one(root);
}

void a4_dl_pin_font(FONT* f) { f->dl_pins += 1; }

void a4_dl_unpin_font(FONT* f) {
    if (--f->dl_pins <= 0) {
        f->dl_pins = 0;
        if (f->dl_flags & A4_DL_DESTROY) a4_real_destroy_font(f);
    }
}

draw_list* a4_dl_new_list(int w, int h) {
    // Zero-filled memory gives an empty list with no array yet; the first push allocates it. The
    // single reference belongs to the caller.
    draw_list* l = static_cast<draw_list*>(std::calloc(1, sizeof(draw_list)));
    if (!l) return nullptr;
    l->refcount = 1;
    l->valid = 1;
    l->w = w;
    l->h = h;
    return l;
}

draw_list* a4_dl_get(const BITMAP* bmp) { return bmp ? bmp->dl : nullptr; }

void a4_dl_ref(draw_list* list) {
    if (list) list->refcount += 1;
}

void a4_dl_unref(draw_list* list) {
    if (list && --list->refcount <= 0) list_free(list);
}

// Changes the list in place, so a shared one must first go through a4_dl_writable. The array is
// kept for reuse.
void a4_dl_clear_ops(draw_list* list) {
    for (int i = 0; i < list->count; ++i) op_release(list->ops[i]);
    list->count = 0;
    list->dead = 0;
    list->offset_x = 0;
    list->offset_y = 0;
    // An emptied list counts as exact again, which is why a4_dl_invalidate resets valid after
    // calling this.
    list->valid = 1;
    list->gen += 1;
}

draw_list* a4_dl_writable(BITMAP* bmp) {
    draw_list* old = bmp->dl;
    if (!old) return nullptr;
    // With a single holder, nobody else can notice a change, so no copy is made.
    if (old->refcount <= 1) return old;
    draw_list* copy = a4_dl_new_list(old->w, old->h);
    bool ok = copy != nullptr;
    if (ok && old->count > 0) {
        copy->ops = static_cast<draw_op*>(std::malloc(sizeof(draw_op) * size_t(old->count)));
        ok = copy->ops != nullptr;
        if (ok) {
            copy->capacity = old->count;
            for (int i = 0; i < old->count && ok; ++i) {
                copy->ops[i] = old->ops[i];
                // Raised before the references are taken, so that list_free visits just the slots
                // filled so far if a text copy fails.
                copy->count = i + 1;
                ok = op_take_refs(copy->ops[i]);
            }
        }
    }
    if (!ok) {
        // The pixels are about to change while the shared list would still
        // describe the old picture: give the bitmap an invalid list instead.
        if (copy) list_free(copy);
        const int w = old->w, h = old->h;
        a4_dl_unref(old);
        bmp->dl = a4_dl_new_list(w, h);
        if (bmp->dl) bmp->dl->valid = 0;
        return nullptr;
    }
    // Slots are copied one for one, dead ones included, so the dead count carries over unchanged.
    copy->valid = old->valid;
    copy->offset_x = old->offset_x;
    copy->offset_y = old->offset_y;
    copy->dead = old->dead;
    copy->gen = old->gen + 1;
    // A plain decrement is enough: at least two references existed, so the old list cannot reach
    // zero here.
    old->refcount -= 1;
    bmp->dl = copy;
    return copy;
}

bool a4_dl_unclipped(const BITMAP* b) {
    return !b->clip || (b->cl == 0 && b->ct == 0 && b->cr == b->w && b->cb == b->h);
}

draw_op* a4_dl_push(BITMAP* bmp, draw_list* list, unsigned char kind) {
    // Nothing is live, so there is no last operation to finalise and the slots can be reused from
    // the start once more than 64 have piled up. Dead slots hold no references.
    if (list->count - list->dead == 0) {
        if (list->dead > k_compact_dead) list->count = list->dead = 0;
    } else {
        const int last = list->count - 1;
        draw_op& op = list->ops[last];
        if (op.kind != DL_OP_DEAD && !op.final) {
            finalise(op);
            // With a scroll offset set, the operation still gets its box but nothing is culled.
            if (list->offset_x == 0 && list->offset_y == 0) cull(list, last);
        }
        // Compacts when more than 64 slots are dead and they exceed a quarter of the array: 100
        // dead of 300 qualifies, 100 of 500 does not.
        if (list->dead > k_compact_dead && list->count < 4 * list->dead) compact(list);
        // Checked after culling and compaction, so removed operations get a chance to make room
        // first.
        if (list->count > k_max_ops) {
            a4_dl_invalidate(bmp);
            return nullptr;
        }
    }
    if (list->count == list->capacity) {
        const int cap = list->capacity ? list->capacity * 2 : k_first_capacity;
        // Growing may move the array, so a pointer returned by an earlier push is valid only until
        // the next one. On failure the old block still belongs to the list, and a4_dl_invalidate
        // can release its operations.
        void* ops = std::realloc(list->ops, sizeof(draw_op) * size_t(cap));
        if (!ops) {
            a4_dl_invalidate(bmp);
            return nullptr;
        }
        list->ops = static_cast<draw_op*>(ops);
        list->capacity = cap;
    }
    draw_op& op = list->ops[list->count];
    // The slot may be fresh memory or a leftover from a cleared list, so stale pointers must be
    // wiped before op_release could see them.
    std::memset(&op, 0, sizeof op);
    op.kind = kind;
    op.alpha = 1.0f;
    // The clip is copied at recording time; later changes to the bitmap's clip rectangle do not
    // affect the operation.
    if (bmp->clip) {
        op.clip_l = int16_t(bmp->cl), op.clip_t = int16_t(bmp->ct);
        op.clip_r = int16_t(bmp->cr), op.clip_b = int16_t(bmp->cb);
    } else {
        op.clip_l = op.clip_t = 0;
        op.clip_r = int16_t(bmp->w), op.clip_b = int16_t(bmp->h);
    }
    list->count += 1;
    list->gen += 1;
    return &op;
}

// ---- bitmap lifecycle -------------------------------------------------------------

void a4_dl_mark_canvas(BITMAP* bmp) {
    if (!bmp || bmp->parent) return;
    // The first bitmap marked fixes the canvas size, which a4_dl_bitmap_created then compares new
    // bitmaps with. Marking one of another size later does not change it.
    if (a4_dl_g.canvas_w == 0) {
        a4_dl_g.canvas_w = bmp->w;
        a4_dl_g.canvas_h = bmp->h;
    }
    if (!bmp->dl) bmp->dl = a4_dl_new_list(bmp->w, bmp->h);
    bmp->dl_flags |= A4_DL_CANVAS;
}

void a4_dl_bitmap_created(BITMAP* bmp) {
    if (!bmp) return;
    // Between begin and end static, even a canvas-sized bitmap gets no list.
    if (a4_dl_g.static_depth > 0) {
        bmp->dl_flags |= A4_DL_STATIC;
        return;
    }
    if (a4_dl_g.canvas_w > 0 && !bmp->parent && bmp->w == a4_dl_g.canvas_w && bmp->h == a4_dl_g.canvas_h) {
        if (!bmp->dl) bmp->dl = a4_dl_new_list(bmp->w, bmp->h);
        bmp->dl_flags |= A4_DL_CANVAS;
    }
}

// True means the caller may free the bitmap now. False means operations still pin it, and the last
// unpin destroys it.
bool a4_dl_bitmap_release(BITMAP* bmp) {
    if (!bmp) return true;
    // Called before the pin check, so the hook hears of the bitmap even when its destruction is
    // deferred.
    if (a4_dl_forget_hook) a4_dl_forget_hook(bmp);
    // A destroyed bitmap must not stay hooked: a new bitmap at the same
    // address would otherwise escape invalidation.
    if (a4_dl_g.hooked == bmp) a4_dl_g.hooked = nullptr;
    if (bmp->dl) {
        a4_dl_unref(bmp->dl);
        bmp->dl = nullptr;
    }
    if (bmp->dl_pins > 0) {
        bmp->dl_flags |= A4_DL_DESTROY;
        return false;
    }
    // For a pinned bitmap this step is left to free_deferred_bitmap, since operations still refer
    // to it.
    if (a4_dl_texture_evict) a4_dl_texture_evict(bmp);
    return true;
}

bool a4_dl_font_release(FONT* f) {
    if (!f) return true;
    if (f->dl_pins > 0) {
        f->dl_flags |= A4_DL_DESTROY;
        return false;
    }
    return true;
}

void a4_dl_bitmap_dying(BITMAP*) {}

void a4_dl_begin_static() { a4_dl_g.static_depth += 1; }

void a4_dl_end_static() {
    // A surplus end is ignored, so the depth cannot go negative.
    if (a4_dl_g.static_depth > 0) a4_dl_g.static_depth -= 1;
}

// Called about a write to bmp. If a recorder has just hooked this bitmap, the write is already
// described and the list stays; otherwise the pixels changed behind the list and it is
// invalidated.
void a4_dl_check_touch(BITMAP* bmp) {
    if (bmp) {
        if (!bmp->parent) {
            if (bmp->dl && bmp->dl->valid && bmp != a4_dl_g.hooked) a4_dl_invalidate(bmp);
        } else if (bmp->parent->dl && bmp->parent->dl->valid) {
            // Drawing into a sub-bitmap is not recorded, so the hook does not spare its parent's
            // list.
            a4_dl_invalidate(bmp->parent);
        }
    }
    // The hook covers a single check; the next write needs a recorder call of its own.
    a4_dl_g.hooked = nullptr;
}

void a4_dl_unhook() { a4_dl_g.hooked = nullptr; }

// ---- queries ----------------------------------------------------------------------

void a4_dl_invalidate(BITMAP* bmp) {
    if (!bmp) return;
    BITMAP* target = bmp->parent ? bmp->parent : bmp;
    if (!target->dl || !target->dl->valid) return;
    if (debug_dl())
        SDL_Log("dl invalidate %p (%dx%d) from %p", static_cast<void*>(target), target->w, target->h,
                __builtin_return_address(0));
    // Other bitmaps sharing the list keep it valid, because only this bitmap's private copy is
    // emptied.
    draw_list* list = a4_dl_writable(target);
    if (!list) return;  // the bitmap already holds an invalid list
    a4_dl_clear_ops(list);
    list->valid = 0;
}

void a4_dl_enable(bool on) { a4_dl_g.enabled = on; }
bool a4_dl_enabled() { return a4_dl_g.enabled; }

int a4_dl_rgb(int depth, int colour) {
    // These depths already hold the components in the low 24 bits; others are unpacked and
    // rebuilt, so 255, 128, 0 becomes 0xFF8000.
    if (depth == 24 || depth == 32) return colour & 0xFFFFFF;
    return (getr_depth(depth, colour) << 16) | (getg_depth(depth, colour) << 8) | getb_depth(depth, colour);
}
