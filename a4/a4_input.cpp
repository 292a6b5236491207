// Key, mouse and joystick state for the game, read from the platform input.
#include "a4/a4_input.h"

#include "a4/a4_system.h"
#include "platform/input_state.h"
#include "platform/plat_sdl.h"

int key_shifts = 0;
int mouse_x = 0, mouse_y = 0, mouse_b = 0, mouse_z = 0;
JOYSTICK_INFO joy[A4_MAX_JOYSTICKS];
int num_joysticks = 0;
uint64_t last_service_ns = 0;

namespace {

// Polling loops in the game call these thousands of times a second; half a
// millisecond between services keeps the window alive without more.
constexpr uint64_t THROTTLE_NS = 499999;
constexpr uint64_t READKEY_POLL_NS = 1000000;

void throttled_service()
{
    uint64_t now = plat_ticks_ns();
    if (now - last_service_ns > THROTTLE_NS) {
        last_service_ns = now;
        a4_service();
    }
}

}  // namespace

int install_keyboard()
{
    input_init();
    return 0;
}

void remove_keyboard() {}
void remove_mouse() {}
void enable_hardware_cursor() {}

unsigned char* a4_key_state()
{
    throttled_service();
    key_shifts = input_key_shifts;
    return input_key;
}

int keypressed()
{
    throttled_service();
    return input_keybuf_empty() ? 0 : 1;
}

int readkey()
{
    // A quit is handed to the close callback (and its flag cleared) inside
    // the service point, so the count of handed-on requests is what shows
    // that one came.
    unsigned quits = a4_quit_deliveries();
    while (input_keybuf_empty()) {
        a4_service_wait();
        if (a4_quit_deliveries() != quits || plat_quit_requested() || plat_headless())
            return 0;
        plat_sleep_ns(READKEY_POLL_NS);
    }
    return input_keybuf_pop();
}

void clear_keybuf()
{
    a4_service();
    input_keybuf_clear();
}

void simulate_keypress(int entry) { input_keybuf_push(entry >> 8, entry & 255); }

void a4_input_service() { throttled_service(); }

int install_mouse()
{
    input_init();
    return 3;
}

void a4_mouse_refresh()
{
    mouse_x = input_mouse_x;
    mouse_y = input_mouse_y;
    mouse_b = input_mouse_b;
}

void show_mouse(BITMAP* bmp) { input_show_cursor(bmp != nullptr); }

void select_mouse_cursor(int cursor) { input_set_cursor(cursor); }

int install_joystick(int)
{
    input_init();
    num_joysticks = 1;
    fill_joy();
    return 0;
}

int poll_joystick()
{
    throttled_service();
    fill_joy();
    return 0;
}

void fill_joy()
{
    const pad_state& pad = input_pad();
    JOYSTICK_INFO& j = joy[0];
    j.flags = pad.connected ? 1 : 0;
    j.num_sticks = 1;
    j.num_buttons = pad.button_count;
    JOYSTICK_STICK_INFO& s = j.stick[0];
    s.num_axis = 2;
    s.axis[0] = {pad.stick_x, pad.left, pad.right, "x"};
    s.axis[1] = {pad.stick_y, pad.up, pad.down, "y"};
    s.name = "stick";
    for (int i = 0; i < 32; ++i) {
        j.button[i].b = i < pad.button_count ? pad.buttons[i] : 0;
        j.button[i].name = "button";
    }
}

void a4_input_reset_for_test()
{
    key_shifts = 0;
    mouse_x = mouse_y = mouse_b = mouse_z = 0;
    for (JOYSTICK_INFO& j : joy)
        j = JOYSTICK_INFO{};
    num_joysticks = 0;
    last_service_ns = 0;
}
