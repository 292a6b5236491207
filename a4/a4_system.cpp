// Layer start-up and shutdown, the graphics mode and the service points.
#include "a4/a4_system.h"

#include <cerrno>

#include "a4/a4_canvas.h"
#include "a4/a4_dl.h"
#include "a4/a4_errno.h"
#include "a4/a4_input.h"
#include "a4/a4_timer.h"
#include "a4/a4_unicode.h"
#include "platform/input_state.h"
#include "platform/plat_sdl.h"
#include "platform/present_hooks.h"
#include "platform/render.h"
#include "platform/sched.h"
#include "sound/a4_sound.h"

GFX_DRIVER* gfx_driver = nullptr;
GFX_DRIVER the_driver = {0, "SDL3", 0, 0, 1};
char window_title[A4_WINDOW_TITLE_SIZE] = "Sky Hopper";
void (*close_proc)() = nullptr;
void (*switch_in_proc)() = nullptr;
void (*switch_out_proc)() = nullptr;

namespace {

struct system_state {
    int service_depth = 0;
    unsigned quit_deliveries = 0;
};

system_state g_sys;

void on_focus_in()
{
    if (switch_in_proc)
        switch_in_proc();
}

void on_focus_out()
{
    if (switch_out_proc)
        switch_out_proc();
}

enum class present_pass { full, idle };

void service_point(present_pass pass)
{
    if (g_sys.service_depth != 0)
        return;
    g_sys.service_depth = 1;
    plat_pump_events();
    a4_mouse_refresh();
    if (plat_quit_requested()) {
        plat_clear_quit_request();
        ++g_sys.quit_deliveries;
        if (close_proc)
            close_proc();
    }
    a4_timer_service();
    if (const present_hooks* p = present_get_hooks()) {
        if (pass == present_pass::full)
            p->service(false);
        else
            p->service_idle();
    }
    --g_sys.service_depth;
}

// Takes the screen away from the presenter before it is freed, so that no
// presentation pass can read freed memory (also when the mode set fails
// afterwards).
void drop_screen()
{
    if (!screen)
        return;
    if (const present_hooks* p = present_get_hooks())
        p->set_canvas(nullptr);
    BITMAP* old = screen;
    screen = nullptr;
    destroy_bitmap(old);
}

}  // namespace

int allegro_init()
{
    allegro_errno = &errno;
    a4_bitmap_init();
    // The tick scheduler's waits keep events and timers running through it.
    sched_set_service(a4_service);
    a4_canvas_register();
    return 0;
}

void allegro_exit()
{
    drop_screen();
    if (const present_hooks* p = present_get_hooks())
        p->close();
    gfx_driver = nullptr;
    remove_sound();
}

int set_gfx_mode(int card, int w, int h, int, int)
{
    if (card == GFX_TEXT)
        return 0;
    // Headless runs play whole games: the screen exists, the window does
    // not. Elsewhere a mode without a presenter cannot be shown.
    const bool headless = plat_headless();
    const present_hooks* p = headless ? nullptr : present_get_hooks();
    if (!headless && !p)
        return -1;
    const bool fullscreen = card == GFX_AUTODETECT_FULLSCREEN;
    // The canvas texture keeps the size it was opened with; a screen of
    // another size would be read past its end by the upload.
    if (p && p->is_open() && gfx_driver && (w != the_driver.w || h != the_driver.h))
        return -1;

    if (!screen || screen->w != w || screen->h != h || screen->depth != a4_color_depth) {
        drop_screen();
        screen = create_bitmap_ex(a4_color_depth, w, h);
        if (!screen)
            return -1;
        a4_dl_mark_canvas(screen);
    }

    the_driver.id = card;
    the_driver.name = "SDL3";
    the_driver.w = w;
    the_driver.h = h;
    the_driver.windowed = fullscreen ? 0 : 1;
    gfx_driver = &the_driver;

    // A headless run has no renderer to replay the draw list: recording it
    // would only cost time.
    if (!p)
        a4_dl_enable(false);
    if (p) {
        if (p->is_open()) {
            p->set_fullscreen(fullscreen);
        } else {
            if (!p->open(w, h, fullscreen))
                return -1;
            p->set_title(window_title);
            // The list is recorded only for the renderer that replays it;
            // the configuration is final once a window opens.
            a4_dl_enable(render_get_config().modern);
        }
    }

    input_init();
    if (p)
        p->set_canvas(screen);
    clear_bitmap(screen);
    a4_bitmap_mode_set();
    if (p)
        p->service(true);
    return 0;
}

void a4_switch_fullscreen(bool on)
{
    if (!gfx_driver)
        return;
    the_driver.id = on ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED;
    the_driver.windowed = on ? 0 : 1;
    const present_hooks* p = plat_headless() ? nullptr : present_get_hooks();
    if (p && p->is_open())
        p->set_fullscreen(on);
}

int desktop_color_depth() { return 32; }

void vsync() { service_point(present_pass::full); }
void a4_service_wait() { service_point(present_pass::full); }
void a4_service() { service_point(present_pass::idle); }
bool a4_service_active() { return g_sys.service_depth != 0; }
unsigned a4_quit_deliveries() { return g_sys.quit_deliveries; }

void acquire_screen() {}
void release_screen() {}

void set_window_title(const char* title)
{
    // Bytes, not characters: 255 UTF-8 characters would not fit the buffer.
    a4_ustrzcpy(window_title, A4_WINDOW_TITLE_SIZE, title ? title : "");
    if (const present_hooks* p = present_get_hooks())
        p->set_title(window_title);
}

int set_close_button_callback(void (*proc)())
{
    close_proc = proc;
    return 0;
}

int set_display_switch_mode(int) { return 0; }

int set_display_switch_callback(int direction, void (*proc)())
{
    if (direction == SWITCH_IN)
        switch_in_proc = proc;
    else
        switch_out_proc = proc;
    plat_set_focus_callbacks(on_focus_in, on_focus_out);
    return 0;
}


void a4_system_reset_for_test()
{
    if (screen) {
        BITMAP* old = screen;
        screen = nullptr;
        destroy_bitmap(old);
    }
    gfx_driver = nullptr;
    the_driver = {0, "SDL3", 0, 0, 1};
    a4_ustrzcpy(window_title, A4_WINDOW_TITLE_SIZE, "Sky Hopper");
    close_proc = switch_in_proc = switch_out_proc = nullptr;
    g_sys = system_state{};
}
