// A small program that runs the platform layer the way the game's entry
// does (platform start, settings file, capture, key script, tick loop) and
// draws a synthetic 640x480 frame, for end-to-end tests that need a running
// loop before the game itself can run.
//
// Standard output gets one line per key change and per key-buffer entry,
// labelled with the scheduler tick on which the loop saw it, and one line
// per change of the touch controls' bits.
//   --static   draw one fixed pattern instead of a picture that changes
//              every tick
//   --gameplay report every tick as a drawn game frame to the touch
//              controls, as the game's snapshot capture does
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>

#include "a4/a4_canvas.h"
#include "a4/a4_bitmap.h"
#include "a4/a4_draw.h"
#include "platform/capture.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/port_config.h"
#include "platform/present.h"
#include "platform/render.h"
#include "platform/sched.h"
#include "platform/touch.h"

namespace {

bool has_arg(int argc, char** argv, const char* word)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], word) == 0)
            return true;
    }
    return false;
}

// Every pixel distinct enough that a shifted or scaled copy cannot match.
void draw_pattern(BITMAP* b)
{
    for (int y = 0; y < b->h; ++y) {
        for (int x = 0; x < b->w; ++x) {
            uint32_t c = (static_cast<uint32_t>(x * 255 / 639) << 16) | (static_cast<uint32_t>(y * 255 / 479) << 8) |
                         static_cast<uint32_t>((x ^ y) & 0xFF);
            std::memcpy(b->line[y] + 4 * x, &c, 4);
        }
    }
    b->gen += 1;
}

void draw_tick(BITMAP* b, uint64_t tick)
{
    int t = static_cast<int>(tick & 0xFF);
    clear_to_color(b, makecol(t, 128, 255 - t));
    rectfill(b, 0, 0, 63, 63, makecol(255, 255, 255));
}

void report_input(unsigned char* previous, int* previous_touch)
{
    unsigned long long tick = static_cast<unsigned long long>(sched_ticks());
    int touch = touch_control_flags();
    if (touch != *previous_touch) {
        std::printf("tick %llu touch %d\n", tick, touch);
        *previous_touch = touch;
    }
    for (int code = 1; code < INPUT_KEY_COUNT; ++code) {
        if (input_key[code] != previous[code]) {
            std::printf("tick %llu key %d %s\n", tick, code, input_key[code] ? "down" : "up");
            previous[code] = input_key[code];
        }
    }
    while (!input_keybuf_empty())
        std::printf("tick %llu buffer %d\n", tick, input_keybuf_pop());
}

}  // namespace

int main(int argc, char** argv)
{
    if (!plat_init(argc, argv))
        return 1;
    port_config_load(argc, argv);
    capture_configure(argc, argv);
    present_install();
    // The screen is the drawing layer's bitmap; the presenter reads it
    // through the calls the layer registers.
    a4_canvas_register();
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--keys") == 0)
            input_set_script(argv[i + 1]);
        else if (std::strcmp(argv[i], "--sim-speed") == 0)
            sched_set_speed(SDL_atof(argv[i + 1]));
    }
    bool fixed = has_arg(argc, argv, "--static");
    bool gameplay = has_arg(argc, argv, "--gameplay");

    screen = create_bitmap_ex(32, 640, 480);
    if (!screen)
        return 1;
    if (fixed)
        draw_pattern(screen);
    if (!plat_headless()) {
        if (!present_open(640, 480, port_config_fullscreen())) {
            std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
            return 1;
        }
        present_set_canvas(screen);
        present_service(true);
    }
    input_init();
    sched_set_service(plat_pump_events);

    unsigned char previous[INPUT_KEY_COUNT] = {};
    int previous_touch = 0;
    while (!plat_quit_requested()) {
        if (!fixed)
            draw_tick(screen, sched_ticks());
        if (gameplay)
            touch_note_gameplay(false);
        sched_wait_tick();
        report_input(previous, &previous_touch);
    }
    std::printf("simulation ticks %llu\n", static_cast<unsigned long long>(sched_ticks()));
    std::fflush(stdout);

    if (!plat_headless())
        SDL_Log("frames presented %llu, simulation ticks %llu, dropped ticks %llu",
                static_cast<unsigned long long>(render_frames_presented()),
                static_cast<unsigned long long>(sched_ticks()),
                static_cast<unsigned long long>(sched_dropped_ticks()));
    present_set_canvas(nullptr);
    present_close();
    // destroy_bitmap leaves the screen alone; take it away first.
    BITMAP* s = screen;
    screen = nullptr;
    destroy_bitmap(s);
    plat_shutdown();
    return 0;
}
