/*
 * Paints the tower's scenery pixel by pixel and returns each picture as a new bitmap. Most objects
 * follow one path: build a mask in a shape, shade it with a colour ramp, then touch up single
 * pixels. Painting order is layering, so backgrounds come first and glows, which blend with what
 * is already there, come at a chosen point. Textures are computed from pixel position and fixed
 * seeds, and the tiling pieces wrap their coordinates so that copies join without a visible seam.
 */
#include "tools/datagen/tower_art.h"

#include <algorithm>
#include <cmath>

#include "a4/a4_bitmap.h"
#include "a4/a4_draw.h"
#include "tools/datagen/color.h"
#include "tools/datagen/themes.h"

namespace {

// ---- inner wall bricks ---------------------------------------------------

constexpr int BRICK_W = 32, BRICK_H = 16;
const int brick_base = rgb(74, 70, 120);
const int mortar = rgb(40, 36, 70);

// Works out one pixel of the brick pattern from its position alone. Odd rows shift by half a
// brick: at x = 20, y = 18 the row is 1, the shift 16, so the pixel lies in column 1 at (4, 2)
// inside its brick, clear of mortar and bevel.
int brick_color(int x, int y, uint32_t seed)
{
    int row = y / BRICK_H;
    int shift = (row % 2) * (BRICK_W / 2);
    int col = (x + shift) / BRICK_W;
    int lx = (x + shift) % BRICK_W, ly = y % BRICK_H;
    if (ly == 0 || lx == 0) return mortar;
    // A stripe is exactly 8 brick rows high (128 / 16), so row % 8 gives stacked stripes the same
    // shades at the same height.
    float v = 0.88f + 0.22f * hash01(col, row % 8, seed);
    int c = scale(brick_base, v);
    // Another key and seed make the purple tint vary independently of the brightness.
    c = mix(c, rgb(96, 80, 140), 0.35f * hash01(col * 7, row % 8, seed + 1));
    // Light edge at the top and left, dark edge at the bottom and right, next to the mortar lines,
    // so each brick looks raised.
    if (ly == 1 || lx == 1) c = mix(c, 0xFFFFFF, 0.14f);
    if (ly == BRICK_H - 1 || lx == BRICK_W - 1) c = scale(c, 0.78f);
    float n = value_noise(static_cast<float>(x), static_cast<float>(y % STRIPE_H), 3.0f, seed + 7, 0, STRIPE_H / 3 * 0);
    if (n > 0.78f) c = scale(c, 0.9f);
    if (hash01(x, y % STRIPE_H, seed + 3) > 0.985f) c = scale(c, 1.15f);
    return c;
}

void bricks(BITMAP* b, uint32_t seed)
{
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) putpixel(b, x, y, brick_color(x, y, seed));
}

// Darkens or lightens the bricks around a point (torch glow, window light).
void glow(BITMAP* b, int cx, int cy, float radius, int tint, float strength)
{
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy)) / radius;
            if (d >= 1.0f) continue;
            // Squared falloff from the centre. The rounding below drops everything under 1/6, so
            // the visible light is smaller than the radius: strength 0.55 with radius 70 reaches
            // about 31 pixels.
            float t = (1.0f - d) * (1.0f - d) * strength;
            // Quantised so the glow falls off in visible pixel-art bands.
            t = std::floor(t * 6.0f) / 6.0f;
            // Blends with the existing pixel, so whatever should be lit must be painted before
            // this runs and whatever should keep its own colour after it.
            putpixel(b, x, y, mix(getpixel(b, x, y), tint, t));
        }
}

void cloud(shape& s, float x, float y, float size)
{
    shape_ellipse(s, x, y, size * 1.6f, size * 0.7f);
    shape_circle(s, x - size * 0.7f, y - size * 0.3f, size * 0.65f);
    shape_circle(s, x + size * 0.2f, y - size * 0.6f, size * 0.85f);
    shape_circle(s, x + size * 0.95f, y - size * 0.2f, size * 0.6f);
}

// Draws an arched window centred on cx, from back to front: frame, sky, clouds, bars, sill, light.
// The coordinates are fixed for a canvas of stripe height.
void window(BITMAP* b, int cx)
{
    const int top = 14, bottom = 110, half = 34;
    shape frame = shape_new(b->w, b->h), glass = shape_new(b->w, b->h);
    shape_round_rect(frame, cx - half - 6, top - 6, cx + half + 6, bottom + 4, half + 6);
    shape_round_rect(glass, cx - half, top, cx + half, bottom, half);
    // Painted whole; the sky then covers its middle and leaves a rim of 6 pixels at the sides and
    // 4 at the bottom.
    shape_paint(b, frame, ramp_of(rgb(150, 140, 170)), 0, 0, {1, 2, 1, false});
    for (int y = top; y < bottom; ++y)
        for (int x = cx - half; x < cx + half; ++x)
            if (shape_at(glass, x, y))
                putpixel(b, x, y, mix(rgb(90, 170, 255), rgb(190, 236, 255), static_cast<float>(y - top) / (bottom - top)));
    shape c = shape_new(b->w, b->h);
    cloud(c, static_cast<float>(cx - 10), 70, 11);
    cloud(c, static_cast<float>(cx + 22), 40, 7);
    // The glass mask clips the clouds to the pane. Testing two rows further down finds the lower
    // edge of a cloud, which gets the bluish shade instead of white.
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if (shape_at(c, x, y) && shape_at(glass, x, y))
                putpixel(b, x, y, shape_at(c, x, y + 2) ? rgb(255, 255, 255) : rgb(200, 220, 250));
    // Mullions and the sill.
    rectfill(b, cx - 1, top, cx + 1, bottom - 1, rgb(60, 50, 80));
    rectfill(b, cx - half, 62, cx + half - 1, 63, rgb(60, 50, 80));
    shape sill = shape_new(b->w, b->h);
    shape_rect(sill, cx - half - 10, bottom, cx + half + 10, bottom + 6);
    shape_paint(b, sill, ramp_of(rgb(170, 160, 190)));
    // Comes last so that it tints the sill and bricks as well. At strength 0.25 just one band
    // survives the rounding, 11 pixels around row 116, which ends at the stripe's last row, 127.
    glow(b, cx, bottom + 6, 60, rgb(150, 190, 255), 0.25f);
}

// Hangs a swallow-tailed cloth from a rod. The folds sit where (x - cx + 40) % 13 is 0, that is at
// offsets -14, -1 and 12 from the centre; adding 40 keeps the remainder's operand positive.
void banner(BITMAP* b, int cx, int color, uint32_t seed)
{
    shape rod = shape_new(b->w, b->h), cloth = shape_new(b->w, b->h), emblem = shape_new(b->w, b->h);
    shape_polygon(cloth, {float(cx - 20), 14, float(cx + 20), 14, float(cx + 20), 100, float(cx), 86,
                          float(cx - 20), 100});
    // The cloth has to be painted before the folds and the emblem, which overwrite parts of it.
    shape_paint(b, cloth, ramp_of(color), 0, 0, {1, 2, 2, false});
    // Folds: darker vertical bands.
    for (int y = 16; y < 100; ++y)
        for (int x = cx - 19; x < cx + 20; ++x)
            if (shape_at(cloth, x, y) && shape_at(cloth, x + 1, y + 1) && ((x - cx + 40) % 13 == 0))
                putpixel(b, x, y, scale(color, 0.8f));
    shape_star(emblem, static_cast<float>(cx), 50, 12, 5);
    shape_paint(b, emblem, ramp_of(rgb(255, 210, 60)));
    // The rod is painted last and covers the cloth's upper edge.
    shape_capsule(rod, float(cx - 26), 13, float(cx + 26), 13, 2.5f, 2.5f);
    shape_paint(b, rod, ramp_of(rgb(200, 160, 80)));
    (void)seed;
}

void torch(BITMAP* b, int cx)
{
    // Light goes onto the bare bricks first, so the holder and flame keep their own colours.
    glow(b, cx, 44, 70, rgb(255, 190, 90), 0.55f);
    shape holder = shape_new(b->w, b->h), flame = shape_new(b->w, b->h), core = shape_new(b->w, b->h);
    shape_polygon(holder, {float(cx - 9), 56, float(cx + 9), 56, float(cx + 4), 70, float(cx - 4), 70});
    shape_rect(holder, cx - 2, 70, cx + 2, 86);
    shape_rect(holder, cx - 7, 84, cx + 7, 88);
    shape_paint(b, holder, ramp_of(rgb(110, 100, 110)));
    shape_ellipse(flame, static_cast<float>(cx), 46, 7, 10);
    // The triangle pulls the ellipse up into a pointed tip at row 28; both share one mask and are
    // shaded as one flame.
    shape_polygon(flame, {float(cx - 6), 44, float(cx), 28, float(cx + 6), 44});
    shape_ellipse(core, static_cast<float>(cx), 49, 3.5f, 5.5f);
    shape_paint(b, flame, {rgb(150, 40, 20), rgb(240, 100, 20), rgb(255, 170, 40), rgb(255, 220, 110), 0});
    shape_fill(b, core, rgb(255, 250, 200));
}

void pipes(BITMAP* b, int cx)
{
    shape p = shape_new(b->w, b->h), joint = shape_new(b->w, b->h), wheel = shape_new(b->w, b->h);
    // Full height, so stacked stripes join up.
    shape_rect(p, cx - 6, -2, cx + 6, b->h + 2);
    shape_rect(p, cx + 26, -2, cx + 34, b->h + 2);
    // The cross pipe shares the mask of the two uprights, so all three are shaded as one piece.
    shape_rect(p, cx + 6, 74, cx + 26, 82);
    shape_paint(b, p, ramp_of(rgb(110, 170, 150)), 0, 0, {1, 2, 2, false});
    for (int y : {20, 96}) shape_rect(joint, cx - 8, y, cx + 8, y + 6);
    shape_rect(joint, cx + 24, 40, cx + 36, 46);
    shape_paint(b, joint, ramp_of(rgb(150, 200, 180)));
    shape_circle(wheel, static_cast<float>(cx + 16), 60, 9);
    shape_circle(wheel, static_cast<float>(cx + 16), 60, 6, false);
    // The spokes come after both circles so that they cross the middle of the wheel.
    shape_rect(wheel, cx + 15, 52, cx + 18, 69);
    shape_rect(wheel, cx + 8, 59, cx + 25, 62);
    shape_paint(b, wheel, ramp_of(rgb(220, 70, 60)));
}

}  // namespace

// Every stripe starts as a brick wall, with a seed of its own, and the kind decides what hangs on
// it. Kind 0, like any number outside 1 to 4, stays bare.
bitmap_ptr make_stripe(int kind)
{
    bitmap_ptr b = canvas(STRIPE_W, STRIPE_H, 0);
    bricks(b.get(), 11u + static_cast<uint32_t>(kind));
    switch (kind) {
    case 1:
        // 283 is the middle of the 566-pixel stripe; the banners sit 113 and the torches 133
        // pixels to either side of it.
        window(b.get(), 283);
        break;
    case 2:
        banner(b.get(), 170, rgb(210, 50, 60), 1);
        banner(b.get(), 396, rgb(50, 110, 220), 2);
        break;
    case 3:
        torch(b.get(), 150);
        torch(b.get(), 416);
        break;
    case 4:
        pipes(b.get(), 240);
        break;
    default:
        break;
    }
    return b;
}

bitmap_ptr make_wall()
{
    bitmap_ptr b = canvas(WALL_W, WALL_H, 0);
    // Big sandstone blocks, 66 x 31, so the pattern repeats every 132 x 124.
    const int bw = 66, bh = 31;
    const int stone = rgb(214, 172, 120), dark = rgb(70, 40, 30);
    for (int y = 0; y < WALL_H; ++y)
        for (int x = 0; x < WALL_W; ++x) {
            int row = y / bh;
            // Wrapping at the wall width joins the block cut by the right edge to its other half
            // on the left. In row 1, x = 120 gives sx = 21 and x = 0 gives 33, both in column 0
            // and so of one shade.
            int sx = (x + (row % 2) * (bw / 2)) % WALL_W;
            int col = sx / bw, lx = sx % bw, ly = y % bh;
            int c;
            // The joint is two pixels wide at the top and left of each block: a dark line, then a
            // lighter one.
            if (lx < 2 || ly < 2) {
                c = lx < 1 || ly < 1 ? dark : scale(dark, 1.6f);
            } else {
                float v = 0.9f + 0.16f * hash01(col, row, 77);
                c = scale(stone, v);
                // The last two arguments, 33 and 31, are the numbers of 4-pixel cells across and
                // down the tile. Changing the wall size or the cell size has to keep these
                // divisions exact.
                float n = value_noise(static_cast<float>(x), static_cast<float>(y), 4.0f, 91, WALL_W / 4, WALL_H / 4);
                if (n > 0.7f) c = scale(c, 0.92f);
                if (n < 0.22f) c = scale(c, 1.06f);
                // The bevel starts at 2 because the joint takes 0 and 1; it fades over two pixels
                // on the lit and the shaded sides alike.
                if (ly == 2 || lx == 2) c = mix(c, rgb(255, 240, 210), 0.45f);
                else if (ly == 3 || lx == 3) c = mix(c, rgb(255, 240, 210), 0.2f);
                if (ly == bh - 1 || lx == bw - 1) c = scale(c, 0.7f);
                else if (ly == bh - 2 || lx == bw - 2) c = scale(c, 0.85f);
                // A few pits and cracks.
                if (hash01(x, y, 5) > 0.992f) c = scale(c, 0.65f);
            }
            putpixel(b.get(), x, y, c);
        }
    return b;
}

namespace {

// Texture of a theme's slab at world column x (period 16) and row y.
int slab_texture(const theme& t, int x, int y, int base_col)
{
    // C++ remainders keep the sign, so 16 is added before the second one: x = -13 becomes 3. The
    // left end piece does start at negative columns.
    int px = ((x % 16) + 16) % 16;
    int c = base_col;
    switch (t.kind) {
    case material::stone:
        if (px == 0 || y == 10) c = scale(t.accent, 0.8f);
        else if (hash01(px, y, 3) > 0.85f) c = scale(c, 0.9f);
        break;
    case material::wood:
        if (y == 9) c = scale(t.accent, 0.9f);
        else if ((px * 3 + y * 7) % 11 == 0) c = mix(c, t.accent, 0.6f);
        // Tested after the grain so that the nail heads stay on top of it.
        if ((px == 3 || px == 12) && (y == 7 || y == 12)) c = rgb(230, 220, 200);
        break;
    case material::ice:
        if ((px + y) % 16 == 4 || (px + y) % 16 == 5) c = mix(c, 0xFFFFFF, 0.55f);
        break;
    case material::metal:
        // Diagonal warning stripes on the lower rows: at y = 11, px = 5 gives 16 / 4 = 4, even and
        // dark, while px = 1 gives 3 and the accent colour.
        if (y >= 11 && ((px + y) / 4) % 2 == 0) c = rgb(40, 40, 46);
        else if (y >= 11) c = t.accent;
        if ((px == 2 || px == 10) && y == 7) c = rgb(230, 240, 250);
        if ((px == 3 || px == 11) && y == 8) c = scale(t.base, 0.6f);
        break;
    case material::candy:
        // The stripes repeat every 8 pixels, which divides 16, so they run on across tile joints.
        if (((px + y) / 4) % 2 == 0) c = t.accent;
        break;
    case material::jungle:
        if (y <= 7) c = t.accent;
        else if (y == 8) c = scale(t.accent, 0.7f);
        else if (hash01(px, y, 9) > 0.8f) c = scale(c, 1.25f);
        break;
    case material::lava: {
        // Stepping px by 16 adds 80, a multiple of 16, so the cracks continue from tile to tile.
        // Value 1 puts a fainter glow beside each crack.
        int crack = (px * 5 + y * 3) % 16;
        if (crack == 0 || (y == 11 && px > 5 && px < 12)) c = t.accent;
        else if (crack == 1) c = mix(base_col, t.accent, 0.4f);
        break;
    }
    case material::crystal:
        // Adding 32 keeps the sum positive, as y stays below 16.
        if (((px - y + 32) % 8) < 4) c = mix(c, t.accent, 0.35f);
        if (px == 8 || (px + y) % 16 == 0) c = scale(c, 0.8f);
        break;
    case material::cloud:
        if (y > 10 && hash01(px, y, 4) > 0.5f) c = t.accent;
        break;
    case material::gold:
        if (px == 0) c = scale(t.base, 0.7f);
        else if ((px + y) % 9 == 0) c = t.accent;
        break;
    case material::rainbow: {
        static const int bands[6] = {rgb(255, 70, 80), rgb(255, 160, 40), rgb(255, 230, 60), rgb(80, 220, 90),
                                     rgb(70, 150, 255), rgb(170, 90, 240)};
        // Spreads six bands over the slab's height: y = 9 gives 24 / 10 = 2, the yellow one. The
        // clamp holds row 15, which would give 6, inside the table.
        int band = std::clamp((y - 5) * 6 / 10, 0, 5);
        c = bands[band];
        break;
    }
    }
    return c;
}

// Things that stick up above the walking surface: grass, snow, cloud puffs.
void surface_bits(const theme& t, shape& s, int world_x0, int w)
{
    // Starts before the canvas and ends past it, so that bits rooted just outside still show the
    // part that reaches in.
    for (int x = -2; x < w + 2; ++x) {
        int px = (((world_x0 + x) % 16) + 16) % 16;
        switch (t.kind) {
        case material::jungle:
            if (px == 2 || px == 9 || px == 13) shape_rect(s, x + 2.0f, 2, x + 3.0f, 6);
            if (px == 5 || px == 14) shape_rect(s, x + 2.0f, 3, x + 3.0f, 6);
            break;
        case material::ice:
        case material::cloud:
            // The centre lies just below the slab's top at row 5, so only the upper part of the
            // circle sticks out as a bump.
            if (px == 4 || px == 12) shape_circle(s, x + 2.5f, 5.5f, 3.2f);
            break;
        case material::crystal:
            if (px == 7) shape_polygon(s, {x + 0.0f, 6, x + 2.5f, 1, x + 5.0f, 6});
            break;
        default:
            break;
        }
    }
}

}  // namespace

// Draws a floor tile in three stages: the slab and its surface bits as one mask, the material over
// the shaded interior, then a crop to the real width. Because the texture follows world columns,
// the left end covers -5 to 15 and meets a middle tile starting at 0, the same phase as 16.
bitmap_ptr make_floor_piece(int ti, int piece)
{
    const theme& t = theme_at(ti);
    const int w = piece == 1 ? TILE_MID_W : TILE_END_W;
    // World phase of the piece's first column, so pieces join seamlessly:
    // the left end starts 5 pixels before a middle tile, the right end at one.
    const int world0 = piece == 0 ? -5 : 0;
    // Draw on a wider canvas so the slab runs on past the cut edges and
    // gets no outline there.
    const int margin = 8;
    bitmap_ptr wide = canvas(w + 2 * margin, TILE_H);
    shape slab = shape_new(w + 2 * margin, TILE_H);
    // Only a free end stops inside the canvas: the left piece starts at 9, the right one stops at
    // 28. The cut sides run to the canvas edge.
    float x0 = piece == 0 ? margin + 1.0f : 0.0f;
    float x1 = piece == 2 ? margin + w - 1.0f : static_cast<float>(w + 2 * margin);
    shape_round_rect(slab, x0, 5, x1, TILE_H - 1, piece == 1 ? 0.0f : 3.5f);
    // Rounding affects all four corners, so this rectangle squares off the two on the cut side,
    // leaving 4 pixels at the free end for the curve.
    if (piece != 1) shape_rect(slab, piece == 0 ? x0 + 4 : 0.0f, 5, piece == 0 ? static_cast<float>(w + 2 * margin) : x1 - 4, TILE_H - 1);
    shape bits = shape_new(w + 2 * margin, TILE_H);
    surface_bits(t, bits, world0 - margin, w + 2 * margin);
    // Removes bits that overhang a free end; those above the slab between x0 and x1 stay.
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < w + 2 * margin; ++x)
            if (!shape_at(slab, x, y) || x < x0 || x >= x1) shape_set(bits, x, y, shape_at(bits, x, y) && x >= x0 && x < x1);
    // Merged before shading, so that slab and bits are shaded as one outline without a line
    // between them.
    shape_merge(slab, bits, 0, 0);
    ramp r = ramp_of(t.base);
    if (t.kind == material::jungle) r = ramp_of(t.accent);
    shape_paint(wide.get(), slab, r, 0, 0, {1, 2, 1, false});
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < w + 2 * margin; ++x) {
            if (!shape_at(slab, x, y)) continue;
            int c = getpixel(wide.get(), x, y);
            bool top_row = !shape_at(slab, x, y - 1);
            // Texture goes only where the mask continues two pixels up and one pixel down, left
            // and right. This keeps the shaded rim intact.
            bool deep = shape_at(slab, x, y - 2) && shape_at(slab, x, y + 1) && shape_at(slab, x - 1, y) &&
                        shape_at(slab, x + 1, y);
            if (deep && y >= 6) c = slab_texture(t, world0 - margin + x, y, c);
            // Lightens the uppermost pixels after texturing, so the walking edge reads clearly on
            // every material.
            if (top_row) c = mix(c, 0xFFFFFF, 0.45f);
            putpixel(wide.get(), x, y, c);
        }
    bitmap_ptr out = canvas(w, TILE_H);
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < w; ++x) putpixel(out.get(), x, y, getpixel(wide.get(), x + margin, y));
    return out;
}

// Builds the number sign of a theme; theme_at clamps the index, so any number gives a sign.
bitmap_ptr make_sign(int ti)
{
    const theme& t = theme_at(ti);
    const int w = 46, h = 24;
    bitmap_ptr b = canvas(w, h);
    // Two short posts hold the plaque under the floor.
    shape posts = shape_new(w, h), plaque = shape_new(w, h);
    // The posts reach down to row 6 and the plaque, painted later, begins at row 4, so it hides
    // their lower ends.
    shape_rect(posts, 9, 0, 12, 6);
    shape_rect(posts, 34, 0, 37, 6);
    shape_paint(b.get(), posts, ramp_of(scale(t.sign, 0.8f)), 0, 0, {1, 0, 0, false});
    shape_round_rect(plaque, 2, 4, w - 2, h - 1, 4);
    shape_paint(b.get(), plaque, ramp_of(t.base), 0, 0, {1, 1, 1, false});
    // The dark inset where the game writes the floor number in white.
    shape inset = shape_new(w, h);
    shape_round_rect(inset, 5, 7, w - 5, h - 3, 2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shape_at(inset, x, y)) {
                // Darkens downwards from the full sign colour at row 7 to a mix halfway towards 70
                // % at row 14. The first row of the inset is darker still, like a shadow under the
                // frame.
                int c = mix(t.sign, scale(t.sign, 0.7f), static_cast<float>(y - 7) / 14.0f);
                if (!shape_at(inset, x, y - 1)) c = scale(t.sign, 0.55f);
                putpixel(b.get(), x, y, c);
            }
    // Bolts in the corners of the frame.
    for (int bx : {3, w - 4}) putpixel(b.get(), bx, 12, mix(t.base, 0xFFFFFF, 0.7f));
    return b;
}

// Paints the menu backdrop from far to near: sky, sun, hills, tower, clouds, grass. Each layer
// covers the ones before it, so moving a block changes what stands in front.
bitmap_ptr make_sky_background()
{
    bitmap_ptr b = canvas(640, 480, 0);
    BITMAP* s = b.get();
    // Sky: deep blue at the top into warm light at the horizon, in bands.
    for (int y = 0; y < 480; ++y) {
        float t = y / 479.0f;
        int c = t < 0.6f ? mix(rgb(40, 110, 220), rgb(110, 190, 250), t / 0.6f)
                         : mix(rgb(110, 190, 250), rgb(255, 226, 170), (t - 0.6f) / 0.4f);
        for (int x = 0; x < 640; ++x) {
            // Ordered dither between neighbouring bands keeps the gradient smooth in few colours.
            float d = ((x % 4) * 4 + (y % 4)) / 16.0f - 0.5f;
            // The offset d pushes pixels near a band border to either side. On row 242, t * 24 is
            // 12.13: x = 3 adds 0.225 and lands in band 12, x = 0 subtracts as much and lands in
            // 11.
            float tq = std::floor(t * 24 + d * 0.6f) / 24.0f;
            int cq = tq < 0.6f ? mix(rgb(40, 110, 220), rgb(110, 190, 250), tq / 0.6f)
                               : mix(rgb(110, 190, 250), rgb(255, 226, 170), (tq - 0.6f) / 0.4f);
            (void)c;
            putpixel(s, x, y, cq);
        }
    }
    // Sun with soft rings.
    for (int ring = 4; ring >= 0; --ring) {
        shape sun = shape_new(640, 480);
        // Radii run from 82 down to 26. Each outer ring blends in 25 %, so next to the solid disc
        // four layers have added up and the sky keeps about 32 %.
        shape_circle(sun, 560, 330, 26.0f + ring * 14.0f);
        int col = ring == 0 ? rgb(255, 250, 220) : mix(rgb(255, 240, 190), rgb(255, 226, 170), ring / 5.0f);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (shape_at(sun, x, y) && ring > 0) putpixel(s, x, y, mix(getpixel(s, x, y), col, 0.25f));
                else if (shape_at(sun, x, y)) putpixel(s, x, y, col);
    }
    // Far hills and near hills.
    for (int layer = 0; layer < 2; ++layer) {
        shape hills = shape_new(640, 480);
        std::vector<float> xy;
        for (int x = 0; x <= 640; x += 8) {
            // Two sine waves shape the ridge. The far one stays between rows 349 and 421, the near
            // one between 390 and 450, so neither falls below the screen.
            float y = (layer == 0 ? 385.0f : 420.0f) -
                      (layer == 0 ? 26.0f : 20.0f) * std::sin(x * (layer == 0 ? 0.011f : 0.017f) + layer * 2.0f) -
                      10.0f * std::sin(x * 0.041f + layer);
            xy.push_back(static_cast<float>(x));
            xy.push_back(y);
        }
        // The two bottom corners close the ridge line into an area that can be filled.
        xy.insert(xy.end(), {640, 480, 0, 480});
        shape_polygon(hills, xy);
        int col = layer == 0 ? rgb(120, 170, 200) : rgb(80, 170, 90);
        shape_paint(s, hills, ramp_of(col), 0, 0, {layer, 2, 2, false});
    }
    // The tower itself, far away in the middle: the game's namesake.
    {
        shape tower = shape_new(640, 480), windows = shape_new(640, 480), roof = shape_new(640, 480);
        shape_rect(tower, 268, 40, 372, 430);
        // The tip lies above the screen, so the roof appears cut off by the upper edge.
        shape_polygon(roof, {258, 44, 320, -20, 382, 44});
        for (int y = 70; y < 410; y += 38)
            for (int x : {290, 318, 346}) shape_round_rect(windows, x - 5, y, x + 5, y + 16, 4);
        shape_paint(s, tower, ramp_of(rgb(170, 150, 200)), 0, 0, {1, 3, 3, false});
        // The stone courses come before the windows, so no line crosses a pane.
        for (int y = 44; y < 430; y += 19) hline(s, 270, y, 370, rgb(140, 120, 175));
        shape_paint(s, roof, ramp_of(rgb(220, 90, 110)), 0, 0, {1, 3, 2, false});
        // A window pixel without mask above it is the top edge and turns dark; the rest glows
        // warm.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (shape_at(windows, x, y))
                    putpixel(s, x, y, shape_at(windows, x, y - 1) ? rgb(255, 226, 120) : rgb(80, 60, 90));
    }
    // Clouds drift in front of the tower; the layout reads well mirrored too.
    struct puff { float x, y, size; };
    for (puff p : {puff{90, 90, 26}, puff{520, 150, 22}, puff{200, 260, 18}, puff{460, 40, 14},
                   puff{610, 300, 16}, puff{40, 330, 20}}) {
        // A fresh mask per cloud keeps overlapping clouds separately shaded.
        shape c = shape_new(640, 480);
        cloud(c, p.x, p.y, p.size);
        shape_paint(s, c, {rgb(150, 170, 220), rgb(210, 226, 250), rgb(255, 255, 255), rgb(255, 255, 255), 0},
                    0, 0, {0, 3, 0, false});
    }
    // Grass tufts along the bottom.
    for (int x = 2; x < 640; x += 7) {
        // Blade heights start at 4: a hash of 0.5 gives 7, so the blade covers rows 472 to 479.
        // Its top pixel is then repainted lighter.
        int h = 4 + static_cast<int>(hash01(x, 1, 3) * 6);
        vline(s, x, 479 - h, 479, rgb(50, 140, 60));
        putpixel(s, x, 479 - h, rgb(140, 220, 110));
    }
    return b;
}
