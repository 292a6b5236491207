// The game scene of the underlay: the tower continued sideways on wide
// outputs, the scroll, particles and character between ticks, and the
// heads-up display anchored to the corners of the output.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_font.h"
#include "render/modern.h"
#include "render/scene_math.h"
#include "render/snapshot_store.h"
#include "render/texcache.h"

namespace {

// Indices into the snapshot's datafile. Some are the first of a run: OBJ_STRIPE plus 0 to 4
// reaches 1 to 5, and OBJ_SPARK plus 0 to 7 reaches 117 to 124. OBJ_SIGN_LAST is a cap applied
// before the step for high floors, so a sign index can still reach 111.
enum : int {
    OBJ_STRIPE = 1,
    OBJ_CLOCK_FACE = 12,
    OBJ_CLOCK_HAND = 13,
    OBJ_COMBO_BOX = 14,
    OBJ_COMBO_BAR = 15,
    OBJ_COMBO_FRAME = 16,
    OBJ_FONT_COMBO = 50,
    OBJ_FONT_SCORE = 52,
    OBJ_FONT_SMALL = 53,
    OBJ_FONT_FLOOR = 54,
    OBJ_HURRY = 67,
    OBJ_WALL = 100,
    OBJ_SIGN_LAST = 110,
    OBJ_SPARK = 117,
    OBJ_REPLAY_BOX = 127,
    OBJ_LAMP_LEFT = 128,
    OBJ_LAMP_RIGHT = 129,
    OBJ_LAMP_JUMP = 130,
};

enum : int { ANCHOR_TL = 0, ANCHOR_TC = 1, ANCHOR_TR = 2, ANCHOR_BL = 3, ANCHOR_BR = 4 };

// Beyond any real output; keeps every repeating loop finite.
constexpr int MAX_REPEATS = 256;
// The canvas in which scene and display coordinates are given. A painter's transform maps it to
// the output.
constexpr int CANVAS_W = 640, CANVAS_H = 480;

// The objects of the snapshot's datafile, counted once per scene.
struct objects {
    const DATAFILE* d = nullptr;
    int count = 0;

    // A null datafile, which is what the store leaves after forgetting one, gives a count of 0, so
    // each lookup yields null and the scene draws without graphics. The limit of 4096 ends the
    // scan if no entry of type -1 turns up.
    explicit objects(const DATAFILE* dat) : d(dat)
    {
        if (d)
            while (count < 4096 && d[count].type != -1)
                ++count;
    }
    BITMAP* bitmap(int i) const
    {
        // A wrong index or an object of another type gives null. The painter skips null bitmaps,
        // so callers check only when they read the size themselves.
        return i >= 0 && i < count && d[i].type == DAT_BITMAP ? static_cast<BITMAP*>(d[i].dat) : nullptr;
    }
    const FONT* font(int i) const
    {
        return i >= 0 && i < count && d[i].type == DAT_FONT ? static_cast<const FONT*>(d[i].dat) : nullptr;
    }
};

// Couples a renderer with one mapping from canvas to output. The tower and each corner of the
// display use the same drawing code and differ only in t. The context is borrowed and must outlive
// the painter.
struct painter {
    SDL_Renderer* r;
    dl_transform t;
    const dl_ctx* ctx;

    void bitmap(BITMAP* b, double x, double y, int variant = TEX_MASKED, bool mirrored = false,
                uint32_t tint = 0xFFFFFF) const
    {
        if (!b)
            return;
        const SDL_Rect dst = dl_snap_rect(t, float(x), float(y), float(b->w), float(b->h));
        dl_draw_bitmap(r, b, variant, nullptr, dst, 1.0f, tint, 0, nullptr, mirrored ? 1 : 0);
    }
    // Part of a bitmap into a canvas rectangle.
    void part(BITMAP* b, const SDL_FRect& src, double x, double y, double w, double h, int variant) const
    {
        if (!b)
            return;
        const SDL_Rect dst = dl_snap_rect(t, float(x), float(y), float(w), float(h));
        dl_draw_bitmap(r, b, variant, &src, dst, 1.0f, 0xFFFFFF, 0, nullptr, 0);
    }
    // Rotated about the centre of the snapped rectangle, in units of 256
    // per turn.
    void rotated(BITMAP* b, double x, double y, double w, double h, double units, bool snap) const
    {
        if (!b)
            return;
        const double degrees = units * 360.0 / 256.0;
        if (snap) {
            const SDL_Rect dst = dl_snap_rect(t, float(x), float(y), float(w), float(h));
            dl_draw_bitmap(r, b, TEX_MASKED, nullptr, dst, 1.0f, 0xFFFFFF, degrees, nullptr, 0);
            return;
        }
        // Unsnapped: the whole-pixel rectangle nearest to the exact one,
        // turned about the exact centre.
        const double ox = x * t.s + t.ox, oy = y * t.s + t.oy, ow = w * t.s, oh = h * t.s;
        // Rounding down loses a fraction of a pixel, which goes into the pivot instead. With x =
        // 10.3, scale 2, no offset and a scaled width of 66, the left edge is 20 and the pivot is
        // 20.6 + 33 - 20 = 33.6. The minimum of 1 keeps a tiny picture from vanishing.
        const SDL_Rect dst{static_cast<int>(std::floor(ox)), static_cast<int>(std::floor(oy)),
                           std::max(1, static_cast<int>(std::lround(ow))), std::max(1, static_cast<int>(std::lround(oh)))};
        const SDL_FPoint centre{float(ox + ow / 2 - dst.x), float(oy + oh / 2 - dst.y)};
        // An angle of exactly zero is replaced by a negligible one, so this path hands on a
        // non-zero angle even at the moment a spin passes through zero.
        dl_draw_bitmap(r, b, TEX_MASKED, nullptr, dst, 1.0f, 0xFFFFFF, degrees == 0 ? 1e-9 : degrees, &centre, 0);
    }
    // Positions are whole canvas units. A caller that needs a fraction must put it into the
    // transform, as draw_row does.
    void text(const FONT* f, const char* s, int x, int y, int colour = -1) const
    {
        if (f && s && *s)
            dl_draw_text(ctx, t, f, s, x, y, colour < 0 ? -1 : 0, colour < 0 ? 0 : colour, -1);
    }
    void fill(double x, double y, double w, double h, int colour) const
    {
        dl_fill(r, dl_snap_rect(t, float(x), float(y), float(w), float(h)), colour, 1.0f);
    }
};

// Lets a label still be placed when its sign bitmap is absent.
int width_of(const BITMAP* b) { return b ? b->w : 0; }

// Everything the scene's layers share.
struct scene_state {
    const game_snapshot* cur;
    const game_snapshot* prev;  // null unless interpolating
    double alpha;
    // When true, prev is not null; modern_draw_scene clears both together, so the layers test only
    // this flag before reading prev.
    bool interp;
    double Y;      // drawn scroll
    double f;      // Y - scroll: shifts all tower content
    double phase;  // wall phase
};

// Left and right are the output's edges in canvas units. The copies begin one wall width outside
// the walls at -57 and 565, which draw_front_walls paints itself, and nothing is drawn while the
// left edge lies at or inside -57.
void draw_walls_side(const painter& p, const objects& o, const scene_state& s, float left, float right)
{
    BITMAP* w = o.bitmap(OBJ_WALL);
    if (!w || w->w < 1 || left >= -57)
        return;
    // The surroundings lie in the shade of the tower: black at alpha 110
    // over them, which is the walls tinted by (255 - 110) / 255. Tinting
    // gives the same picture without a second pass over the side areas.
    constexpr uint32_t SHADE = 0x919191;
    const int W = w->w;
    // Rows are 124 apart and the phase of a non-negative scroll stays below 124, so starting at
    // -124 leaves no gap at the top.
    for (int r = -124; r <= 496; r += 124) {
        const double y = r + s.phase;
        int n = 0;
        for (int x = 565 + W; x < right && n < MAX_REPEATS; x += W, ++n)
            p.bitmap(w, x, y, TEX_MASKED, false, SHADE);
        n = 0;
        for (int x = -57 - W; x + W > left && n < MAX_REPEATS; x -= W, ++n)
            p.bitmap(w, x, y, TEX_MASKED, true, SHADE);
    }
}

// The background moves at half the scroll speed, so 256 units of scroll move it by one stripe of
// 128. At scroll 700 the base is 512 and the shift is 188 / 2 = 94, which puts the stripes at -34,
// 94, 222, 350 and 478.
void draw_stripes(const painter& p, const objects& o, const scene_state& s)
{
    const game_snapshot& c = *s.cur;
    const int base = c.scroll - scene_mod(c.scroll, 256);
    const double b = s.interp ? (s.Y - base) * 0.5 : double(scene_mod(c.scroll, 256) / 2);
    for (int i = 0; i < 5; ++i)
        p.bitmap(o.bitmap(OBJ_STRIPE + std::clamp(c.stripes[i], 0, 4)), 37, 128 * i - 128 + b, TEX_OPAQUE);
    // The drawn scroll can still lie before the base of the current stripes, which then sit too
    // high and need one more below. From 400 to 520 at alpha 0.25, Y is 430 and b is -41: the
    // lowest current stripe starts at 343, and the previous snapshot's last one follows at 471.
    if (s.interp && s.Y < base)
        p.bitmap(o.bitmap(OBJ_STRIPE + std::clamp(s.prev->stripes[4], 0, 4)), 37, 512 + b, TEX_OPAQUE);
}

void draw_hurry(const painter& p, const objects& o, const scene_state& s)
{
    const game_snapshot& c = *s.cur;
    BITMAP* h = o.bitmap(OBJ_HURRY);
    if (!c.hurry_visible || !h)
        return;
    double y = c.hurry_y;
    if (s.interp && s.prev->hurry_visible) {
        // Only a rise of 1 to 9 units counts as motion. A larger or downward step is shown as
        // captured, so the sign does not sweep across the screen when it is placed anew.
        const int64_t d = int64_t{s.prev->hurry_y} - c.hurry_y;
        if (d > 0 && d <= 9)
            y = scene_lerp(s.prev->hurry_y, c.hurry_y, s.alpha);
    }
    p.bitmap(h, 320 - h->w / 2, y);
}

// R is the canvas height of the row and may be fractional. The platform and the sign are
// independent: a row of another type can still carry a label.
void draw_row(const painter& p, const objects& o, const game_snapshot& c, const snapshot_row& row, double R)
{
    const int level = std::max(row.level, 0);
    const int high = row.number >= 5000 ? 1 : 0;
    // Column numbers come from the map; a damaged value must not make the
    // loop long.
    const int left = std::clamp(row.left, -64, 64), right = std::clamp(row.right, -64, 64);
    if (row.type == 0) {
        // Each level has three consecutive tiles: left end, middle, right end. Level 2 with base
        // 17 gives 23 to 25, or 26 to 28 from row number 5000 on. The cap of 44 keeps the highest
        // index at 49, just below the first font.
        const int t = std::min(level * 3 + c.floor_tile_base, 44) + 3 * high;
        p.bitmap(o.bitmap(t), 16 * left - 5, R - 6);
        for (int k = left + 1; k < right; ++k)
            p.bitmap(o.bitmap(t + 1), 16 * k, R - 6);
        // The right end always lands at least one column after the left one, even if the span is
        // empty or reversed. Columns 10 to 14 give ends at x 155 and 224 with middles at 176, 192
        // and 208.
        p.bitmap(o.bitmap(t + 2), 16 * std::max(right, left + 1), R - 6);
    }
    if (row.label == 0)
        return;
    BITMAP* sign = o.bitmap(std::min(level + c.sign_base, int(OBJ_SIGN_LAST)) + high);
    const int sx = 16 * (left + (right - left) / 2);
    const double sy = R + 10;
    p.bitmap(sign, sx, sy);
    const FONT* f = o.font(OBJ_FONT_FLOOR);
    if (!f)
        return;
    char label[16];
    std::snprintf(label, sizeof label, "%d", row.label);
    const int tx = sx + width_of(sign) / 2 - text_length(f, label) / 2;
    // The number is drawn on whole canvas rows relative to the row.
    const int ty = static_cast<int>(std::floor(sy));
    // The fraction cut from sy moves into the transform, so the number glides together with its
    // sign. For sy = 100.4 the text is laid out at 100 and the origin drops by 0.4 times the
    // scale.
    const dl_transform rt{p.t.ox, float(p.t.oy + (sy - ty) * p.t.s), p.t.s};
    const painter q{p.r, rt, p.ctx};
    // Four dark copies, one unit to each side, form an outline. The white copy must come last or
    // they would cover it.
    q.text(f, label, tx + 1, ty + 7, 0x373737);
    q.text(f, label, tx + 2, ty + 6, 0x373737);
    q.text(f, label, tx, ty + 6, 0x373737);
    q.text(f, label, tx + 1, ty + 5, 0x373737);
    q.text(f, label, tx + 1, ty + 6, 0xFFFFFF);
}

// Row 0 is the lowest at 464 plus the scroll's remainder, and each further row lies 16 higher.
// Going from the top row down lets lower rows paint over the ones above.
void draw_floors(const painter& p, const objects& o, const scene_state& s)
{
    const game_snapshot& c = *s.cur;
    for (int i = SNAPSHOT_ROWS - 1; i >= 0; --i)
        draw_row(p, o, c, c.rows[i], 16 * (29 - i) + scene_mod(c.scroll, 16) + s.f);
    if (!s.interp)
        return;
    const int prev_base = s.prev->scroll - scene_mod(s.prev->scroll, 16);
    const int cur_base = c.scroll - scene_mod(c.scroll, 16);
    // When the scroll has crossed a multiple of 16, the previous bottom row is gone from the
    // current snapshot but may still be in view. From 1004 to 1010 at alpha 0.5, Y is 1007: the
    // current row 0 is at 463 and the previous one at 479, exactly 16 below. Once Y reaches 1008
    // it would be at 480.
    if (prev_base != cur_base && s.Y < cur_base)
        draw_row(p, o, c, s.prev->rows[0], 464 + scene_mod(s.prev->scroll, 16) + (s.Y - s.prev->scroll));
}

void draw_particles(const painter& p, const objects& o, const scene_state& s)
{
    for (int i = 0; i < SNAPSHOT_PARTICLES; ++i) {
        const snapshot_particle& q = s.cur->particles[i];
        if (q.life == 0)
            continue;
        BITMAP* b = o.bitmap(OBJ_SPARK + std::clamp(q.frame, 0, 7));
        if (!b)
            continue;
        const snapshot_particle* pq = s.interp ? &s.prev->particles[i] : nullptr;
        // Slots are reused, so the same index may hold another particle. A life exactly one higher
        // in the previous snapshot is taken as the same one; otherwise blending would draw a
        // streak between two unrelated particles.
        const bool same = pq && int64_t{pq->life} == int64_t{q.life} + 1;
        const double x = scene_particle(q.x, pq ? pq->x : 0, same, s.interp, s.alpha);
        const double y = scene_particle(q.y, pq ? pq->y : 0, same, s.interp, s.alpha);
        p.bitmap(b, x, y);
    }
}

void draw_character(const painter& p, const scene_state& s)
{
    const game_snapshot& c = *s.cur;
    // Frame -1 means no picture, and the store nulls a frame whose bitmap the program has let go
    // of, so both must be ruled out before the size is read.
    if (c.frame < 0 || c.frame >= SNAPSHOT_FRAMES || !c.frames[c.frame])
        return;
    BITMAP* b = c.frames[c.frame];
    double x, y;
    scene_player(c.x, c.y, s.interp ? s.prev->x : c.x, s.interp ? s.prev->y : c.y, s.interp, s.alpha, &x, &y);
    // The picture offset is added after blending and is not blended itself, so a change of frame
    // takes effect at once.
    x += c.picture_dx;
    y += c.picture_dy;
    if (c.rotating) {
        // The angle stays in 16.16 through the blending and is divided by 65536 only for drawing:
        // 4194304 becomes 64 units, a quarter turn. The spinning picture ignores the mirrored
        // flag.
        const double angle =
            scene_spin(c.angle, s.interp ? s.prev->angle : c.angle, s.interp && s.prev->rotating, s.interp, s.alpha);
        p.rotated(b, x, y, b->w, b->h, angle / 65536.0, false);
        return;
    }
    p.bitmap(b, x, y, TEX_MASKED, c.mirrored != 0);
}

// Drawn after the floors, particles and character, so the walls cover whatever reaches into the
// tower's edges.
void draw_front_walls(const painter& p, const objects& o, const scene_state& s)
{
    BITMAP* w = o.bitmap(OBJ_WALL);
    if (!w)
        return;
    for (int r = -124; r <= 372; r += 124) {
        p.bitmap(w, 565, r + s.phase);
        p.bitmap(w, -57, r + s.phase, TEX_MASKED, true);
    }
}

// ---- heads-up display ---------------------------------------------------------

void draw_combo(const painter& p, const objects& o, const scene_state& s)
{
    const game_snapshot& c = *s.cur;
    if (c.combo_timer != 0) {
        double level = c.combo_timer;
        if (s.interp) {
            const int64_t d = int64_t{s.prev->combo_timer} - c.combo_timer;
            // A fall of 1 or 2 is the normal countdown and is blended. A refill or a larger change
            // jumps straight to the captured value.
            if (d == 1 || d == 2)
                level = scene_lerp(s.prev->combo_timer, c.combo_timer, s.alpha);
        }
        const int n = std::min(static_cast<int>(std::floor(level + 0.5)), 100);
        // The bar shrinks from the top while its bottom stays at 219. With n = 40, source rows 60
        // to 99 are drawn at 179 to 219.
        if (n >= 1)
            p.part(o.bitmap(OBJ_COMBO_BAR), SDL_FRect{0, float(100 - n), 16, float(n)}, 33, 219 - n, 16, n,
                   TEX_OPAQUE);
    }
    if (c.combo_shown < 0)
        return;
    p.bitmap(o.bitmap(OBJ_COMBO_BOX), -8, 210);
    if (const FONT* f = o.font(OBJ_FONT_COMBO)) {
        char n[16];
        std::snprintf(n, sizeof n, "%d", c.combo_shown);
        p.text(f, n, 42 - text_length(f, n) / 2, 210);
    }
}

void draw_clock(const painter& p, const objects& o, const scene_state& s)
{
    const game_snapshot& c = *s.cur;
    // The first two shake values move the face and the last two the hand, so the parts can shake
    // separately.
    p.bitmap(o.bitmap(OBJ_CLOCK_FACE), 6 + c.clock_shake[0], 10 + c.clock_shake[1]);
    BITMAP* hand = o.bitmap(OBJ_CLOCK_HAND);
    if (!hand)
        return;
    const double units = scene_clock(c.clock_angle, s.interp ? s.prev->clock_angle : c.clock_angle, s.interp, s.alpha);
    p.rotated(hand, 34 + c.clock_shake[2], 28 + c.clock_shake[3], hand->w, hand->h, units, true);
}

void draw_reward(const painter& p, const scene_state& s)
{
    const game_snapshot& c = *s.cur;
    BITMAP* b = c.reward_bitmap;
    if (c.reward_time == 0 || !b)
        return;
    double r = c.reward_scale / 65536.0;
    // The size is blended only while the same picture counts down by one tick; a new reward must
    // not start from the old one's scale.
    if (s.interp && int64_t{s.prev->reward_time} == int64_t{c.reward_time} + 1 && s.prev->reward_bitmap == b)
        r = scene_lerp(s.prev->reward_scale, c.reward_scale, s.alpha) / 65536.0;
    const double w = b->w, h = b->h;
    // Style 1 grows upward from a fixed bottom edge: a 200 x 100 picture at r = 0.5 covers 270 to
    // 370 across and 310 to 360 down. Style 0 turns as it grows, completing one turn at r = 1.
    // Other values draw nothing.
    if (c.eye_candy == 1)
        p.part(b, SDL_FRect{0, 0, float(w), float(h)}, 320 - r * w / 2, 360 - r * h, r * w, r * h, TEX_MASKED);
    else if (c.eye_candy == 0)
        p.rotated(b, 320 - r * w / 2, 360 - 120 * r + r * h / 2, r * w, r * h, 256 * r, true);
}

// The texts are aligned to the right, ending at 630, each over a black copy one unit right and
// down. The caller has already checked that the small font exists.
void draw_replay_texts(const painter& p, const objects& o, const game_snapshot& c)
{
    const FONT* f = o.font(OBJ_FONT_SMALL);
    if (scene_replay_blink(c.frame_count)) {
        const int w = text_length(f, "REPLAY");
        p.text(f, "REPLAY", 631 - w, 5, 0x000000);
        p.text(f, "REPLAY", 630 - w, 4, 0xFFFFFF);
    }
    if (!c.custom_game)
        return;
    const char* texts[3] = {c.floors_text, c.speed_text, c.gravity_text};
    for (int i = 0; i < 3; ++i) {
        const int y = 16 + 10 * i, w = text_length(f, texts[i]);
        p.text(f, texts[i], 631 - w, y, 0x000000);
        p.text(f, texts[i], 630 - w, y - 1, 0xFFFFFF);
    }
}

void draw_replay_panel(const painter& p, const objects& o, const game_snapshot& c)
{
    BITMAP* box = o.bitmap(OBJ_REPLAY_BOX);
    if (!box)
        return;
    const int w = box->w, h = box->h;
    // The box ends 5 units from the canvas's right and bottom edges. The lamps, text and progress
    // line are placed from its width and height, so they follow a box of another size.
    p.bitmap(box, 635 - w, 475 - h);
    if (c.replay_left)
        p.bitmap(o.bitmap(OBJ_LAMP_LEFT), 732 - w, 480 - h);
    if (c.replay_fire)
        p.bitmap(o.bitmap(OBJ_LAMP_JUMP), 742 - w, 480 - h);
    if (c.replay_right)
        p.bitmap(o.bitmap(OBJ_LAMP_RIGHT), 752 - w, 480 - h);

    const FONT* f = o.font(OBJ_FONT_SMALL);
    // The ticker's window runs from 10 units inside the box's left edge to 624. It is computed in
    // output pixels because the renderer's clip rectangle is.
    const int cl = dl_snap(float(645 - w), p.t.s, p.t.ox), cr = dl_snap(624, p.t.s, p.t.ox);
    SDL_Rect ticker;
    if (f && dl_intersect(SDL_Rect{cl, p.ctx->clip.y, cr - cl, p.ctx->clip.h}, p.ctx->clip, &ticker)) {
        char name[sizeof c.replay_name + 1], comment[sizeof c.replay_comment + 1];
        // The precision limits reading to the field's size, so a name or comment that fills its
        // field without a terminator is not read past its end.
        std::snprintf(name, sizeof name, "%.*s", int(sizeof c.replay_name), c.replay_name);
        std::snprintf(comment, sizeof comment, "%.*s", int(sizeof c.replay_comment), c.replay_comment);
        SDL_SetRenderClipRect(p.r, &ticker);
        const int x = 647 - w - c.scroll_count / 2, y = 489 - h;
        p.text(f, name, x, y, 0x9696A0);
        p.text(f, name, x + 1, y, 0xC8C8D2);
        if (comment[0]) {
            const int nw = text_length(f, name);
            p.text(f, " - ", 647 - w + nw - c.scroll_count / 2, y, 0xC8C8D2);
            p.text(f, comment, 665 - w + nw - c.scroll_count / 2, y, 0xC8C8D2);
        }
        // The clip must be lifted before the progress line, which is not bound to the ticker's
        // window.
        SDL_SetRenderClipRect(p.r, nullptr);
    }
    // One unit is added so the line shows from the start: position 50 of 200 gives 29 + 1 = 30,
    // and the end gives 117.
    const int len = scene_progress(c.replay_position, c.replay_length) + 1;
    p.fill(645 - w, 504 - h, len, 1, 0x32C832);
    p.fill(645 - w, 505 - h, len, 1, 0x32C832);
}

}  // namespace

// The context holds the resting place of the canvas, while t is the transform the tower is drawn
// with. The clip follows the former, so it stays put when t is shifted.
hud_layout modern_hud_layout(const dl_ctx* ctx, dl_transform t, const scene_settings& settings)
{
    hud_layout h{};
    const float cx = ctx->origin_x, cy = ctx->origin_y, s = ctx->scale;
    int x0, x1;
    if (settings.widescreen) {
        x0 = ctx->clip.x;
        x1 = ctx->clip.x + ctx->clip.w;
    } else {
        x0 = static_cast<int>(std::floor(cx + 0.5f));
        x1 = static_cast<int>(std::floor(CANVAS_W * s + cx + 0.5f));
    }
    const int y0 = static_cast<int>(std::floor(cy + 0.5f));
    const int y1 = static_cast<int>(std::floor(CANVAS_H * s + cy + 0.5f));
    h.scene_clip = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    // The clip's edges in canvas units; t.s must not be zero, which modern_draw_scene ensures. On
    // a 1920 x 1080 output at scale 2.25 with an offset of 240 they are about -106.7 and 746.7.
    h.left = (x0 - t.ox) / t.s;
    h.right = (x1 - t.ox) / t.s;
    h.hud_scale = settings.ui_scale > 0 ? s * settings.ui_scale : s;
    // A vertical shift of the tower moves the display with it, except where the safe area stops
    // it.
    const float shift = t.oy - cy;
    h.box_x0 = float(x0);
    h.box_x1 = float(x1);
    h.box_y0 = y0 + shift;
    h.box_y1 = y1 + shift;
    // Keep the display clear of notches and rounded corners.
    SDL_Rect safe;
    int ww = 0, wh = 0;
    if (settings.window && SDL_GetWindowSafeArea(settings.window, &safe) && SDL_GetWindowSize(settings.window, &ww, &wh) &&
        ww > 0 && wh > 0) {
        int ow = 0, oh = 0;
        if (SDL_GetCurrentRenderOutputSize(ctx->renderer, &ow, &oh) && ow > 0 && oh > 0) {
            // The safe area is in window units but the box is in output pixels, which differ on
            // dense displays: at twice the density an inset of 44 becomes 88. If a query fails,
            // the box stays as it is.
            const float kx = float(ow) / ww, ky = float(oh) / wh;
            h.box_x0 = std::max(h.box_x0, safe.x * kx);
            h.box_y0 = std::max(h.box_y0, safe.y * ky);
            h.box_x1 = std::min(h.box_x1, (safe.x + safe.w) * kx);
            h.box_y1 = std::min(h.box_y1, (safe.y + safe.h) * ky);
        }
    }
    return h;
}

// Places a scaled canvas so that its edges meet those of the box, which lets the display code keep
// its canvas coordinates at each corner. With the right edge at 1920 and scale 2.25, the origin is
// 1920 - 1440 = 480. An unlisted anchor gives the top left.
dl_transform modern_hud_anchor(const hud_layout& h, int anchor)
{
    const float hs = h.hud_scale;
    float ox = h.box_x0, oy = h.box_y0;
    if (anchor == ANCHOR_TR || anchor == ANCHOR_BR)
        ox = h.box_x1 - CANVAS_W * hs;
    else if (anchor == ANCHOR_TC)
        ox = (h.box_x0 + h.box_x1) * 0.5f - CANVAS_W / 2 * hs;
    if (anchor == ANCHOR_BL || anchor == ANCHOR_BR)
        oy = h.box_y1 - CANVAS_H * hs;
    return dl_transform{ox, oy, hs};
}

void modern_draw_scene(const dl_ctx* ctx, dl_transform t, const game_snapshot* cur, const game_snapshot* prev,
                       double alpha, bool interpolate, const scene_settings& settings)
{
    if (!ctx || !cur || t.s <= 0)
        return;
    const hud_layout hud = modern_hud_layout(ctx, t, settings);
    const objects o(cur->datafile);
    scene_state s{cur, interpolate ? prev : nullptr, alpha, interpolate && prev, 0, 0, 0};
    // This must come before any layer, as it can switch interpolation off for the whole frame. The
    // previous snapshot is then dropped too, so no layer blends across the jump.
    s.Y = scene_scroll(cur->scroll, s.prev ? s.prev->scroll : cur->scroll, alpha, &s.interp);
    if (!s.interp)
        s.prev = nullptr;
    s.f = s.Y - cur->scroll;
    // Since 84 * 1.476 is 123.98, the phase wraps almost exactly at the 124 between wall rows and
    // the seam does not show. Without interpolation it is cut to whole units: scroll 100 leaves
    // 16, giving 23.6 and then 23.
    s.phase = s.interp ? std::fmod(s.Y, 84.0) * 1.476 : std::trunc(scene_mod(cur->scroll, 84) * 1.476);

    SDL_Rect clip;
    if (dl_intersect(hud.scene_clip, ctx->clip, &clip)) {
        SDL_SetRenderClipRect(ctx->renderer, &clip);
        // The copy carries the narrower clip for the tower's layers, while the display keeps the
        // caller's context. The layers run from back to front, so their order decides what covers
        // what.
        dl_ctx scene_ctx = *ctx;
        scene_ctx.clip = clip;
        const painter p{ctx->renderer, t, &scene_ctx};
        if (settings.widescreen)
            draw_walls_side(p, o, s, hud.left, hud.right);
        draw_stripes(p, o, s);
        draw_hurry(p, o, s);
        draw_floors(p, o, s);
        draw_particles(p, o, s);
        draw_character(p, s);
        draw_front_walls(p, o, s);
    }
    // The display may lie outside the tower's clip, so the clip is removed first.
    SDL_SetRenderClipRect(ctx->renderer, nullptr);

    const painter tl{ctx->renderer, modern_hud_anchor(hud, ANCHOR_TL), ctx};
    const painter bl{ctx->renderer, modern_hud_anchor(hud, ANCHOR_BL), ctx};
    tl.bitmap(o.bitmap(OBJ_COMBO_FRAME), 22, 100);
    draw_combo(tl, o, s);
    draw_clock(tl, o, s);
    draw_reward(painter{ctx->renderer, modern_hud_anchor(hud, ANCHOR_TC), ctx}, s);
    if (const FONT* f = o.font(OBJ_FONT_SCORE)) {
        char score[32];
        std::snprintf(score, sizeof score, "score: %d", cur->score);
        bl.text(f, score, 8, 440);
    }
    if (cur->replay && o.font(OBJ_FONT_SMALL)) {
        draw_replay_texts(painter{ctx->renderer, modern_hud_anchor(hud, ANCHOR_TR), ctx}, o, *cur);
        draw_replay_panel(painter{ctx->renderer, modern_hud_anchor(hud, ANCHOR_BR), ctx}, o, *cur);
    }
}
