// Start-up and shutdown of the layer, the graphics mode, the service points
// at which the platform is pumped and timers run, message and choice boxes,
// the window title and the focus and close callbacks.
#pragma once

#include <cstdarg>

#include "a4/a4_bitmap.h"
#include "a4/a4_printf.h"


struct GFX_DRIVER {
    int id;            // the card passed to set_gfx_mode
    const char* name;  // "SDL3"
    int w, h;          // screen size
    int windowed;      // 1 unless the card is 1 (fullscreen)
};

constexpr int GFX_TEXT = -1;
constexpr int GFX_AUTODETECT_FULLSCREEN = 1;
constexpr int GFX_AUTODETECT_WINDOWED = 2;

constexpr int SWITCH_IN = 0;
constexpr int SWITCH_OUT = 1;

constexpr int A4_WINDOW_TITLE_SIZE = 256;

extern GFX_DRIVER* gfx_driver;
extern GFX_DRIVER the_driver;
extern char window_title[A4_WINDOW_TITLE_SIZE];
extern void (*close_proc)();
extern void (*switch_in_proc)();
extern void (*switch_out_proc)();

int allegro_init();
void allegro_exit();
// Card -1 does nothing; 1 is fullscreen, anything else windowed. The
// virtual size is ignored. 0 or -1.
int set_gfx_mode(int card, int w, int h, int v_w, int v_h);
int desktop_color_depth();
// Switches the display of the current mode between a window and fullscreen
// without setting a new mode: the screen keeps its picture, so a loop
// waiting on a drawn screen (a pause, a question) stays as it was. Nothing
// happens before a mode is set.
void a4_switch_fullscreen(bool on);

// Service points. They share one depth counter, so a service point reached
// from inside another (a timer or close callback) returns at once.
void vsync();
void a4_service_wait();
void a4_service();
// True while one of the service points is running.
bool a4_service_active();
// How many quit requests the service points have handed on (counting from
// start-up). Waits compare it, since handing a request on clears the flag.
unsigned a4_quit_deliveries();

void acquire_screen();
void release_screen();

void allegro_message(const char* format, ...) A4_PRINTF(1, 2);
int alert(const char* s1, const char* s2, const char* s3, const char* b1, const char* b2, int key1, int key2);
void set_window_title(const char* title);
int set_close_button_callback(void (*proc)());
int set_display_switch_mode(int mode);
int set_display_switch_callback(int direction, void (*proc)());

// Tests: globals back to their initial values (screen destroyed).
void a4_system_reset_for_test();
