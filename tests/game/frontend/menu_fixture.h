// A menu engine driven frame by frame: scripted controls and keys per tick
// on the scheduler's virtual clock, a back buffer, the built-in font.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_text.h"
#include "game/frontend/menu.h"
#include "game/sim/control.h"
#include "game/sim/play.h"
#include "platform/input_sdl.h"
#include "platform/sched.h"

namespace menu_test {

// What is held at a tick: control bits of the game's control and of the
// menu's own, and key codes down.
struct held_input {
    uint8_t game = 0;
    uint8_t menu = 0;
    std::vector<int> keys;
};

inline std::function<held_input(int tick)>& script()
{
    static std::function<held_input(int)> s;
    return s;
}
// Called once per tick after the input was set (closing the window, ...).
inline std::function<void(int tick)>& on_tick()
{
    static std::function<void(int)> f;
    return f;
}

inline int tick() { return static_cast<int>(sched_ticks()); }

inline held_input current() { return script() ? script()(tick()) : held_input{}; }

inline uint8_t source(const control_t* c, int, const int32_t*)
{
    const held_input h = current();
    return c == &menu_params.control ? h.menu : h.game;
}

// Keys change state as the platform's events change them: a press sets
// the key, a release clears it, and a key that stays down is left alone
// (so a key state cleared by the game stays clear while the key is held).
inline std::vector<int>& keys_before()
{
    static std::vector<int> k;
    return k;
}
inline bool contains(const std::vector<int>& v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); }
inline void apply_keys()
{
    const std::vector<int> now = current().keys;
    for (int k : keys_before()) {
        if (!contains(now, k))
            input_key[k] = 0;
    }
    for (int k : now) {
        if (!contains(keys_before(), k))
            input_key[k] = 1;
    }
    keys_before() = now;
}

inline void service()
{
    apply_keys();
    if (on_tick())
        on_tick()(tick());
}

struct fixture : ::testing::Test {
    BITMAP* bmp = nullptr;

    // Tick 0 again, every key up.
    static void restart_clock()
    {
        sched_reset_for_test();
        sched_set_virtual(true);
        sched_set_service(service);
        keys_before().clear();
        std::memset(input_key, 0, sizeof input_key);
    }

    void SetUp() override
    {
        set_color_depth(32);
        bmp = create_bitmap(640, 480);
        input_reset_for_test();
        restart_clock();
        set_control_source(source);
        script() = nullptr;
        on_tick() = nullptr;
        closeButtonClicked = 0;
        init_control(&ctrl);
        menu_params = MENU_PARAMS{};
        menu_params.font = font;
        init_control(&menu_params.control);
        ctrl.flags = 0;
        stepIn = 0;
    }
    void TearDown() override
    {
        set_control_source(nullptr);
        sched_set_service(nullptr);
        sched_reset_for_test();
        input_reset_for_test();
        closeButtonClicked = 0;
        script() = nullptr;
        on_tick() = nullptr;
        destroy_bitmap(bmp);
    }

    // Runs a menu from tick 0 with the scripted input until it returns; the
    // window is closed at tick `close_at` so a wrong engine cannot hang the
    // test.
    int run(MENU_ITEM* items, menu_background_fn background = nullptr, int close_at = 2000)
    {
        restart_clock();
        closeButtonClicked = 0;
        on_tick() = [close_at](int t) {
            if (t >= close_at)
                closeButtonClicked = 1;
        };
        return handle_menu(items, &menu_params, &ctrl, bmp, background, 355, 285, 0);
    }
};

inline MENU_ITEM item(const char* text, int fire, int left = 0, int right = 0, uint32_t flags = 0,
                      void* data = nullptr)
{
    MENU_ITEM m{};
    std::snprintf(m.text, sizeof m.text, "%s", text);
    m.fire_code = fire;
    m.left_code = left;
    m.right_code = right;
    m.flags = flags;
    m.data = data;
    return m;
}

}  // namespace menu_test
