#include "game/shell/gamepad_setup.h"

#include <cstdio>

#include "a4/a4_config.h"
#include "a4/a4_filelist.h"
#include "a4/a4_input.h"
#include "game/glue/log2file.h"
#include "game/sim/control.h"

namespace {
constexpr int JOY_TYPE_AUTODETECT = -1;

int32_t get_gamepad_value(const char* name)
{
    return gamepad_value_of(get_config_string(nullptr, name, "nothing"));
}
}  // namespace

void read_gamepad_map(const char* file, int32_t* map)
{
    set_config_file(file);
    map[0] = get_gamepad_value("up");
    map[2] = get_gamepad_value("left");
    map[3] = get_gamepad_value("right");
    map[1] = get_gamepad_value("down");
    for (int b = 1; b <= 32; ++b) {
        char key[8];
        std::snprintf(key, sizeof key, "b%d", b);
        map[3 + b] = get_gamepad_value(key);
    }
}

void setup_gamepad()
{
    // "Installing joystick/gamepad" has been logged by the caller, before
    // the bar that shows it.
    got_joystick = install_joystick(JOY_TYPE_AUTODETECT) == 0 ? 1 : 0;
    if (!got_joystick) {
        log2file(" no gamepad or joystick found, play with keyboard only");
        return;
    }
    ctrl.use_joy = 1;
    log2file(" gamepad has %d buttons", joy[0].num_buttons);
    if (exists("gamepad.txt")) {
        log2file(" getting values from gamepad.txt");
        read_gamepad_map("gamepad.txt", get_gamepad());
    } else {
        log2file(" gamepad.txt is missing, setting defaults");
        reset_gamepad_map();
    }
}
