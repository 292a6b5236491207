/*
 * Lays out sprites and fonts as labelled pictures for viewing. A sheet is built in two passes,
 * since its height is known only after every item has a position; the pixels are then copied to an
 * opaque RGBA buffer and saved. The font preview returns a bitmap, which can itself be an item on
 * such a sheet.
 */
#include "tools/datagen/contact_sheet.h"

#include <algorithm>

#include "a4/a4_bitmap.h"
#include "a4/a4_draw.h"
#include "platform/png_io.h"
#include "tools/datagen/color.h"
#include "tools/datagen/palette.h"

namespace {

const std::string label_face = "DejaVuSans.ttf";

int checker(int x, int y)
{
    // Squares of 8 pixels. The caller passes coordinates within the enlarged item, so the squares
    // keep their size at any zoom.
    return ((x / 8 + y / 8) % 2) ? rgb(120, 120, 130) : rgb(150, 150, 160);
}

}  // namespace

bool save_contact_sheet(const std::string& path, const std::vector<sheet_item>& items, int width)
{
    // First pass: positions.
    struct place {
        int x, y;
    };
    std::vector<place> at;
    int x = 8, y = 8, row_h = 0;
    for (const sheet_item& it : items) {
        // The extra 16 rows hold the label above the picture; the minimum width of 40 below leaves
        // short labels some room.
        int w = it.bmp->w * it.zoom, h = it.bmp->h * it.zoom + 16;
        w = std::max(w, 40);
        // The x > 8 test keeps an item wider than the sheet from opening an empty row before
        // itself. On a sheet 100 wide, items of 40 and 50 do not share a row: the second would end
        // at 58 + 50 = 108, past 92.
        if (x + w > width - 8 && x > 8) {
            x = 8;
            y += row_h + 10;
            row_h = 0;
        }
        at.push_back({x, y});
        x += w + 10;
        row_h = std::max(row_h, h);
    }
    int height = y + row_h + 8;
    bitmap_ptr sheet = canvas(width, height, rgb(40, 40, 50));
    for (size_t i = 0; i < items.size(); ++i) {
        const sheet_item& it = items[i];
        plain_text(sheet.get(), label_face, 11, it.label, at[i].x, at[i].y, rgb(230, 230, 240));
        int ox = at[i].x, oy = at[i].y + 16;
        for (int yy = 0; yy < it.bmp->h * it.zoom; ++yy)
            for (int xx = 0; xx < it.bmp->w * it.zoom; ++xx) {
                // Dividing by the zoom repeats each source pixel, so at zoom 2 columns 0 and 1
                // both read source column 0.
                int c = getpixel(it.bmp, xx / it.zoom, yy / it.zoom);
                putpixel(sheet.get(), ox + xx, oy + yy, c == DG_MASK ? checker(xx, yy) : c);
            }
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) {
            int c = getpixel(sheet.get(), xx, yy);
            uint8_t* p = &rgba[(static_cast<size_t>(yy) * width + xx) * 4];
            p[0] = static_cast<uint8_t>(red_of(c));
            p[1] = static_cast<uint8_t>(green_of(c));
            p[2] = static_cast<uint8_t>(blue_of(c));
            p[3] = 255;
        }
    return png_io_save_rgba(path.c_str(), rgba.data(), width, height, width * 4, false);
}

bitmap_ptr font_preview(const std::vector<dg_font_range>& ranges, const RGB* pal, const std::string& title)
{
    // Glyphs in rows of 32 characters, drawn as the game draws them in their
    // own colours; one-ink fonts are shown in white.
    int cell_h = 0, cell_w = 0;
    // One cell size, taken from the largest glyph of all ranges, keeps the columns aligned across
    // ranges.
    for (const dg_font_range& r : ranges)
        for (const dg_glyph& g : r.glyphs) {
            cell_h = std::max(cell_h, g.h);
            cell_w = std::max(cell_w, g.w);
        }
    int rows = 0;
    // Rounds up, and each range starts on a new row: 33 glyphs take 2 rows.
    for (const dg_font_range& r : ranges) rows += (static_cast<int>(r.glyphs.size()) + 31) / 32;
    int w = 32 * (cell_w + 2) + 8, h = rows * (cell_h + 2) + 24;
    bitmap_ptr b = canvas(w, h, rgb(70, 90, 130));
    plain_text(b.get(), "DejaVuSans.ttf", 11, title, 4, 4, rgb(255, 255, 255));
    int row = 0;
    for (const dg_font_range& r : ranges) {
        for (size_t i = 0; i < r.glyphs.size(); ++i) {
            const dg_glyph& g = r.glyphs[i];
            int gx = 4 + static_cast<int>(i % 32) * (cell_w + 2);
            int gy = 20 + (row + static_cast<int>(i / 32)) * (cell_h + 2);
            // The frame lies one pixel outside the glyph, so it shows the glyph's own size within
            // the shared cell without covering its pixels.
            rect(b.get(), gx - 1, gy - 1, gx + g.w, gy + g.h, rgb(90, 110, 150));
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x) {
                    int idx = g.pix[static_cast<size_t>(y) * g.w + x];
                    if (idx) putpixel(b.get(), gx + x, gy + y, palette_rgb(pal, idx));
                }
        }
        row += (static_cast<int>(r.glyphs.size()) + 31) / 32;
    }
    return b;
}
