#include "game/frontend/window_state.h"

#include "a4/a4_bitmap.h"
#include "a4/a4_input.h"
#include "a4/a4_system.h"
#include "game/glue/log2file.h"
#include "game/records/options.h"
#include "game/sim/play.h"
#include "platform/input_sdl.h"
#include "platform/port_config.h"

int window = -1;

namespace {
// How the layer treats focus changes: keep running in the background in a
// window, pause-and-resume in fullscreen.
constexpr int SWITCH_BACKGROUND = 3;
constexpr int SWITCH_BACKAMNESIA = 4;

void follow_new_window(int new_window)
{
    window = new_window;
    set_display_switch_mode(new_window ? SWITCH_BACKGROUND : SWITCH_BACKAMNESIA);
    set_display_switch_callback(SWITCH_IN, switchedToProgram);
    set_display_switch_callback(SWITCH_OUT, switchedFromProgram);
}

void switch_mode(int card, int new_window)
{
    PALETTE pal;
    get_palette(pal);
    set_gfx_mode(card, 640, 480, 0, 0);
    set_palette(pal);
    follow_new_window(new_window);
}

// The log line and the settings file, as the options menu's switch.
void announce(bool fullscreen)
{
    log2file(fullscreen ? "Switching to fullscreen (640x480)" : "Switching to window (640x480)");
    port_config_set_fullscreen(fullscreen);
}

// Alt+Enter or F11, from inside the event pump of whatever loop runs: the
// display switches at once and keeps the picture on the screen, and the
// option follows, so the menus show it and save it with the rest.
void toggle_fullscreen()
{
    if (window < 0)
        return;
    const bool fullscreen = window == 1;
    options.fullscreen = fullscreen ? -1 : 0;
    announce(fullscreen);
    a4_switch_fullscreen(fullscreen);
    follow_new_window(fullscreen ? 0 : 1);
    show_mouse(fullscreen ? nullptr : screen);
}
}  // namespace

// The callbacks run inside the layer's service points and only set flags;
// the game loops act on them.
void switchedToProgram() { hasFocus = 1; }
void switchedFromProgram() { hasFocus = 0; }
void clickedCloseButton() { closeButtonClicked = 1; }

void install_window_callbacks()
{
    set_display_switch_callback(SWITCH_IN, switchedToProgram);
    set_display_switch_callback(SWITCH_OUT, switchedFromProgram);
    set_close_button_callback(clickedCloseButton);
    input_set_fullscreen_key(toggle_fullscreen);
}

void testWindowResolution()
{
    if (window == 1 && options.fullscreen) {
        announce(true);
        show_mouse(nullptr);
        switch_mode(GFX_AUTODETECT_FULLSCREEN, 0);
    } else if (window == 0 && !options.fullscreen) {
        announce(false);
        switch_mode(GFX_AUTODETECT_WINDOWED, 1);
        show_mouse(screen);
    }
}
