#include "game/shell/gamepad_setup.h"

#include <cstdio>

#include "a4/a4_config.h"
#include "a4/a4_filelist.h"
#include "a4/a4_input.h"
#include "game/glue/log2file.h"
#include "game/sim/control.h"
#include "platform/pad_mappings.h"
#include "platform/plat_sdl.h"

namespace {
constexpr int JOY_TYPE_AUTODETECT = -1;
constexpr char USER_MAPPINGS[] = "gamecontrollerdb.txt";

const char* g_mappings_option = nullptr;

void log_bad_line(void* file, int line, const char* why)
{
    log2file(" gamepad mappings: %s line %d skipped: %s", static_cast<const char*>(file), line, why);
}

// One file of mappings, with a log line for what came of it. A file that is
// not there is only worth a line when the player named it.
void load_mappings(const char* path, bool named)
{
    const pad_mappings_result r = pad_mappings_add_file(path, log_bad_line, const_cast<char*>(path));
    switch (r.status) {
    case pad_mappings_status::read:
        log2file(" gamepad mappings: %s: %d added, %d for other systems, %d bad lines skipped", path, r.added,
                 r.other_systems, r.bad);
        break;
    case pad_mappings_status::missing:
        if (named)
            log2file(" gamepad mappings: %s not found", path);
        break;
    case pad_mappings_status::too_large:
        log2file(" gamepad mappings: %s is larger than 1 MB, not read", path);
        break;
    case pad_mappings_status::unreadable:
        log2file(" gamepad mappings: cannot read %s", path);
        break;
    }
}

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

void set_gamepad_mappings_option(const char* path) { g_mappings_option = path; }

void load_gamepad_mappings()
{
    // The command line's file comes last, so its lines win over the user
    // folder's for the same pad.
    char user[2048];
    std::snprintf(user, sizeof user, "%s%s", plat_user_dir(), USER_MAPPINGS);
    load_mappings(user, false);
    if (g_mappings_option)
        load_mappings(g_mappings_option, true);
}

void setup_gamepad()
{
    // "Installing joystick/gamepad" has been logged by the caller, before
    // the bar that shows it. Pads that the mappings make known are
    // announced through the event queue and taken up from there.
    load_gamepad_mappings();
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
