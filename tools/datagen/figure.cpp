/*
 * Draws a cartoon figure into a bitmap from joint angles and a table of colours and sizes. The
 * angles are first solved into joint positions in figure units around the hip; the painter then
 * converts these to pixels, builds body parts as masks the size of the bitmap, and shades or fills
 * them in. Nothing tests depth, so the order of calls in draw_figure decides what covers what.
 * Detail follows the scale: below 2 pixels per unit the face shrinks to a few dots, and from 2.5
 * the blush and the chest star appear.
 */
#include "tools/datagen/figure.h"

#include <algorithm>
#include <cmath>

#include "a4/a4_bitmap.h"
#include "tools/datagen/color.h"
#include "tools/datagen/shape.h"

namespace {

constexpr float deg = 3.14159265f / 180.0f;

struct pt {
    float x, y;
};

// Sine drives x and cosine drives y because 0 degrees points down and y grows downwards. With
// length 10, angle 90 gives (+10, 0) and angle 180 gives (0, -10), so upward parts are written as
// 180 minus their lean.
pt along(pt from, float angle, float len)
{
    return {from.x + std::sin(angle * deg) * len, from.y + std::cos(angle * deg) * len};
}

struct joints {
    pt hip, neck, head;
    pt knee[2], foot[2], shoulder, elbow[2], hand[2];
};

// Works outwards from the hip at (0, 0), each joint needing its parent first. Limb angles are
// absolute, not relative to the parent: a thigh of 30 with a shin of 0 still leaves the shin
// hanging straight down.
joints solve(const pose& p, const look& l)
{
    joints j;
    j.hip = {0, 0};
    j.neck = along(j.hip, 180 - p.torso, l.body_len);
    j.head = along(j.neck, 180 - p.torso - p.head, l.head_r * 0.95f);
    j.shoulder = along(j.hip, 180 - p.torso, l.body_len * 0.85f);
    for (int i = 0; i < 2; ++i) {
        // The legs start 0.8 units either side of the hip. draw_leg repeats this offset, so change
        // both together or the thigh will miss its knee line.
        pt h = {j.hip.x + (i == 0 ? -1.0f : 1.0f) * 0.8f, j.hip.y};
        j.knee[i] = along(h, p.thigh[i], l.leg_len);
        j.foot[i] = along(j.knee[i], p.shin[i], l.leg_len);
        j.elbow[i] = along(j.shoulder, p.upper_arm[i], l.arm_len);
        j.hand[i] = along(j.elbow[i], p.forearm[i], l.arm_len * 0.9f);
    }
    return j;
}

// Masks share the bitmap's size and coordinates, which is why paint can place them at offset 0, 0.
// Positions and radii passed to limb and dot are in figure units and get scaled here.
struct painter {
    BITMAP* b;
    float s, hx, hy;
    int w, h;
    pt px(pt q) const { return {hx + q.x * s, hy + q.y * s}; }
    shape blank() const { return shape_new(w, h); }
    paint_opts opts() const
    {
        // The lower limits keep every width at 1 or more when the figure is tiny. Scale 1 gives 1,
        // 1, 1 and false; scale 4 gives 2, 4, 2 and true.
        int band = std::max(1, static_cast<int>(std::lround(s * 0.9f)));
        return {std::max(1, static_cast<int>(std::lround(s * 0.55f))), band, std::max(1, band / 2), s > 2.5f};
    }
    void paint(const shape& sh, int color, float dim = 1.0f) const
    {
        ramp r = ramp_of(dim == 1.0f ? color : scale(color, dim));
        r.glint = 0;
        shape_paint(b, sh, r, 0, 0, opts());
    }
    void limb(shape& sh, pt a, pt c, float r0, float r1) const
    {
        pt pa = px(a), pc = px(c);
        shape_capsule(sh, pa.x, pa.y, pc.x, pc.y, r0 * s, r1 * s);
    }
    void dot(shape& sh, pt c, float r) const
    {
        pt q = px(c);
        shape_circle(sh, q.x, q.y, r * s);
    }
};

void draw_leg(const painter& pn, const joints& j, const look& l, int i, const pose& p)
{
    // The far leg is darkened to 82% so that it separates from the near one.
    float dim = i == 0 ? 0.82f : 1.0f;
    shape leg = pn.blank();
    pn.limb(leg, {j.hip.x + (i == 0 ? -1.0f : 1.0f) * 0.8f, j.hip.y}, j.knee[i], 2.6f, 2.4f);
    pn.limb(leg, j.knee[i], j.foot[i], 2.4f, 2.1f);
    pn.paint(leg, l.pants, dim);
    // The shoe points along the sole: forwards, tipped with the shin.
    float a = p.shin[i] - 90.0f;
    pt toe = along(j.foot[i], 180 - (a + 180), 3.6f);
    // The toe lies 3.8 units from the foot at a right angle to the shin. A shin of 0 puts it
    // straight ahead at (+3.8, 0); a shin of 90 puts it straight up at (0, -3.8). figure_extent
    // uses the same formula.
    toe = {j.foot[i].x + std::cos((p.shin[i]) * deg) * 3.8f, j.foot[i].y - std::sin(p.shin[i] * deg) * 3.8f};
    shape shoe = pn.blank();
    pn.limb(shoe, {j.foot[i].x - 0.8f, j.foot[i].y + 0.4f}, toe, 2.3f, 2.0f);
    pn.paint(shoe, l.shoe, dim);
    shape trim = pn.blank();
    pt a0 = pn.px({j.foot[i].x - 1.6f, j.foot[i].y + 1.9f}), a1 = pn.px({toe.x + 1.2f, toe.y + 1.6f});
    // The sole line never gets thinner than a 0.6 pixel radius, so it survives at frame size; the
    // scaled width takes over above a scale of about 1.33.
    shape_capsule(trim, a0.x, a0.y, a1.x, a1.y, std::max(0.6f, 0.45f * pn.s), std::max(0.6f, 0.45f * pn.s));
    shape_fill(pn.b, trim, dim == 1.0f ? l.shoe_trim : scale(l.shoe_trim, dim));
}

void draw_arm(const painter& pn, const joints& j, const look& l, int i)
{
    float dim = i == 0 ? 0.82f : 1.0f;
    shape sleeve = pn.blank(), fore = pn.blank();
    pn.limb(sleeve, j.shoulder, j.elbow[i], 2.3f, 2.0f);
    pn.limb(fore, j.elbow[i], j.hand[i], 1.6f, 1.5f);
    // The forearm goes down before the sleeve so that the sleeve's end covers the elbow joint; the
    // hand then covers the wrist.
    pn.paint(fore, l.skin, dim);
    pn.paint(sleeve, l.shirt, dim);
    shape hand = pn.blank();
    pn.dot(hand, j.hand[i], 2.1f);
    pn.paint(hand, l.skin, dim);
}

void draw_face(const painter& pn, const joints& j, const look& l, const pose& p)
{
    BITMAP* b = pn.b;
    const float s = pn.s;
    const int ink = rgb(30, 20, 40);
    float tilt = -(p.torso + p.head) * deg;
    // Returns pixels, unlike the lambda of the same name in draw_head, which returns figure units.
    // Only the centres of the features turn with the head; their ellipses stay upright.
    auto rot = [&](float x, float y) {
        return pn.px({j.head.x + x * std::cos(tilt) - y * std::sin(tilt), j.head.y + x * std::sin(tilt) + y * std::cos(tilt)});
    };
    const float r = l.head_r;
    pt eye = rot(r * 0.45f, r * 0.08f);
    pt eye2 = rot(r * 0.86f, r * 0.06f);
    pt mouth = rot(r * 0.6f, r * 0.56f);
    // Floor matters for points just off the bitmap: a plain cast would turn -0.4 into 0 and mark
    // the first column.
    auto px = [&](pt q, int c) { putpixel(b, static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.y)), c); };
    auto eye_shape = [&](pt c, bool wink_shut) {
        shape e = pn.blank();
        if (p.face == face_kind::blink || wink_shut) {
            shape_capsule(e, c.x - 0.9f * s, c.y + 0.4f * s, c.x + 0.9f * s, c.y + 0.4f * s, std::max(0.55f, 0.35f * s),
                          std::max(0.55f, 0.35f * s));
            shape_fill(b, e, ink);
            return;
        }
        float er = p.face == face_kind::scared ? 1.5f : 1.05f;
        if (s < 2.0f) {
            // At frame size an eye is a two-pixel dash; scared eyes get a white rim.
            if (p.face == face_kind::scared) {
                shape_ellipse(e, c.x, c.y, 1.6f * s, 1.9f * s);
                shape_fill(b, e, 0xFFFFFF);
            }
            px(c, ink);
            px({c.x, c.y - 1}, ink);
            return;
        }
        shape_ellipse(e, c.x, c.y, er * 0.9f * s, er * 1.25f * s);
        shape_fill(b, e, 0xFFFFFF);
        shape pupil = pn.blank();
        shape_ellipse(pupil, c.x + 0.3f * s, c.y + 0.1f * s, er * 0.55f * s, er * 0.85f * s);
        shape_fill(b, pupil, ink);
        shape glint = pn.blank();
        shape_circle(glint, c.x + 0.55f * s, c.y - 0.45f * s, 0.28f * s);
        shape_fill(b, glint, 0xFFFFFF);
    };
    eye_shape(eye, false);
    // The second eye is the one that winks, and it is left out below scale 2, so there a wink
    // shows only as the grin's mouth.
    if (s >= 2.0f) eye_shape(eye2, p.face == face_kind::wink);
    shape m = pn.blank();
    switch (p.face) {
    case face_kind::scared:
    case face_kind::shout:
        shape_ellipse(m, mouth.x, mouth.y, (p.face == face_kind::shout ? 1.5f : 1.0f) * s, 1.3f * s);
        shape_fill(b, m, rgb(120, 20, 40));
        if (s >= 2.0f) {
            shape tongue = pn.blank();
            shape_ellipse(tongue, mouth.x, mouth.y + 0.6f * s, 0.9f * s, 0.5f * s);
            shape_fill(b, tongue, rgb(240, 100, 110));
        }
        break;
    case face_kind::grin:
    case face_kind::wink:
        shape_ellipse(m, mouth.x, mouth.y - 0.2f * s, 1.9f * s, 1.1f * s);
        // Passing false erases from the mask. The ellipse spans -1.3 to 0.9 units around the
        // mouth, and this cuts away everything above -0.3, leaving a flat-topped grin whose upper
        // edge the teeth then fill.
        shape_rect(m, mouth.x - 2 * s, mouth.y - 2 * s, mouth.x + 2 * s, mouth.y - 0.3f * s, false);
        shape_fill(b, m, rgb(120, 20, 40));
        if (s >= 2.0f) {
            shape teeth = pn.blank();
            shape_rect(teeth, mouth.x - 1.6f * s, mouth.y - 0.3f * s, mouth.x + 1.6f * s, mouth.y + 0.15f * s);
            shape_fill(b, teeth, 0xFFFFFF);
        }
        break;
    case face_kind::effort:
        shape_capsule(m, mouth.x - 1.2f * s, mouth.y, mouth.x + 1.0f * s, mouth.y, std::max(0.5f, 0.4f * s),
                      std::max(0.5f, 0.4f * s));
        shape_fill(b, m, ink);
        break;
    // Smile and blink both end up here.
    default:
        // A smile: the lower part of a small ring.
        if (s < 2.0f) {
            px({mouth.x - 1, mouth.y - 1}, ink);
            px({mouth.x, mouth.y}, ink);
            px({mouth.x + 1, mouth.y}, ink);
        } else {
            shape_ellipse(m, mouth.x, mouth.y - 0.5f * s, 1.5f * s, 1.1f * s);
            // Erasing a second, higher ellipse leaves a crescent, 0.6 units thick in the middle
            // and thinning to the corners.
            shape_ellipse(m, mouth.x, mouth.y - 1.0f * s, 1.5f * s, 1.0f * s, false);
            shape_fill(b, m, ink);
        }
        break;
    }
    // Cheek blush for the big drawings.
    if (s >= 2.5f) {
        pt ch = rot(r * 0.1f, r * 0.35f);
        shape c = pn.blank();
        shape_ellipse(c, ch.x, ch.y, 1.3f * s, 0.7f * s);
        // The blush is blended into the pixels already there, so the skin must be painted before
        // this runs.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (shape_at(c, x, y)) putpixel(b, x, y, mix(getpixel(b, x, y), rgb(255, 120, 120), 0.45f));
    }
}

void draw_head(const painter& pn, const joints& j, const look& l, const pose& p)
{
    const float r = l.head_r;
    float tilt = -(p.torso + p.head) * deg;
    auto rot = [&](float x, float y) {
        return pt{j.head.x + x * std::cos(tilt) - y * std::sin(tilt), j.head.y + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    // Painted first so that the head covers the root of the ponytail.
    if (l.ponytail) {
        shape tail = pn.blank();
        pn.limb(tail, rot(-r * 0.7f, -r * 0.5f), rot(-r * 1.45f, r * 0.3f), 2.4f, 1.6f);
        pn.paint(tail, l.hair);
    }
    shape head = pn.blank();
    pn.dot(head, j.head, r);
    // Nose and ear.
    pn.dot(head, rot(r * 0.98f, r * 0.12f), r * 0.2f);
    pn.paint(head, l.skin);
    shape ear = pn.blank();
    pn.dot(ear, rot(-r * 0.12f, r * 0.12f), r * 0.2f);
    pn.paint(ear, l.skin, 0.9f);
    // Hair below the cap at the back.
    shape hair = pn.blank();
    pt hc = pn.px(rot(-r * 0.45f, -r * 0.05f));
    shape_ellipse(hair, hc.x, hc.y, r * 0.5f * pn.s, r * 0.35f * pn.s);
    shape_fill(pn.b, hair, l.hair);
    // The cap: a dome over the top of the head and a brim.
    shape cap = pn.blank();
    std::vector<float> dome;
    // Thirteen points from 180 to 360 degrees trace the upper half circle, as negative sine is up.
    // Point 6, at 270 degrees, is the crown; the first and last points form the flat lower edge,
    // 0.18 of the radius above the head's centre.
    for (int i = 0; i <= 12; ++i) {
        float a = (180.0f + i * 15.0f) * deg;
        pt q = pn.px(rot(std::cos(a) * (r + 0.6f), std::sin(a) * (r + 0.6f) - r * 0.18f));
        dome.push_back(q.x);
        dome.push_back(q.y);
    }
    shape_polygon(cap, dome);
    pn.paint(cap, l.cap);
    shape brim = pn.blank();
    float dir = l.backwards_cap ? -1.0f : 1.0f;
    pn.limb(brim, rot(dir * r * 0.5f, -r * 0.22f), rot(dir * r * 1.32f, -r * 0.05f), 1.2f, 1.0f);
    pn.paint(brim, l.backwards_cap ? scale(l.cap, 0.8f) : l.cap_brim);
    // A button on top.
    shape knob = pn.blank();
    pn.dot(knob, rot(0, -r - 0.5f), 0.9f);
    pn.paint(knob, l.cap_brim);
    draw_face(pn, j, l, p);
}

}  // namespace

look rodney_look()
{
    // Values go by position in the field order of look: nine colours, two flags, four lengths. The
    // colours are all plain ints, so swapping two of them still compiles.
    return {rgb(250, 196, 150), rgb(90, 50, 30),   rgb(230, 50, 60),  rgb(250, 250, 250), rgb(40, 150, 250),
            rgb(255, 220, 60),  rgb(50, 60, 140),  rgb(250, 250, 250), rgb(230, 50, 60), true, false,
            8.6f, 11.0f, 6.6f, 5.6f};
}

look mia_look()
{
    // Shorter limbs make a smaller figure at the same scale: with straight legs the feet are 10.8
    // units below the hip, against 13.2 for the other look.
    return {rgb(200, 140, 100), rgb(60, 30, 20),  rgb(120, 200, 80), rgb(80, 150, 50), rgb(255, 140, 40),
            rgb(255, 240, 200), rgb(90, 60, 130), rgb(255, 230, 80), rgb(120, 60, 160), false, true,
            7.8f, 9.0f, 5.4f, 4.8f};
}

figure_box figure_extent(const pose& p, const look& l)
{
    joints j = solve(p, l);
    // Starting from zeros keeps the hip itself inside the box, so left and top are never positive,
    // and right and bottom never negative.
    figure_box b{0, 0, 0, 0};
    auto add = [&](pt q, float r) {
        b.left = std::min(b.left, q.x - r);
        b.right = std::max(b.right, q.x + r);
        b.top = std::min(b.top, q.y - r);
        b.bottom = std::max(b.bottom, q.y + r);
    };
    // The radii added here mirror those used in drawing and must follow them. For the first look
    // in the default pose, top is -11 - 8.17 - 9.6 = -28.77 and bottom is 13.2 + 2.4 = 15.6.
    add(j.head, l.head_r + 1.0f);
    for (int i = 0; i < 2; ++i) {
        add(j.foot[i], 2.4f);
        add({j.foot[i].x + std::cos(p.shin[i] * deg) * 3.8f, j.foot[i].y - std::sin(p.shin[i] * deg) * 3.8f}, 2.3f);
        add(j.hand[i], 2.1f);
        add(j.knee[i], 2.6f);
        add(j.elbow[i], 2.3f);
    }
    return b;
}

void draw_figure(BITMAP* b, const pose& p, const look& l, float hx, float hy, float scale)
{
    // Inside this function the parameter hides the colour function scale(), so dimming has to
    // happen in the helpers.
    painter pn{b, scale, hx, hy, b->w, b->h};
    joints j = solve(p, l);
    draw_arm(pn, j, l, 0);
    draw_leg(pn, j, l, 0, p);
    // Body: a rounded shirt with a trim line at the hem.
    shape body = pn.blank();
    pn.limb(body, {0, -1.5f}, along(j.hip, 180 - p.torso, l.body_len * 0.78f), 4.3f, 4.6f);
    pn.paint(body, l.shirt);
    shape trim = pn.blank();
    // With a length of 0 the points stay where they are, so the hem runs level whatever the
    // torso's lean.
    pt h0 = pn.px(along({-3.6f, -0.6f}, 180 - p.torso, 0)), h1 = pn.px(along({3.6f, -0.6f}, 180 - p.torso, 0));
    shape_capsule(trim, h0.x, h0.y, h1.x, h1.y, std::max(0.6f, 0.5f * scale), std::max(0.6f, 0.5f * scale));
    // Pixels are set only where the shirt's mask is set too, which stops the line at the shirt's
    // edge.
    for (int y = 0; y < trim.h; ++y)
        for (int x = 0; x < trim.w; ++x)
            if (shape_at(trim, x, y) && shape_at(body, x, y)) putpixel(b, x, y, l.shirt_trim);
    // A star on the chest, for the big drawings.
    if (scale >= 2.5f) {
        pt c = pn.px(along({0.8f, 0}, 180 - p.torso, l.body_len * 0.5f));
        shape star = pn.blank();
        std::vector<float> xy;
        // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart,
        // starting straight up. At scale 4 the radii are 8.4 and 3.6 pixels.
        for (int i = 0; i < 10; ++i) {
            float a = i * 36.0f * deg - 90.0f * deg;
            float rr = (i % 2 ? 0.9f : 2.1f) * scale;
            xy.push_back(c.x + rr * std::cos(a));
            xy.push_back(c.y + rr * std::sin(a));
        }
        shape_polygon(star, xy);
        shape_fill(b, star, l.shirt_trim);
    }
    // The near leg comes after the shirt so that the thigh overlaps the hem.
    draw_leg(pn, j, l, 1, p);
    // A raised near arm goes behind the head: drawn across the face it
    // would read as a stripe, not an arm.
    bool raised = p.upper_arm[1] > 140.0f;
    if (raised) draw_arm(pn, j, l, 1);
    draw_head(pn, j, l, p);
    if (!raised) draw_arm(pn, j, l, 1);
}
