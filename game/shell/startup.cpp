/*
 * Takes the program from its command line to the point where the main menu can run. init_game does
 * the steps in a fixed order because later ones use what earlier ones made: options decide the
 * graphics mode, the window carries the loader logo and progress bar, and the main datafile
 * supplies the palette. The helpers report their own errors through fail, so init_game just passes
 * their 0 on. Check mode (qzrcheck) skips the window, devices, data and profile and ends once the
 * player slot exists.
 */
#include "game/shell/startup.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_filelist.h"
#include "a4/a4_input.h"
#include "a4/a4_packfile.h"
#include "a4/a4_system.h"
#include "a4/a4_timer.h"
#include "config/skyhop_passwords.h"
#include "config/skyhop_version.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/config_file.h"
#include "game/records/custom.h"
#include "game/records/directories.h"
#include "game/records/hisc.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/records/profile_list.h"
#include "game/records/profile_sync.h"
#include "game/shell/ads.h"
#include "game/shell/datafile_check.h"
#include "game/shell/game_options.h"
#include "game/frontend/dialog_hooks.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/main_menu.h"
#include "game/shell/gamepad_setup.h"
#include "game/shell/loader_screen.h"
#include "game/shell/timers.h"
#include "game/frontend/window_state.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "game/sim/player.h"
#include "game/sim/rand.h"
#include "game/sim/calendar.h"
#include "platform/plat_sdl.h"
#include "platform/port_config.h"
#include "sound/a4_sound.h"

// Becomes 1 only at the two successful ends of init_game. uninit_game saves the config and profile
// only when it is set, so a start-up that broke off half way does not write its partial state over
// them.
int init_ok = 0;
// Points into the main datafile and owns nothing; it goes stale when data is unloaded, so shutdown
// clears it together with data.
BITMAP* gameover_bmp = nullptr;

namespace {

constexpr const char* GUEST = "guest";
constexpr const char* CONFIG_NAME = "hopper.cfg";

// The calendar of a virtual-clock run: a fixed day (2023-11-14) plus the
// virtual seconds since the run started.
int64_t virtual_calendar_seconds()
{
    // Whole seconds only: 2,900,000,000 virtual nanoseconds add 2 and give 1700000002.
    return 1700000000 + static_cast<int64_t>(plat_ticks_ns() / 1000000000u);
}

// The data password stays scrambled in the program until the moment it is
// needed.
std::array<char, 7> init_string = skyhop_scrambled_data_password();
// XOR with the same key undoes itself, so a second pass would scramble the password again; this
// flag limits it to one.
bool init_string_plain = false;

// Unscrambles in place on the first call and returns a pointer to the static array, so the result
// stays valid for the whole run. The key must not be longer than the array's seven bytes.
const char* data_password()
{
    if (!init_string_plain) {
        for (size_t i = 0; i < skyhop_scramble_key.size(); ++i)
            init_string[i] = static_cast<char>(static_cast<unsigned char>(init_string[i]) ^ skyhop_scramble_key[i]);
        init_string_plain = true;
    }
    return init_string.data();
}

// Leaves graphics mode before showing the message. The result is always 0, so a caller can report
// and give up in one return statement.
int fail(const char* message)
{
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    // The text goes through "%s" because it may hold a folder path, where a percent sign would
    // otherwise be read as a format.
    allegro_message("%s", message);
    return 0;
}

// A "hopper.cfg" that is there but cannot be read would be replaced by the
// defaults at the next save, losing every option and table; it is kept
// aside instead.
void keep_unreadable_config_aside()
{
    // A file that does not exist, as on a first start, also returns early: there is nothing to
    // keep.
    char path[2048];
    if (!plat_resolve_write(CONFIG_NAME, path, sizeof path) || !SDL_GetPathInfo(path, nullptr))
        return;
    // Room for the longest path, 2047 characters, plus ".bad" and the terminator.
    char bad[2100];
    std::snprintf(bad, sizeof bad, "%s.bad", path);
    if (SDL_RenamePath(path, bad))
        log2file(" kept the unreadable %s as %s.bad", CONFIG_NAME, CONFIG_NAME);
    else
        log2file(" *** could not keep the unreadable %s aside", CONFIG_NAME);
}

bool profiles_dir_is_folder(const char* dir)
{
    int attributes = 0;
    // The mask only widens what may match, so hidden or read-only folders are found, but plain
    // files match too. The returned attributes decide.
    return file_exists(dir, FA_DIREC | FA_HIDDEN | FA_SYSTEM | FA_RDONLY | FA_ARCH, &attributes) &&
           (attributes & FA_DIREC);
}

bool set_graphics_mode()
{
    if (options.fullscreen == 0) {
        log2file("Setting windowed mode 640x480");
        if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) == 0) {
            window = 1;
        } else {
            log2file(" *** failed");
            options.fullscreen = -1;
        }
    }
    if (options.fullscreen != 0) {
        log2file("Setting fullscreen mode 640x480");
        if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 640, 480, 0, 0) != 0) {
            log2file(" *** failed");
            fail("Failed to set graphics mode.");
            return false;
        }
        window = 0;
    }
    if (!screen) {
        log2file("ERROR: screen was not set");
        fail("For some reason, the game failed to go into\ngraphics mode. Try starting the game again.\n\n"
             "If this problem persists,\nplease visit " SKYHOP_WEBSITE);
        return false;
    }
    return true;
}

// Falls back in three steps: the profile named in the options, then the guest profile, then a
// newly created guest. The options finally take the name of whichever was obtained, so a missing
// "bob" leaves "guest" there.
bool load_current_profile()
{
    char dir[1024];
    get_profiles_dir(dir, sizeof dir);
    log2file("Checking profile directory");
    // A plain file of that name is no profiles folder.
    if (!profiles_dir_is_folder(dir)) {
        log2file("  does not exist, trying to create");
        port_mkdir(dir);
        // Looks again instead of relying on port_mkdir, which also catches a plain file occupying
        // the name.
        if (!profiles_dir_is_folder(dir)) {
            log2file("  *** failed!");
            char message[1100];
            std::snprintf(message, sizeof message, "Failed to create profile directory %s", dir);
            fail(message);
            return false;
        }
    }
    log2file("Checking available profiles");
    progress_bar();
    rebuild_profile_list(nullptr);
    log2file("Loading profile");
    progress_bar();
    log2file(" loading '%s'", options.profile_name);
    destroy_profile(profile);
    profile = load_profile(options.profile_name);
    if (!profile) {
        log2file(" profile not found '%s'", options.profile_name);
        log2file(" trying to load default profile '%s'", GUEST);
        profile = load_profile(GUEST);
    }
    if (!profile) {
        log2file(" profile not found '%s'", GUEST);
        profile = create_profile(GUEST, 1);
        if (!profile) {
            log2file("  *** failed!");
            fail("Failed create profile.");
            return false;
        }
        log2file(" created profile '%s'", profile->name);
    }
    // A loaded name passed the profile-name check, which keeps it shorter
    // than the options' field.
    const size_t n = std::min(std::strlen(profile->name), sizeof options.profile_name - 1);
    std::memcpy(options.profile_name, profile->name, n);
    options.profile_name[n] = '\0';
    syncOptionsFromProfile();
    return true;
}

// Missing sounds do not stop start-up: the function returns nothing and only records "no sound" in
// sfx_file.
void load_sounds_datafile()
{
    log2file("Loading SFX");
    progress_bar();
    log2file(" loading sounds");
    packfile_password(data_password());
    DATAFILE* sfx = load_datafile_callback("data/sfx15.dat", datafile_callback);
    // Cleared straight after the load, so that files opened later are not read with this password.
    packfile_password(nullptr);
    if (sfx) {
        std::snprintf(sfx_file, sizeof sfx_file, "sfx15.dat");
        log2file(" sfx15.dat loaded");
        log2file("Getting sounds from data file");
        progress_bar();
        // The slots must be filled before sfx is unloaded, and must not rely on it afterwards;
        // shutdown frees them separately.
        fill_sample_slots(sfx);
        log2file("Releasing ogg datafile.");
        unload_datafile(sfx);
    } else {
        log2file(" could not load data/sfx15.dat");
        std::snprintf(sfx_file, sizeof sfx_file, "no sound");
        log2file(" no sounds loaded");
    }
}

// The start floors a profile may choose: up to its best floor's hundreds,
// never outside 0 to 9 whatever the file said.
void clamp_start_floor()
{
    // A best floor of 437 gives 4, so a start floor of 7 drops to 4; 1250 gives 9, and a negative
    // best floor gives 0.
    const int highest = std::clamp(profile->best_floor > 999 ? 9 : profile->best_floor / 100, 0, 9);
    profile->start_floor = std::clamp(profile->start_floor, 0, highest);
}

}  // namespace

// Returns 1 when the program is ready and 0 on failure. Whatever was already made stays in place
// on failure, for uninit_game to release.
int init_game(int argc, char** argv)
{
    init_ok = 0;
    log2file("\nINIT GAME");
    packfile_password(nullptr);

    char title[64];
    std::snprintf(title, sizeof title, "Sky Hopper v%s", SKYHOP_VERSION);
    set_window_title(title);
    qbtads_start();

    if (!parse_game_options(argc, argv))
        return 0;

    // The tables come before load_config because the config file holds them as well as the
    // options.
    log2file("Creating hiscore tables");
    if (!make_hisc_tables()) {
        log2file(" *** failed");
        return fail("Failed reserve memory for highscore table.");
    }

    log2file("Initiating controls");
    init_control(&ctrl);

    log2file("Loading config file");
    // Check mode never writes, so it leaves even an unreadable file alone.
    if (!load_config() && !qzrcheck)
        keep_unreadable_config_aside();
    // Set after load_config, so the port's own setting has the last word over the loaded options.
    options.fullscreen = port_config_fullscreen() ? -1 : 0;
    if (cmdline_profile_name[0]) {
        log2file("Setting last profile");
        std::snprintf(options.profile_name, sizeof options.profile_name, "%s", cmdline_profile_name);
    }

    if (!qzrcheck) {
        ++options.times_started;
        log2file("Game started %d times", options.times_started);
        set_color_depth(desktop_color_depth());
        if (!set_graphics_mode())
            return 0;

        install_mouse();
        enable_hardware_cursor();
        select_mouse_cursor(2);
        if (window == 1)
            show_mouse(screen);
        // The screen's creation number tells one screen from another; a
        // pointer would not fit the log's integer.
        log2file("Graphics mode set. (screen = %d)", screen->serial);
        draw_please_wait();

        if (!show_loader_logo(SKYHOP_LOADER_PASSWORD))
            return fail("Failed to load loader datafile.");

        log2file("Setting focus modes");
        set_display_switch_mode(window == 0 ? 4 : 3);
        log2file("Setting focus callbacks");
        install_window_callbacks();
        install_dialog_hooks();

        // A run on the virtual clock reads its calendar from that clock, so
        // its games get the same map seeds on every machine and every run.
        if (plat_virtual_clock())
            sim_set_calendar(virtual_calendar_seconds);
        rand_seed_startup(rand_time_seed());

        log2file("Installing timers");
        progress_bar();
        install_timers();
        cycle_count = 0;

        log2file("Installing keyboard");
        progress_bar();
        install_keyboard();

        log2file("Installing sound");
        progress_bar();
        install_sound(-1, -1, nullptr);

        log2file("Installing joystick/gamepad");
        progress_bar();
        setup_gamepad();

        log2file("Reserving memory");
        progress_bar();
        // Created after set_color_depth, since Allegro gives a new bitmap the current colour
        // depth.
        swap_screen = create_bitmap(640, 480);
        if (!swap_screen) {
            log2file(" *** failed");
            return fail("Failed reserve memory screen buffers.");
        }

        log2file("Loading data");
        // Has to precede the load, because Allegro converts bitmaps while reading them.
        set_color_conversion(0xFFFFFF);
        progress_bar();
        packfile_password(data_password());
        data = load_datafile_callback("data/data.dat", datafile_callback_slow);
        packfile_password(nullptr);
        // An unusable datafile is treated like one that failed to load. Code further down indexes
        // entries such as 0 and 55 directly, without a check of its own.
        if (data && !main_datafile_usable(data)) {
            unload_datafile(data);
            data = nullptr;
        }
        if (!data) {
            log2file(" *** failed");
            return fail("Failed to load datafile.");
        }
    }

    log2file("Initiating player");
    progress_bar();
    if (!init_player_slot()) {
        log2file(" *** failed");
        return fail("Failed to allocate memory for player.");
    }

    // Check mode must leave here: it loaded no datafile, and the next step reads data[0].
    if (qzrcheck) {
        play_check_mode = 1;
        init_ok = 1;
        return 1;
    }

    RGB* main_palette = static_cast<RGB*>(data[0].dat);
    // Forces colour 0 to black in the loaded datafile itself, before set_palette uses the same
    // entries below.
    main_palette[0] = {0, 0, 0, 0};
    gameover_bmp = static_cast<BITMAP*>(data[55].dat);

    if (!load_current_profile())
        return 0;

    log2file("Checking available characters");
    progress_bar();
    // Needs the profile's character, so it can only run once a profile is loaded.
    if (!check_characters(profile->character)) {
        log2file(" *** no characters available");
        return fail("No characters available.\nPlease reinstall game or add custom characters.\nRefer to readme.txt.");
    }
    set_palette(main_palette);

    load_sounds_datafile();

    log2file("Setting menu values");
    play_eyecandy = options.eyecandy;
    // Done before the menu values are set, so the menu starts from a floor within range.
    clamp_start_floor();
    set_menu_values();

    log2file("Cleaning up");
    progress_bar();
    log2file("Welcome to Sky Hopper");
    progress_bar();
    welcome_wait();

    rand_seed_effects_startup();
    fadeOut(16);
    clear_to_color(screen, 0);
    vsync();
    // Drops keys pressed during loading and the welcome wait, which would otherwise reach the
    // menu.
    clear_keybuf();

    init_ok = 1;
    return 1;
}
