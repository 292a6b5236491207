/*
 * Loads a frames picture, finds the frames in it and copies each into a bitmap of its own. The
 * caller passes the right edge of one frame as the start of the next search. The palette filled
 * while loading is needed again for cutting, and the caller has to destroy both the picture and
 * the frames.
 */
#include "game/records/custom_picture.h"

#include "a4/a4_blit.h"
#include "a4/a4_image.h"
#include "a4/a4_sprite.h"
#include "game/records/custom.h"

BITMAP* custom_load_picture(const char* path, RGB* palette, bool* depth_failed)
{
    *depth_failed = false;
    const int conversion = get_color_conversion();
    // The file's own depth decides how it is loaded: 8-bit frames keep their
    // indexes so that index 0 can stay transparent when they are drawn.
    set_color_conversion(0);
    BITMAP* probe = load_bitmap(path, palette);
    // The conversion is a global setting, so it is put back before any return; the second load
    // below also depends on it.
    set_color_conversion(conversion);
    if (!probe) {
        *depth_failed = true;
        return nullptr;
    }
    if (probe->depth == 8) {
        // Loaded without conversion already, exactly as needed.
        if (palette) palette[0] = CUSTOM_PINK;
        return probe;
    }
    destroy_bitmap(probe);
    return load_bitmap(path, palette);
}

bool custom_find_frame(const BITMAP* pic, int from, custom_frame_rect* r)
{
    if (!pic || pic->w <= 0 || pic->h <= 0) return false;
    const int bg = getpixel(pic, 0, 0);
    for (int x = from < 0 ? 0 : from; x < pic->w; ++x) {
        for (int y = 0; y < pic->h; ++y) {
            if (getpixel(pic, x, y) == bg) continue;
            // Both runs end up at least 1, because the pixel at x, y is already known not to be
            // background.
            int w = 0, h = 0;
            while (x + w < pic->w && getpixel(pic, x + w, y) != bg) ++w;
            while (y + h < pic->h && getpixel(pic, x, y + h) != bg) ++h;
            *r = {x, y, w, h};
            return true;
        }
    }
    return false;
}

BITMAP* custom_cut_frame(BITMAP* pic, const custom_frame_rect& r, const RGB* palette)
{
    BITMAP* copy = create_bitmap_ex(pic->depth, r.w, r.h);
    BITMAP* frame = create_bitmap(r.w, r.h);
    if (!copy || !frame) {
        destroy_bitmap(copy);
        destroy_bitmap(frame);
        return nullptr;
    }
    // The copy has the picture's depth, so 8-bit indexes arrive unchanged and index 0 still counts
    // as transparent when the copy is drawn.
    blit(pic, copy, r.x, r.y, 0, 0, r.w, r.h);
    clear_to_color(frame, makecol(255, 0, 255));
    if (palette) select_palette(palette);
    draw_sprite(frame, copy, 0, 0);
    if (palette) unselect_palette();
    destroy_bitmap(copy);
    return frame;
}
