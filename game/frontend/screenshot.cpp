#include "game/frontend/screenshot.h"

#include <cstdio>

#include "a4/a4_bitmap.h"
#include "a4/a4_blit.h"
#include "a4/a4_filelist.h"
#include "a4/a4_input.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/savepng.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"

namespace {
int next_screenshot = 0;
constexpr int LAST_SCREENSHOT = 9999;
}  // namespace

bool screenshot_key_held()
{
    return screenshot_key([](int code) { return a4_key_state()[code] != 0; });
}

void wait_for_screenshot_key_release()
{
    // A tick per look: the scheduler's wait pumps the platform, so the
    // release (a scripted one too) is seen, and the screen stays shown.
    while (screenshot_key_held() && !closeButtonClicked)
        port_wait_tick();
}

void take_screenshot(BITMAP* bmp)
{
    char name[64];
    for (;;) {
        const int n = next_screenshot++;
        std::snprintf(name, sizeof name, "screenshots/skyhopper_%04d.png", n);
        if (next_screenshot > LAST_SCREENSHOT) {
            log2file("*** Too many screenshots in the screenshot folder! Delete some and try again.");
            wait_for_screenshot_key_release();
            return;
        }
        if (!exists(name))
            break;
    }
    PALETTE pal;
    get_palette(pal);
    // What the player sees ignores alpha, so the picture is saved without
    // it: a 32-bit frame holding sprites with alpha would otherwise come out
    // mostly transparent.
    BITMAP* copy = create_bitmap_ex(24, bmp->w, bmp->h);
    if (copy) {
        blit(bmp, copy, 0, 0, 0, 0, bmp->w, bmp->h);
        if (save_png(name, copy, pal) != 0)
            log2file("*** failed to save screenshot %s", name);
        destroy_bitmap(copy);
    } else {
        log2file("*** failed to save screenshot %s", name);
    }
    wait_for_screenshot_key_release();
}
