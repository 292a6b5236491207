#include "game/shell/game_options.h"

#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>

#include "a4/a4_filename.h"
#include "config/skyhop_version.h"
#include "game/check/check_args.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "game/glue/log2file.h"
#include "platform/plat_sdl.h"

int dropped_file_is_not_a_replay = 0;
char cmdline_profile_name[32];

namespace {

void fail_message(const char* message)
{
    // Check mode has no window; its messages go where the platform puts them.
    plat_message_box(SKYHOP_TITLE, message);
}

REPLAY* load_command_line_replay(const char* name)
{
    char path[2048];
    resolve_command_line_file(name, path, sizeof path);
    return load_replay(path);
}

}  // namespace

void resolve_command_line_file(const char* name, char* out, int size)
{
    std::snprintf(out, static_cast<size_t>(size), "%s", name);
    if (plat_is_absolute(name))
        return;
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(name, &info) || info.type != SDL_PATHTYPE_FILE)
        return;
    char* cwd = SDL_GetCurrentDirectory();
    if (!cwd)
        return;
    // SDL's current folder ends with a separator.
    if (std::snprintf(out, static_cast<size_t>(size), "%s%s", cwd, name) >= size)
        std::snprintf(out, static_cast<size_t>(size), "%s", name);
    SDL_free(cwd);
}

bool parse_game_options(int argc, char** argv)
{
    if (argc > 2) {
        const check_args a = parse_check_args(argc, argv);
        const bool check = a.check;
        const char* file = a.file;
        if (!check) {
            char message[1100];
            std::snprintf(message, sizeof message, "<%s>\nis not a valid option.", argv[1]);
            fail_message(message);
            log2file("*** Erroneous option (%s)", argv[1]);
            dropped_file_is_not_a_replay = 1;
            return false;
        }
        log2file("Loading %s", argv[2]);
        // No file argument at all is reported like an unreadable replay.
        demo = file ? load_command_line_replay(file) : nullptr;
        if (!demo) {
            print_check_error(file);
            log2file("*** Failed!");
            dropped_file_is_not_a_replay = 1;
            return false;
        }
        qzrcheck = 1;
        log2file("QZRCHECK activated, checking <%s>", file);
        return true;
    }
    if (argc == 2) {
        log2file("Loading %s", argv[1]);
        demo = load_command_line_replay(argv[1]);
        if (demo)
            return true;
        // Otherwise it may be a profile file: its name without folders and
        // extension names the profile. Loading it proves it usable; start-up
        // loads it again as the current profile.
        char name[sizeof cmdline_profile_name];
        std::snprintf(name, sizeof name, "%s", get_filename(argv[1]));
        if (char* dot = std::strrchr(name, '.'))
            *dot = '\0';
        if (PROFILE* p = load_profile(name)) {
            destroy_profile(p);
            std::snprintf(cmdline_profile_name, sizeof cmdline_profile_name, "%s", name);
            return true;
        }
        char message[1100];
        std::snprintf(message, sizeof message, "The file\n<%s>\nis not a valid Sky Hopper profile.",
                      get_filename(argv[1]));
        fail_message(message);
        log2file("*** Failed!");
        dropped_file_is_not_a_replay = 1;
        return false;
    }
    return true;
}
