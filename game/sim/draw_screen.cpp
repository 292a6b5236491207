// Showing finished pictures: the hand-over to the screen and the fades to
// and from black between screens.
#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "a4/a4_sprite.h"
#include "a4/a4_system.h"
#include "game/glue/port_game.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"

void (*fade_wait)() = port_wait_tick;

void blit_to_screen(BITMAP* bmp)
{
    // Check mode has no screen.
    if (!bmp || !screen)
        return;
    acquire_screen();
    blit(bmp, screen, 0, 0, 0, 0, bmp->w, bmp->h);
    release_screen();
}

namespace {

// One frame of a fade: the picture, darkened by black at `alpha`, shown.
void fade_frame(BITMAP* dst, BITMAP* picture, int alpha)
{
    cycle_count = 0;
    draw_sprite(dst, picture, 0, 0);
    set_trans_blender(0, 0, 0, alpha);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(dst, 0, 0, dst->w - 1, dst->h - 1, makecol_depth(bitmap_color_depth(dst), 0, 0, 0));
    solid_mode();
    blit_to_screen(dst);
    if (fade_wait)
        fade_wait();
}

// A step of 0 or less would never reach the end of the fade.
int usable_step(int step) { return step > 0 ? step : 16; }

}  // namespace

void fadeIn(BITMAP* bmp, int step)
{
    if (!screen || !bmp)
        return;
    step = usable_step(step);
    BITMAP* work = create_bitmap(screen->w, screen->h);
    if (!work) {
        // No memory for the fade: show the picture at once.
        blit_to_screen(bmp);
        return;
    }
    // The picture is drawn as a sprite: what its transparent pixels leave
    // uncovered stays black.
    clear_to_color(work, makecol_depth(bitmap_color_depth(work), 0, 0, 0));
    for (int alpha = 255; alpha > 0; alpha -= step)
        fade_frame(work, bmp, alpha);
    destroy_bitmap(work);
}

void fadeOut(int step)
{
    if (!screen)
        return;
    step = usable_step(step);
    BITMAP* copy = create_bitmap(screen->w, screen->h);
    if (copy && swap_screen) {
        blit(screen, copy, 0, 0, 0, 0, screen->w, screen->h);
        for (int alpha = 0; alpha < 256; alpha += step)
            fade_frame(swap_screen, copy, alpha);
    }
    if (copy)
        destroy_bitmap(copy);
    clear_to_color(screen, makecol_depth(bitmap_color_depth(screen), 0, 0, 0));
}
