// Replaying a draw list: the transform, snapping, recorded clips, nested
// lists, translucency, the wide mode of the game scene and the underlay.
#include "render/dl_render.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_dl.h"
#include "a4/a4_font.h"
#include "a4/a4_unicode.h"
#include "render/texcache.h"

namespace {

// Nested lists cannot form cycles (a referenced list is never written), but
// a long chain of canvas-to-canvas copies could still nest deeply.
constexpr int MAX_NESTING = 16;
// A recorded line is not clipped when recorded; its points are visited one
// by one, so an absurdly long one is cut off rather than walked for ever.
constexpr long long MAX_LINE_POINTS = 1 << 20;
// Compared for exact equality with an operation's colour, so a fill of 0xFF00FE is still drawn
// inside a masked list.
constexpr int MASK_FILL_COLOUR = 0xFF00FF;

// Running totals shared by every draw; they grow until dl_reset_stats clears them.
dl_stats g_stats;
// How many dl_render calls are in progress. It is shared and unsynchronised, so lists must be
// replayed from one thread at a time.
int g_depth = 0;

void draw_texture_now(SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect* src, const SDL_Rect& dst, float a,
                      uint32_t tint, double angle, const SDL_FPoint* centre, int flip);
// The visible points of the current line, sent in one call.
std::vector<SDL_FRect> g_points;

// Coordinates far outside any output are clamped before conversion, which
// would otherwise be undefined.
int to_pixel(double v)
{
    constexpr double LIMIT = 1 << 30;
    const double f = std::floor(v);
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up at
    // the lower limit instead of reaching the cast.
    if (!(f > -LIMIT))
        return -(1 << 30);
    if (f > LIMIT)
        return 1 << 30;
    return static_cast<int>(f);
}

// Rounds to the nearest pixel, halves upwards. With scale 2.5 and origin 10, canvas columns 3, 4
// and 5 start at 18, 20 and 23, so neighbouring columns are 2 and 3 pixels wide but share their
// edge exactly.
int P(const dl_transform& t, float v) { return to_pixel(double(v) * t.s + t.ox + 0.5); }
int Py(const dl_transform& t, float v) { return to_pixel(double(v) * t.s + t.oy + 0.5); }

SDL_Rect canvas_rect(const dl_transform& t, int x0, int y0, int x1, int y1)  // right/bottom exclusive
{
    // Each edge is snapped on its own and the size is the difference; scaling the size separately
    // would open gaps. Below scale 1 a canvas pixel may vanish: at scale 0.5 and origin 0, column
    // 1 runs from 1 to 1 and has no width.
    const int l = P(t, float(x0)), r = P(t, float(x1)), tp = Py(t, float(y0)), b = Py(t, float(y1));
    return SDL_Rect{l, tp, r - l, b - tp};
}

float op_opacity(const dl_ctx& ctx, const draw_op& op)
{
    // Only translucent operations use blend_alpha. With a context alpha of 0.5 and a blend_alpha
    // of 51, the result is 0.1.
    return op.mode == DL_MODE_TRANS ? ctx.alpha * float(op.blend_alpha) / 255.0f : ctx.alpha;
}

// The output clip of an operation; false when nothing of it can show.
bool op_clip(const dl_ctx& ctx, const dl_transform& t, const draw_list& list, const draw_op& op, SDL_Rect* out)
{
    // In wide mode an operation clipped to the full list width may draw across the whole context
    // clip, side areas included. Its top and bottom still come from its own clip. A narrower clip
    // was set on purpose and keeps its canvas edges.
    if (ctx.wide && op.clip_l == 0 && op.clip_r >= list.w) {
        const int top = Py(t, op.clip_t), bottom = Py(t, op.clip_b);
        const SDL_Rect band{ctx.clip.x, top, ctx.clip.w, bottom - top};
        return dl_intersect(band, ctx.clip, out);
    }
    return dl_intersect(canvas_rect(t, op.clip_l, op.clip_t, op.clip_r, op.clip_b), ctx.clip, out);
}

bool spans_width(const dl_ctx& ctx, const draw_list& list, const draw_op& op, int minx, int maxx)
{
    // Both the shape and its clip must cover the list. minx and maxx are inclusive, so a list 640
    // wide needs 0 to 639, while clip_r is exclusive and needs 640.
    return ctx.wide && minx <= 0 && maxx >= list.w - 1 && op.clip_l == 0 && op.clip_r >= list.w;
}

void fill_canvas_rect(const dl_ctx& ctx, const dl_transform& t, int x0, int y0, int x1, int y1, int colour,
                      float opacity)  // inclusive corners
{
    // Adding 1 turns the inclusive corners into exclusive edges, so equal corners still fill one
    // canvas pixel.
    dl_fill(ctx.renderer, canvas_rect(t, x0, y0, x1 + 1, y1 + 1), colour, opacity);
}

void draw_bitmap_op(const dl_ctx& ctx, const dl_transform& t, const draw_op& op)
{
    // Translucent bitmaps fall into the last case too: they use the masked texture, and their
    // blending comes from the opacity alone.
    const int variant = op.mode == DL_MODE_OPAQUE ? TEX_OPAQUE : op.mode == DL_MODE_ALPHA ? TEX_ALPHA : TEX_MASKED;
    const SDL_FRect src{float(op.sx), float(op.sy), float(op.sw), float(op.sh)};
    const SDL_Rect dst = dl_snap_rect(t, op.dx, op.dy, op.dw, op.dh);
    SDL_FPoint centre{float(dst.w) * 0.5f, float(dst.h) * 0.5f};
    // The rotation centre is given in canvas coordinates but drawn relative to the destination's
    // top left corner, in output pixels. With dx 100, cx 110 and scale 2 it lies 20 pixels in.
    if (op.angle != 0.0f)
        centre = SDL_FPoint{(op.cx - op.dx) * t.s, (op.cy - op.dy) * t.s};
    dl_draw_bitmap(ctx.renderer, op.source, variant, &src, dst, op_opacity(ctx, op), 0xFFFFFF, op.angle, &centre,
                   op.flip);
}

void draw_fill_op(const dl_ctx& ctx, const dl_transform& t, const draw_list& list, const draw_op& op)
{
    const float opacity = op_opacity(ctx, op);
    // Only the x ends are put in order. y1 must not be greater than y2, or the height comes out as
    // zero or less and dl_fill draws nothing.
    const int minx = std::min(op.x1, op.x2), maxx = std::max(op.x1, op.x2);
    // A full-width fill takes its left and right from the context clip, so the side areas get the
    // same colour in one rectangle. A translucent fill is therefore blended once per pixel, with
    // no seam at the canvas edge.
    if (spans_width(ctx, list, op, minx, maxx)) {
        const int top = Py(t, float(op.y1)), bottom = Py(t, float(op.y2 + 1));
        dl_fill(ctx.renderer, SDL_Rect{ctx.clip.x, top, ctx.clip.w, bottom - top}, op.colour, opacity);
        return;
    }
    fill_canvas_rect(ctx, t, minx, op.y1, maxx, op.y2, op.colour, opacity);
}

// Steps from one end to the other in canvas pixels with an integer error term, then scales every
// visible point to its own rectangle. From (0, 0) to (3, 1) it visits (0, 0), (1, 0), (2, 1) and
// (3, 1). No pixel is visited twice, so a translucent line has an even strength.
void draw_diagonal(const dl_ctx& ctx, const dl_transform& t, const draw_op& op, float opacity)
{
    int x = op.x1, y = op.y1;
    const int dx = std::abs(op.x2 - op.x1), dy = -std::abs(op.y2 - op.y1);
    const int stepx = op.x1 < op.x2 ? 1 : -1, stepy = op.y1 < op.y2 ? 1 : -1;
    long long err = (long long)dx + dy;
    // The buffer is shared between lines to reuse its storage, so it has to be emptied before each
    // one.
    g_points.clear();
    for (long long n = 0; n < MAX_LINE_POINTS; ++n) {
        // The clip is tested in canvas coordinates, right and bottom exclusive. Points outside are
        // still walked, since the line may come back into view, but they are not stored.
        if (x >= op.clip_l && x < op.clip_r && y >= op.clip_t && y < op.clip_b) {
            const SDL_Rect r = canvas_rect(t, x, y, x + 1, y + 1);
            g_points.push_back(SDL_FRect{float(r.x), float(r.y), float(r.w), float(r.h)});
        }
        // Tested after the point is stored, so the end point belongs to the line.
        if (x == op.x2 && y == op.y2)
            break;
        // Taken once, before either step changes err, so that both tests judge the same position
        // and a diagonal move can change x and y together.
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += stepx;
        }
        if (e2 <= dx) {
            err += dx;
            y += stepy;
        }
    }
    if (g_points.empty())
        return;
    // Draw colour and blend mode are renderer state left over from earlier draws, so both are set
    // for each batch.
    SDL_SetRenderDrawBlendMode(ctx.renderer, opacity < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(ctx.renderer, Uint8(op.colour >> 16), Uint8(op.colour >> 8), Uint8(op.colour),
                           Uint8(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f)));
    SDL_RenderFillRects(ctx.renderer, g_points.data(), int(g_points.size()));
    g_stats.fills += g_points.size();
}

void draw_line_op(const dl_ctx& ctx, const dl_transform& t, const draw_list& list, const draw_op& op)
{
    const float opacity = op_opacity(ctx, op);
    // Straight lines become a single rectangle instead of a row of points. A line of one point
    // also takes this branch.
    if (op.y1 == op.y2) {
        const int minx = std::min(op.x1, op.x2), maxx = std::max(op.x1, op.x2);
        if (spans_width(ctx, list, op, minx, maxx)) {
            const int top = Py(t, float(op.y1)), bottom = Py(t, float(op.y1 + 1));
            dl_fill(ctx.renderer, SDL_Rect{ctx.clip.x, top, ctx.clip.w, bottom - top}, op.colour, opacity);
            return;
        }
        fill_canvas_rect(ctx, t, minx, op.y1, maxx, op.y1, op.colour, opacity);
        return;
    }
    if (op.x1 == op.x2) {
        const int miny = std::min(op.y1, op.y2), maxy = std::max(op.y1, op.y2);
        fill_canvas_rect(ctx, t, op.x1, miny, op.x1, maxy, op.colour, opacity);
        // Full-height lines (the darkened look of pause screens) carry on
        // across the widescreen surroundings.
        if (ctx.wide && miny <= 0 && maxy >= list.h - 1)
            for (int k = 1; k <= 3; ++k) {
                // Copies are placed one, two and three list widths away on both sides. In a list
                // 640 wide, a line at x 10 repeats at -630, 650 and so on up to 1930. The renderer
                // clip set in dl_render removes what lies outside.
                fill_canvas_rect(ctx, t, op.x1 - k * list.w, miny, op.x1 - k * list.w, maxy, op.colour, opacity);
                fill_canvas_rect(ctx, t, op.x1 + k * list.w, miny, op.x1 + k * list.w, maxy, op.colour, opacity);
            }
        return;
    }
    draw_diagonal(ctx, t, op, opacity);
}

void draw_nested(const dl_ctx& ctx, const dl_transform& t, const draw_op& op, const SDL_Rect& op_clip_rect)
{
    SDL_Rect area;
    // The nested list may draw only where its destination and the operation's own clip overlap; an
    // empty overlap ends the work here.
    if (!dl_intersect(dl_snap_rect(t, op.dx, op.dy, op.dw, op.dh), op_clip_rect, &area))
        return;
    dl_ctx child = ctx;
    // Moves the origin so that source point (sx, sy) lands on (dx, dy). With dx 100, sx 20, scale
    // 2 and a parent origin of 0, the child origin is 160, and source column 20 lands at 200. The
    // scale is passed on unchanged; dw and dh only bound the area.
    child.origin_x = t.ox + (op.dx - float(op.sx)) * t.s;
    child.origin_y = t.oy + (op.dy - float(op.sy)) * t.s;
    child.clip = area;
    // Opacity multiplies down the nesting, so a half-transparent list inside another
    // half-transparent one is drawn at about a quarter.
    if (op.mode == DL_MODE_TRANS)
        child.alpha *= float(op.blend_alpha) / 255.0f;
    // The flag is only ever set, never cleared. An opaque list inside a masked one therefore still
    // leaves out the mask colour.
    if (op.mode != DL_MODE_OPAQUE)
        child.skip_mask_fills = 1;
    dl_render(&child, op.list);
}

}  // namespace

// Uses the same rounding as P and Py, so positions computed by callers line up with what the list
// draws.
int dl_snap(float v, float scale, float origin) { return to_pixel(double(v) * scale + origin + 0.5); }

SDL_Rect dl_snap_rect(dl_transform t, float x, float y, float w, float h)
{
    // The far edge is snapped from x + w rather than from w alone. At scale 1.5 and origin 0, two
    // boxes of width 1 at x 0 and 1 cover pixels 0 to 2 and 2 to 3.
    const int l = P(t, x), tp = Py(t, y);
    return SDL_Rect{l, tp, P(t, x + w) - l, Py(t, y + h) - tp};
}

bool dl_intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect* out)
{
    const long long l = std::max(a.x, b.x), tp = std::max(a.y, b.y);
    // The far edges are added in 64 bits, as x + w can exceed an int when coordinates were clamped
    // to the limit in to_pixel.
    const long long r = std::min((long long)a.x + a.w, (long long)b.x + b.w);
    const long long bt = std::min((long long)a.y + a.h, (long long)b.y + b.h);
    // Rectangles that merely touch count as empty: 0 to 10 and 10 to 20 share no pixel. The output
    // is still written, with zero size.
    if (r <= l || bt <= tp) {
        *out = SDL_Rect{int(l), int(tp), 0, 0};
        return false;
    }
    *out = SDL_Rect{int(l), int(tp), int(r - l), int(bt - tp)};
    return true;
}

void dl_set_clip(SDL_Renderer* r, const SDL_Rect* clip)
{
    if (clip && (clip->w <= 0 || clip->h <= 0)) {
        // Clip everything away: SDL reads a negative size as "no clip".
        const SDL_Rect none{clip->x, clip->y, 0, 0};
        SDL_SetRenderClipRect(r, &none);
        return;
    }
    // A null clip is passed through and switches clipping off.
    SDL_SetRenderClipRect(r, clip);
}

void dl_draw_texture(SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect* src, const SDL_Rect& dst, float opacity,
                     uint32_t tint, double angle, const SDL_FPoint* centre, int flip)
{
    // A null texture draws nothing, so callers can pass on a cache lookup without testing it
    // first.
    if (!tex || dst.w <= 0 || dst.h <= 0 || opacity <= 0.0f)
        return;
    texcache_filter(tex);
    const float a = std::min(opacity, 1.0f);
    // Translucent draws blend whatever the texture's own mode (textures
    // without transparent texels have none); the mode is put back after.
    SDL_BlendMode own = SDL_BLENDMODE_BLEND;
    // The texture's own mode is read only when it is about to be changed; opaque draws leave it
    // alone.
    if (opacity < 1.0f) {
        SDL_GetTextureBlendMode(tex, &own);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    draw_texture_now(r, tex, src, dst, a, tint, angle, centre, flip);
    // The blend mode belongs to the texture, and the same texture may be drawn again later at full
    // opacity, so the change must not outlive this draw.
    if (opacity < 1.0f)
        SDL_SetTextureBlendMode(tex, own);
}

namespace {

void draw_texture_now(SDL_Renderer* r, SDL_Texture* tex, const SDL_FRect* src, const SDL_Rect& dst, float a,
                      uint32_t tint, double angle, const SDL_FPoint* centre, int flip)
{
    g_stats.textures += 1;
    if (angle == 0.0) {
        // Modulation also stays on the texture between draws. It is set every time, even for
        // white, so that an earlier tint or fade cannot carry over.
        SDL_SetTextureColorMod(tex, Uint8(tint >> 16), Uint8(tint >> 8), Uint8(tint));
        SDL_SetTextureAlphaModFloat(tex, a);
        const SDL_FRect d{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
        if (flip == 0)
            SDL_RenderTexture(r, tex, src, &d);
        else
            SDL_RenderTextureRotated(r, tex, src, &d, 0.0, nullptr,
                                     flip == 1 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_VERTICAL);
        return;
    }
    // Rotation as two textured triangles: every renderer draws them without
    // the temporary surfaces the software renderer makes for a rotated copy.
    float tw = 0, th = 0;
    // The texture size is needed because geometry takes texture coordinates from 0 to 1 rather
    // than pixels. A zero size would divide by zero below.
    if (!SDL_GetTextureSize(tex, &tw, &th) || tw <= 0 || th <= 0)
        return;
    const SDL_FRect s = src ? *src : SDL_FRect{0, 0, tw, th};
    // For a texture 64 wide, a source at x 16 with width 16 gives 0.25 to 0.5.
    float u0 = s.x / tw, u1 = (s.x + s.w) / tw, v0 = s.y / th, v1 = (s.y + s.h) / th;
    // Swapping the two ends of an axis mirrors the picture while the corners stay where they are.
    if (flip == 1)
        std::swap(u0, u1);
    if (flip == 2)
        std::swap(v0, v1);
    // centre is relative to the destination's corner; without one the picture turns about its
    // middle.
    const float cx = float(dst.x) + (centre ? centre->x : float(dst.w) * 0.5f);
    const float cy = float(dst.y) + (centre ? centre->y : float(dst.h) * 0.5f);
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const float c = float(std::cos(rad)), sn = float(std::sin(rad));
    // For triangles, tint and opacity travel in the vertex colours, so the texture's own
    // modulation is set to neutral before the draw.
    const SDL_FColor col{float((tint >> 16) & 255) / 255.0f, float((tint >> 8) & 255) / 255.0f,
                         float(tint & 255) / 255.0f, a};
    const float xs[4] = {float(dst.x), float(dst.x + dst.w), float(dst.x + dst.w), float(dst.x)};
    const float ys[4] = {float(dst.y), float(dst.y), float(dst.y + dst.h), float(dst.y + dst.h)};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const float dx = xs[i] - cx, dy = ys[i] - cy;
        // Output y grows downwards, so a positive angle turns clockwise: at 90 degrees a corner 10
        // pixels right of the centre ends up 10 pixels below it.
        v[i] = SDL_Vertex{SDL_FPoint{cx + dx * c - dy * sn, cy + dx * sn + dy * c}, col, SDL_FPoint{us[i], vs[i]}};
    }
    // The corners run clockwise from the top left, and the two triangles share the diagonal from
    // corner 0 to corner 2.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaModFloat(tex, 1.0f);
    SDL_RenderGeometry(r, tex, v, 4, indices, 6);
}

}  // namespace

void dl_draw_bitmap(SDL_Renderer* r, BITMAP* b, int variant, const SDL_FRect* src, const SDL_Rect& dst,
                    float opacity, uint32_t tint, double angle, const SDL_FPoint* centre, int flip)
{
    if (!b)
        return;
    // A missing source and one that covers the full bitmap mean the same, so both can use the
    // sized copy.
    const bool whole = !src || (src->x == 0 && src->y == 0 && src->w == float(b->w) && src->h == float(b->h));
    if (angle == 0.0 && whole) {
        const texcache_sized t = texcache_get_sized(b, variant, dst.w, dst.h, flip, tint);
        // An exact copy was requested with its flip and tint, so it is drawn with a white tint and
        // no flip; passing them again would apply them twice. Otherwise the ordinary texture is
        // drawn with both.
        if (t.exact) {
            dl_draw_texture(r, t.texture, nullptr, dst, opacity, 0xFFFFFF, 0, nullptr, 0);
            return;
        }
    }
    dl_draw_texture(r, texcache_get(b, variant), src, dst, opacity, tint, angle, centre, flip);
}

void dl_fill(SDL_Renderer* r, const SDL_Rect& rect, int colour, float opacity)
{
    if (rect.w <= 0 || rect.h <= 0 || opacity <= 0.0f)
        return;
    SDL_SetRenderDrawBlendMode(r, opacity < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Alpha is rounded rather than cut off: an opacity of 0.5 gives 127.5, stored as 128.
    SDL_SetRenderDrawColor(r, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour),
                           Uint8(std::lround(std::min(opacity, 1.0f) * 255.0f)));
    const SDL_FRect f{float(rect.x), float(rect.y), float(rect.w), float(rect.h)};
    SDL_RenderFillRect(r, &f);
    g_stats.fills += 1;
}

void dl_draw_text(const dl_ctx* ctx, dl_transform t, const FONT* font, const char* text, int x, int y,
                  int font_colours, int colour, int background)
{
    if (!ctx || !font || !text)
        return;
    const float opacity = ctx->alpha;
    // A negative font_colours keeps the glyphs' own colours; any other value draws them in the
    // given colour where the glyph allows it.
    const bool own = font_colours < 0;
    // A colour font in its own colours gets one background behind the whole text, laid down before
    // any glyph. The other cases fill behind each glyph as they go. Corners are inclusive, so a
    // text 30 wide at x 5 fills columns 5 to 34.
    if (font->color && own && background >= 0) {
        const int len = text_length(font, text);
        if (len > 0 && font->height > 0)
            fill_canvas_rect(*ctx, t, x, y, x + len - 1, y + font->height - 1, background, opacity);
    }
    const uint32_t tint = own ? 0xFFFFFFu : uint32_t(colour) & 0xFFFFFF;
    int pen = x;
    for (const char* p = text;;) {
        // Reads one character and moves p past it, so the loop must not advance p itself.
        const int ch = a4_ugetx(&p);
        if (ch == 0)
            break;
        const FONT_GLYPH* g = a4_font_glyph(font, ch);
        // A character without a glyph takes up no room: the pen stays where it is.
        if (!g)
            continue;
        if (BITMAP* gb = g->bmp) {
            // Glyphs lower than the font are centred: height 16 and a glyph of 10 start 3 canvas
            // pixels down.
            const int top = y + (font->height - gb->h) / 2;
            const SDL_Rect box = canvas_rect(t, pen, top, pen + gb->w, top + gb->h);
            // Only 8-bit glyphs can be recoloured, through a silhouette that takes the tint.
            // Glyphs of other depths are drawn in their own colours even when a colour was asked
            // for.
            if (!own && gb->depth == 8) {
                if (background >= 0)
                    dl_fill(ctx->renderer, box, background, opacity);
                dl_draw_bitmap(ctx->renderer, gb, TEX_SILHOUETTE, nullptr, box, opacity, tint, 0, nullptr, 0);
            } else {
                dl_draw_bitmap(ctx->renderer, gb, TEX_MASKED, nullptr, box, opacity, 0xFFFFFF, 0, nullptr, 0);
            }
            // The pen moves in canvas pixels, and each box is snapped from it afresh. Rounding
            // errors therefore do not add up along the text.
            pen += gb->w;
        } else if (g->bits || !font->color) {
            // In a font that is not a colour font, a glyph without bits draws nothing but still
            // advances the pen by its width below.
            if (g->bits && g->w >= 1 && g->h >= 1) {
                const int top = y + (font->height - g->h) / 2;
                const SDL_Rect box = canvas_rect(t, pen, top, pen + g->w, top + g->h);
                if (background >= 0)
                    dl_fill(ctx->renderer, box, background, opacity);
                // When the copy is exact the tint is already in it, so white is used for the draw;
                // otherwise the draw applies the tint.
                const texcache_sized gt = texcache_glyph_sized(g, box.w, box.h, tint);
                dl_draw_texture(ctx->renderer, gt.texture, nullptr, box, opacity, gt.exact ? 0xFFFFFF : tint, 0, nullptr,
                                0);
            }
            pen += g->w;
        }
    }
}

bool dl_render(const dl_ctx* ctx, const draw_list* list)
{
    if (!ctx || !list || !list->valid)
        return false;
    // Too deep a list is left out but still reported as drawn, since false is kept for missing or
    // invalid lists.
    if (g_depth >= MAX_NESTING)
        return true;
    // Nothing may return between here and the matching decrement, or the depth would stay raised
    // and later frames would lose their nested lists.
    g_depth += 1;
    // The list's own offset is in canvas pixels and is scaled first: an offset of -8 at scale 3
    // moves the drawing 24 output pixels left.
    const dl_transform t{ctx->origin_x + float(list->offset_x) * ctx->scale,
                         ctx->origin_y + float(list->offset_y) * ctx->scale, ctx->scale};
    SDL_Renderer* r = ctx->renderer;
    for (int i = 0; i < list->count; ++i) {
        const draw_op& op = list->ops[i];
        if (op.kind == DL_OP_DEAD)
            continue;
        if (op.kind == DL_OP_UNDERLAY) {
            // The underlay is drawn without a clip rectangle and ignores the operation's own clip,
            // so the callback has to limit itself. With no callback the operation is passed over.
            SDL_SetRenderClipRect(r, nullptr);
            if (ctx->underlay)
                ctx->underlay(ctx, t, op.underlay);
            continue;
        }
        SDL_Rect clip;
        if (!op_clip(*ctx, t, *list, op, &clip))
            continue;
        // Set again for every operation, as a nested list or an underlay before it may have left
        // the renderer with no clip or another one.
        SDL_SetRenderClipRect(r, &clip);
        switch (op.kind) {
        case DL_OP_BITMAP: draw_bitmap_op(*ctx, t, op); break;
        case DL_OP_FILL:
            // Inside a masked copy, pixels of the mask colour must let the picture behind show
            // through, so such fills are left out rather than painted.
            if (!(ctx->skip_mask_fills && op.colour == MASK_FILL_COLOUR))
                draw_fill_op(*ctx, t, *list, op);
            break;
        case DL_OP_LINE:
            if (!(ctx->skip_mask_fills && op.colour == MASK_FILL_COLOUR))
                draw_line_op(*ctx, t, *list, op);
            break;
        case DL_OP_TEXT:
            dl_draw_text(ctx, t, op.font, op.text, op.x1, op.y1, op.font_colours, op.colour, op.background);
            break;
        case DL_OP_LIST: draw_nested(*ctx, t, op, clip); break;
        default: break;
        }
    }
    // This also runs at the end of a nested list; the parent copes because it sets a clip before
    // its next drawing.
    SDL_SetRenderClipRect(r, nullptr);
    g_depth -= 1;
    return true;
}

dl_stats dl_get_stats() { return g_stats; }
void dl_reset_stats() { g_stats = dl_stats{}; }
