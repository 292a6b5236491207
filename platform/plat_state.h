// State shared by the platform service files (start-up, paths, events).
// Private to platform/: other layers use plat_sdl.h.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t PLAT_DIR_MAX = 1024;  // folder texts hold at most 1023 characters
constexpr int PLAT_MAX_ASSET_DIRS = 5;

struct plat_dirs {
    char user[PLAT_DIR_MAX];
    char assets[PLAT_MAX_ASSET_DIRS][PLAT_DIR_MAX];
    int asset_count;
};

extern plat_dirs g_plat_dirs;

// Chooses the user folder and the data folders from the command line, the
// environment and SDL's folders (called by plat_init).
void plat_setup_dirs(int argc, char** argv);

// Copies `src` into a folder text with a trailing separator. False when it
// would not fit whole: a cut path would name another folder.
bool plat_copy_dir_text(char (&dst)[PLAT_DIR_MAX], const char* src);

// The value after the first argument equal to `name` (exact case), or null.
const char* plat_option_value(int argc, char** argv, const char* name);

// Sets the virtual clock's reading (headless runs start it at zero).
void plat_set_virtual_time_ns(uint64_t ns);

// Headless runs: SIGINT and SIGTERM become quit requests.
void plat_install_signal_handlers();
bool plat_signal_quit_pending();
void plat_clear_signal_quit();
