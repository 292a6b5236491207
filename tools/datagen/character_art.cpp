#include "tools/datagen/character_art.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "a4/a4_bitmap.h"
#include "platform/png_io.h"
#include "tools/datagen/color.h"

namespace {

pose P(float torso, float t0, float s0, float t1, float s1, float a0, float f0, float a1, float f1,
       face_kind face = face_kind::smile, float head = 0)
{
    pose p;
    p.torso = torso;
    p.head = head;
    p.thigh[0] = t0;
    p.shin[0] = s0;
    p.thigh[1] = t1;
    p.shin[1] = s1;
    p.upper_arm[0] = a0;
    p.forearm[0] = f0;
    p.upper_arm[1] = a1;
    p.forearm[1] = f1;
    p.face = face;
    return p;
}

// The poses, frame by frame (see the frame table of the character rules).
pose frame_pose(int i)
{
    switch (i) {
    case 0: return P(0, -10, -4, 10, 4, -14, 10, 16, 30);                             // standing
    case 1: return P(10, -40, -85, 38, 10, 45, 100, -40, -10, face_kind::grin);        // run: stride
    case 2: return P(12, -8, -70, 20, -10, 20, 70, -10, 30, face_kind::grin);          // run: passing
    case 3: return P(10, 38, 10, -40, -85, -40, -10, 45, 100, face_kind::grin);        // run: stride, other leg
    case 4: return P(12, 20, -10, -8, -70, -10, 30, 20, 70, face_kind::grin);          // run: passing, other leg
    case 5: return P(-4, -10, -40, 55, -30, 235, 250, 125, 145, face_kind::grin);      // rising fast
    case 6: return P(0, -25, -80, 45, -20, 95, 120, 80, 60, face_kind::smile);         // apex
    case 7: return P(-6, -12, 10, 18, 30, 230, 260, 120, 95, face_kind::scared);       // falling fast
    case 8: return P(0, -6, -2, 6, 2, 215, 200, 130, 140, face_kind::grin);            // straight up
    case 9: return P(0, -10, -4, 10, 4, -14, 10, 16, 30, face_kind::blink);            // idle blink
    case 10: return P(0, -10, -4, 24, -30, -14, 10, 95, 150, face_kind::wink);        // idle wave
    case 11: return P(-8, 8, -12, -4, 14, 240, 260, 105, 150, face_kind::scared, 10);  // scared
    case 12: return P(0, 80, -30, 95, -20, 60, -30, 80, -20, face_kind::effort, 30);   // spin ball
    case 13: return P(24, -30, -30, 70, 60, 200, 240, 100, 150, face_kind::scared);     // edge wobble
    default: return P(30, -26, -26, 80, 70, 150, 110, 60, 20, face_kind::scared);       // edge wobble 2
    }
}

}  // namespace

std::vector<bitmap_ptr> make_frames(const look& l, float scale)
{
    const int w = static_cast<int>(std::lround(40 * scale)), h = static_cast<int>(std::lround(48 * scale));
    std::vector<bitmap_ptr> out;
    for (int i = 0; i < FRAME_COUNT; ++i) {
        pose p = frame_pose(i);
        figure_box e = figure_extent(p, l);
        if (i == 12) {
            // The spin frame is square; the tucked figure is centred in it.
            int side = static_cast<int>(std::lround(38 * scale));
            bitmap_ptr b = canvas(side, side);
            float cx = (e.left + e.right) / 2, cy = (e.top + e.bottom) / 2;
            draw_figure(b.get(), p, l, side / 2.0f - cx * scale, side / 2.0f - cy * scale, scale);
            out.push_back(std::move(b));
            continue;
        }
        // Drawn on a taller canvas first, then moved down so the lowest
        // drawn row (the soles) is the frame's bottom row.
        bitmap_ptr tall = canvas(w, h + 16);
        float hy = h - 1.5f - e.bottom * scale;
        float hx = w / 2.0f;
        if (i == 13 || i == 14) {
            // Balancing on the right-hand end of a floor: the standing foot
            // at the frame's left edge, the body leaning out to the right.
            hx = 2.0f - std::min(e.left, -2.0f) * scale;
        } else if (i >= 1 && i <= 4) {
            hx = w / 2.0f - 1.0f;
        }
        draw_figure(tall.get(), p, l, hx, hy, scale);
        int lowest = 0;
        for (int y = 0; y < tall->h; ++y)
            for (int x = 0; x < w; ++x)
                if (getpixel(tall.get(), x, y) != DG_MASK) lowest = y;
        bitmap_ptr b = canvas(w, h);
        int dy = (h - 1) - lowest;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sy = y - dy;
                if (sy >= 0 && sy < tall->h) putpixel(b.get(), x, y, getpixel(tall.get(), x, sy));
            }
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<uint8_t> frames_png(const std::vector<bitmap_ptr>& frames)
{
    int w = 1, h = 0;
    for (const bitmap_ptr& f : frames) {
        w += f->w + 2;
        h = std::max(h, f->h);
    }
    h += 2;
    SDL_Surface* s = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_INDEX8);
    if (!s) return {};
    SDL_Palette* pal = SDL_CreateSurfacePalette(s);
    std::vector<SDL_Color> colors(256, SDL_Color{0, 0, 0, 255});
    colors[0] = {255, 0, 255, 255};     // transparent fill
    colors[255] = {32, 190, 150, 255};  // background, a colour no frame uses
    std::map<int, int> index;
    int next = 1;
    auto* px = static_cast<uint8_t*>(s->pixels);
    std::fill(px, px + static_cast<size_t>(s->pitch) * h, 255);
    int x0 = 1;
    bool ok = true;
    for (const bitmap_ptr& f : frames) {
        for (int y = 0; y < f->h; ++y)
            for (int x = 0; x < f->w; ++x) {
                int c = getpixel(f.get(), x, y);
                int idx = 0;
                if (c != DG_MASK) {
                    auto it = index.find(c);
                    if (it == index.end()) {
                        if (next > 254) {
                            ok = false;
                            continue;
                        }
                        it = index.emplace(c, next).first;
                        colors[next++] = {static_cast<Uint8>(red_of(c)), static_cast<Uint8>(green_of(c)),
                                          static_cast<Uint8>(blue_of(c)), 255};
                    }
                    idx = it->second;
                }
                px[static_cast<size_t>(y + 1) * s->pitch + x0 + x] = static_cast<uint8_t>(idx);
            }
        x0 += f->w + 2;
    }
    std::vector<uint8_t> out;
    if (ok && pal && SDL_SetPaletteColors(pal, colors.data(), 0, 256)) {
        if (!png_io_encode_surface(s, &out)) out.clear();
    }
    SDL_DestroySurface(s);
    return out;
}

namespace {

pose hero_pose(int face)
{
    switch (face) {
    case 1: return P(-4, -14, -6, 14, 6, -30, 10, 95, 92, face_kind::wink, -6);    // pointing at you
    case 2: return P(6, -12, -4, 30, -20, 240, 250, 120, 140, face_kind::shout, 4);  // cheer
    default: return P(0, -14, -6, 14, 6, -40, -10, 40, 90, face_kind::grin, 0);      // thumbs on hips
    }
}

constexpr float hero_scale = 4.6f;
constexpr int hero_w = 240, hero_h = 250;

}  // namespace

bitmap_ptr make_hero(int face)
{
    bitmap_ptr b = canvas(hero_w, hero_h);
    look l = rodney_look();
    pose p = hero_pose(face);
    figure_box e = figure_extent(p, l);
    draw_figure(b.get(), p, l, hero_w / 2.0f - 4, hero_h - 6 - e.bottom * hero_scale, hero_scale);
    return b;
}

bitmap_ptr make_hero_shadow()
{
    // One silhouette for all three faces: the union of their outlines, so
    // the shadow never misses a waving arm.
    bitmap_ptr b = canvas(hero_w, hero_h);
    for (int f = 0; f < 3; ++f) {
        bitmap_ptr h = make_hero(f);
        for (int y = 0; y < hero_h; ++y)
            for (int x = 0; x < hero_w; ++x)
                if (getpixel(h.get(), x, y) != DG_MASK) putpixel(b.get(), x, y, rgb(20, 24, 60));
    }
    return b;
}
