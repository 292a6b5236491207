// The modern frame: the screen's draw list fitted into the output, the
// static background of menus continued into the side bars, and the game
// scene of the underlay.
#include "render/modern.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "a4/a4_bitmap.h"
#include "a4/a4_dl.h"
#include "platform/plat_sdl.h"
#include "platform/present.h"
#include "platform/render.h"
#include "platform/render_modern_calls.h"
#include "platform/sched.h"
#include "render/snapshot_store.h"
#include "render/texcache.h"

namespace {

// A game scene counts as shown while its newest snapshot is this fresh.
constexpr uint64_t SCENE_FRESH_NS = 100000000;
// Side copies of a menu background, per side; no output is that wide.
constexpr int MAX_BACKGROUND_COPIES = 64;
// Depth 0 is the screen's own list, so up to five lists below it are examined before the search
// gives up.
constexpr int MAX_BACKGROUND_DEPTH = 5;

bool debug_dl()
{
    // The environment is read on the first call only. Any value switches logging on, even an empty
    // one.
    static const bool on = SDL_getenv("SKYHOP_DEBUG_DL") != nullptr;
    return on;
}

// Counts every attempt, including frames that are refused, and spaces out the debug log.
uint64_t g_frame_calls = 0;

bool has_underlay(const draw_list* list)
{
    // Looks at the top level only; an underlay inside a nested list is not found, and such a
    // screen is treated as a menu.
    for (int i = 0; i < list->count; ++i)
        if (list->ops[i].kind == DL_OP_UNDERLAY)
            return true;
    return false;
}

const draw_op* first_live(const draw_list* list)
{
    // The result points into the list's own array, so it is good only while the list is left
    // unchanged.
    for (int i = 0; i < list->count; ++i)
        if (list->ops[i].kind != DL_OP_DEAD)
            return &list->ops[i];
    return nullptr;
}

// The full-canvas picture loaded from a file that a screen starts with, if
// any, looking through up to five nested lists.
BITMAP* static_background(const draw_list* list)
{
    for (int depth = 0; list && depth <= MAX_BACKGROUND_DEPTH; ++depth) {
        const draw_op* op = first_live(list);
        if (!op)
            return nullptr;
        // Only the first live operation is followed, since whatever is drawn later lies on top of
        // the background. A nested list's position is not checked here.
        if (op->kind == DL_OP_LIST) {
            list = op->list;
            continue;
        }
        // The picture is measured against the list that holds it, not the outermost one. It must
        // be opaque and carry the static flag; a changing or see-through picture does not qualify.
        if (op->kind == DL_OP_BITMAP && op->mode == DL_MODE_OPAQUE && op->dx <= 0 && op->dy <= 0 &&
            op->dw >= float(list->w) && op->dh >= float(list->h) && op->source &&
            (op->source->dl_flags & A4_DL_STATIC))
            return op->source;
        return nullptr;
    }
    return nullptr;
}

void log_ops(const draw_list* list)
{
    for (int i = 0, shown = 0; i < list->count && shown < 6; ++i) {
        const draw_op& op = list->ops[i];
        if (op.kind == DL_OP_DEAD)
            continue;
        ++shown;
        SDL_Log("op%d kind=%d blend=%d dx=%g dy=%g dw=%g dh=%g src=%p flags=%x w=%d h=%d", i, op.kind,
                op.blend_alpha, double(op.dx), double(op.dy), double(op.dw), double(op.dh),
                static_cast<void*>(op.source), op.source ? op.source->dl_flags : 0, op.source ? op.source->w : 0,
                op.source ? op.source->h : 0);
    }
}

// Mirrored, darkened copies of the background beside the canvas area.
void draw_side_background(SDL_Renderer* r, BITMAP* bg, const SDL_Rect& area, int out_w)
{
    // Without a width every copy would land on the same spot.
    if (area.w <= 0)
        return;
    for (int i = 1; i <= MAX_BACKGROUND_COPIES; ++i) {
        const SDL_Rect left{area.x - i * area.w, area.y, area.w, area.h};
        const SDL_Rect right{area.x + i * area.w, area.y, area.w, area.h};
        // Copies go outwards in pairs until both are off the output. With an area from 320 to 1600
        // on an output 1920 wide, the first pair shows 320 pixels on each side and the second is
        // fully outside, so the loop ends at 2.
        const bool left_in = left.x + left.w > 0, right_in = right.x < out_w;
        if (!left_in && !right_in)
            break;
        // Odd copies are mirrored and even ones are not, so each edge meets the same edge of its
        // neighbour and the picture runs on without a jump.
        const int flip = i % 2 ? 1 : 0;
        if (left_in)
            dl_draw_bitmap(r, bg, 0, nullptr, left, 1.0f, 0x6E6E78, 0, nullptr, flip);
        if (right_in)
            dl_draw_bitmap(r, bg, 0, nullptr, right, 1.0f, 0x6E6E78, 0, nullptr, flip);
    }
}

bool frame_impl(SDL_Renderer* renderer)
{
    BITMAP* canvas = present_get_canvas();
    const draw_list* list = canvas ? a4_dl_get(canvas) : nullptr;
    const bool log = debug_dl() && g_frame_calls % 60 == 0;
    const bool log_list = debug_dl() && g_frame_calls % 120 == 0;
    g_frame_calls += 1;
    if (log)
        SDL_Log("frame: dl=%p valid=%d n=%d underlay=%d", static_cast<const void*>(list), list ? list->valid : -1,
                list ? list->count : -1, list ? int(has_underlay(list)) : 0);
    // All refusals come before any drawing, so the caller can still show another frame after
    // false.
    if (!renderer || !list || !list->valid || list->w <= 0 || list->h <= 0)
        return false;
    int w = 0, h = 0;
    if (!SDL_GetCurrentRenderOutputSize(renderer, &w, &h) || w <= 0 || h <= 0)
        return false;
    // The smaller ratio keeps the whole canvas visible and its shape intact. A 640 by 480 list on
    // 1920 by 1080 gets min(3, 2.25) = 2.25, which makes it 1440 wide with 240 pixels free on each
    // side.
    const float scale = std::min(float(w) / float(list->w), float(h) / float(list->h));
    if (!(scale > 0))
        return false;
    // Done before the first texture is requested for this frame.
    texcache_sync_palette();
    dl_ctx ctx{};
    ctx.renderer = renderer;
    // Rounded to a whole pixel so the canvas starts exactly on one.
    ctx.origin_x = std::floor((float(w) - float(list->w) * scale) * 0.5f + 0.5f);
    ctx.origin_y = std::floor((float(h) - float(list->h) * scale) * 0.5f + 0.5f);
    ctx.scale = scale;
    ctx.clip = SDL_Rect{0, 0, w, h};
    ctx.alpha = 1.0f;
    ctx.underlay = modern_underlay;
    // Mouse and text-input positions map through the canvas as placed here.
    present_set_canvas_rect(
        SDL_FRect{ctx.origin_x, ctx.origin_y, float(list->w) * scale, float(list->h) * scale});

    // A game frame keeps the clip at the full output, so wide operations and the scene can reach
    // the sides. The menu path below narrows it instead. Both end with texcache_frame_end.
    if (has_underlay(list)) {
        ctx.wide = render_get_config().widescreen ? 1 : 0;
        dl_render(&ctx, list);
        texcache_frame_end();
        return true;
    }
    if (log_list)
        log_ops(list);
    const SDL_Rect area{int(ctx.origin_x), int(ctx.origin_y), int(std::floor(float(list->w) * scale + 0.5f)),
                        int(std::floor(float(list->h) * scale + 0.5f))};
    // The side copies go straight to the renderer before the list is replayed, while no canvas
    // clip is in force.
    if (render_get_config().widescreen)
        if (BITMAP* bg = static_background(list))
            draw_side_background(renderer, bg, area, w);
    // Narrowed so that menu operations reaching past the canvas cannot paint over the side copies.
    ctx.clip = area;
    dl_render(&ctx, list);
    texcache_frame_end();
    return true;
}

}  // namespace

void modern_install()
{
    // Static because only its address is handed over, so it must outlive this call.
    static const modern_calls calls{modern_on_open, modern_on_close, modern_scene_active, modern_draw_frame};
    render_set_modern(&calls);
}

void modern_on_open(SDL_Renderer* renderer) { texcache_init(renderer); }
void modern_on_close() { texcache_shutdown(); }

bool modern_scene_active()
{
    BITMAP* canvas = present_get_canvas();
    const draw_list* list = canvas ? a4_dl_get(canvas) : nullptr;
    const game_snapshot* s = snapshot_current();
    // Without an underlay in the list a recent snapshot does not count, for example just after a
    // game has given way to a menu.
    if (!list || !s || !list->valid || list->count < 1 || !has_underlay(list))
        return false;
    // Strictly less: at exactly 100 ms the scene no longer counts as shown.
    return plat_ticks_ns() - s->time < SCENE_FRESH_NS;
}

bool modern_draw_frame(SDL_Renderer* renderer) { return frame_impl(renderer); }

bool modern_interpolation_allowed(bool setting, const game_snapshot* cur, const game_snapshot* prev,
                                  uint64_t generation, bool virtual_time)
{
    // Both pointers are tested before cur is read. A discontinuity or another generation means the
    // two snapshots must not be blended.
    return setting && cur && prev && !cur->discontinuity && cur->generation == generation && !virtual_time;
}

void modern_underlay(const dl_ctx* ctx, dl_transform t, uint64_t generation)
{
    const game_snapshot* cur = snapshot_current();
    // With no snapshot yet, the scene is left undrawn and the rest of the list carries on.
    if (!cur)
        return;
    const render_config& cfg = render_get_config();
    const game_snapshot* prev = snapshot_previous();
    // generation comes from the underlay operation. If the current snapshot has another one, it is
    // still drawn, but unblended.
    const bool interpolate = modern_interpolation_allowed(cfg.interpolation, cur, prev, generation, sched_is_virtual());
    const scene_settings settings{cfg.widescreen, cfg.ui_scale, present_window()};
    // Without interpolation the fraction is fixed at 0, so the scheduler's clock has no influence
    // on the picture.
    modern_draw_scene(ctx, t, cur, prev, interpolate ? sched_alpha() : 0.0, interpolate, settings);
}
