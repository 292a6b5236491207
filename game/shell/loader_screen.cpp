#include "game/shell/loader_screen.h"

#include <algorithm>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_draw.h"
#include "a4/a4_input.h"
#include "a4/a4_packfile.h"
#include "a4/a4_sprite.h"
#include "a4/a4_system.h"
#include "a4/a4_text.h"
#include "a4/a4_timer.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/shell/datafile_check.h"
#include "game/sim/play.h"

namespace {
int bar_steps = 0;
int slow_objects = 0;
constexpr int WELCOME_COUNTS = 150;
}  // namespace

void progress_bar()
{
    if (qzrcheck || !screen)
        return;
    const int d = std::min(4 * bar_steps, 212);
    acquire_screen();
    rect(screen, 108, 400, 532, 410, makecol(150, 150, 150));
    rectfill(screen, 320 - d, 400, 320 + d, 410, makecol(100, 100, 100));
    rectfill(screen, 0, 420, 639, 430, makecol(255, 255, 255));
    textout_centre_ex(screen, font, last_log, 320, 420, makecol(150, 150, 150), makecol(255, 255, 255));
    release_screen();
    ++bar_steps;
    // Loading gives the platform no other chance to show the screen or to
    // take the window's events, so every drawing is handed on here.
    a4_service();
}

void datafile_callback(DATAFILE*) { progress_bar(); }

void datafile_callback_slow(DATAFILE*)
{
    if (slow_objects % 16 == 0)
        progress_bar();
    ++slow_objects;
}

void draw_please_wait()
{
    textout_centre_ex(screen, font, "please wait", 320, 220, makecol(180, 180, 180), -1);
    a4_service();
}

bool show_loader_logo(const char* password)
{
    set_color_conversion(0);
    packfile_password(password);
    DATAFILE* loader = load_datafile("data/loading.dat");
    packfile_password(nullptr);
    log2file("Loading loader");
    if (loader && !loader_datafile_usable(loader)) {
        unload_datafile(loader);
        loader = nullptr;
    }
    if (!loader) {
        log2file(" *** failed");
        return false;
    }
    log2file("Putting QBT Logo on screen");
    set_palette(static_cast<RGB*>(loader[0].dat));
    clear_to_color(screen, makecol(255, 255, 255));
    BITMAP* logo = static_cast<BITMAP*>(loader[1].dat);
    // Drawn masked: a mask-coloured margin shows the white screen.
    draw_sprite(screen, logo, 320 - logo->w / 2, 200 - logo->h / 2);
    unload_datafile(loader);
    a4_service();
    return true;
}

void welcome_wait()
{
    // The wait counts from its own start, so that loading time does not
    // shorten it.
    cycle_count = 0;
    int last_drawn = 0;
    while (!keypressed() && cycle_count < WELCOME_COUNTS && !closeButtonClicked) {
        const int c = cycle_count;
        if (c / 10 != last_drawn) {
            last_drawn = c / 10;
            progress_bar();
        }
        // One pass per tick: the scheduler's wait services the platform,
        // shows the screen when a frame is due and lets a headless run
        // capture it, which bare rests would not.
        port_wait_tick();
    }
}
