/*
 * Paints each icon on a canvas four times the wanted size, averages it down to straight-alpha RGBA
 * and saves it as a PNG. write_icons asks make_icon_rgba for each entry of ICON_SIZES, and that
 * function has draw_large paint tile, floors and figure in that order, later shapes covering
 * earlier ones. No size is scaled from another: all positions are fractions of the canvas edge, so
 * each icon is drawn afresh.
 */
#include "tools/datagen/icon_art.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "a4/a4_bitmap.h"
#include "a4/a4_draw.h"
#include "platform/png_io.h"
#include "tools/datagen/art_util.h"
#include "tools/datagen/color.h"
#include "tools/datagen/figure.h"

namespace {

// Drawn at four times the size and averaged down, so that even 16 pixels
// keep the figure's outline instead of aliasing it away.
constexpr int SUPER = 4;

pose leap()
{
    pose p;
    p.torso = -4;
    p.thigh[0] = -10;
    p.shin[0] = -40;
    p.thigh[1] = 55;
    p.shin[1] = -30;
    p.upper_arm[0] = 250;
    p.forearm[0] = 265;
    p.upper_arm[1] = 100;
    p.forearm[1] = 120;
    p.face = face_kind::grin;
    return p;
}

bitmap_ptr draw_large(int n)
{
    bitmap_ptr b = canvas(n, n);
    const int radius = std::max(2, n / 6);
    panel(b.get(), 0, 0, n - 1, n - 1, radius, rgb(70, 150, 235), rgb(175, 225, 255), rgb(220, 240, 255),
          rgb(20, 30, 70));
    // Two floors of the tower, the higher one shorter, as in the game.
    const int t = std::max(SUPER, n / 14);
    // t is at least SUPER, so a floor's upper band keeps at least one final pixel: for a 16 pixel
    // icon n is 64 and n / 14 gives 4.
    rectfill(b.get(), n / 8, n * 13 / 16, n * 7 / 8, n * 13 / 16 + t, rgb(150, 90, 40));
    rectfill(b.get(), n / 8, n * 13 / 16 + t, n * 7 / 8, n * 13 / 16 + t + t / 2, rgb(90, 50, 25));
    rectfill(b.get(), n / 2, n * 5 / 16, n * 13 / 16, n * 5 / 16 + t, rgb(150, 90, 40));
    rectfill(b.get(), n / 2, n * 5 / 16 + t, n * 13 / 16, n * 5 / 16 + t + t / 2, rgb(90, 50, 25));
    // Rodney, filling most of the height.
    const pose p = leap();
    const look l = rodney_look();
    const figure_box e = figure_extent(p, l);
    // The pose's own extent sets the scale, so a changed pose still spans 70 % of the tile's
    // height.
    const float scale = 0.7f * static_cast<float>(n) / (e.bottom - e.top);
    // Subtracting the scaled centre of the extent puts the middle of the figure, not its origin,
    // at 42 % of the width and 52 % of the height.
    const float hx = n * 0.42f - (e.left + e.right) / 2 * scale;
    const float hy = n * 0.52f - (e.top + e.bottom) / 2 * scale;
    draw_figure(b.get(), p, l, hx, hy, scale);
    return b;
}

}  // namespace

std::vector<uint8_t> make_icon_rgba(int size)
{
    const int n = size * SUPER;
    bitmap_ptr big = draw_large(n);
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Premultiplied average over the block, then back to straight
            // alpha, so the tile's edge blends into any background.
            int r = 0, g = 0, bl = 0, a = 0;
            for (int yy = 0; yy < SUPER; ++yy) {
                for (int xx = 0; xx < SUPER; ++xx) {
                    const int c = getpixel(big.get(), x * SUPER + xx, y * SUPER + yy);
                    // Pixels the tile left unpainted hold the mask colour; counting them would
                    // tint the rounded corners with it.
                    if (c == DG_MASK)
                        continue;
                    r += red_of(c);
                    g += green_of(c);
                    bl += blue_of(c);
                    ++a;
                }
            }
            uint8_t* px = &out[(static_cast<size_t>(y) * size + x) * 4];
            // Colour is divided by the covered pixels only, while alpha counts the whole block: 4
            // covered of 16 give their undiluted mean colour with alpha 4 * 255 / 16 = 63. A block
            // with none stays all zero.
            if (a > 0) {
                px[0] = static_cast<uint8_t>(r / a);
                px[1] = static_cast<uint8_t>(g / a);
                px[2] = static_cast<uint8_t>(bl / a);
            }
            px[3] = static_cast<uint8_t>(a * 255 / (SUPER * SUPER));
        }
    }
    return out;
}

bool write_icons(const std::string& dir, bool verbose)
{
    namespace fs = std::filesystem;
    for (int size : ICON_SIZES) {
        const fs::path folder = fs::path(dir) / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        const std::string path = (folder / "skyhopper.png").string();
        const std::vector<uint8_t> rgba = make_icon_rgba(size);
        // A failed folder creation is reported here too, with the same message as a failed save.
        // The first failure ends the run, and icons already written stay on disk.
        if (ec || !png_io_save_rgba(path.c_str(), rgba.data(), size, size, size * 4, true)) {
            std::fprintf(stderr, "datagen: could not write %s\n", path.c_str());
            return false;
        }
        if (verbose)
            std::printf("  %s\n", path.c_str());
    }
    return true;
}
