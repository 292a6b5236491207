// What start-up does before a game can be drawn, for the benchmarks that
// draw with the generated data set: the platform headless on a user folder
// of the benchmark's own, the screen, "data.dat" and the shipped
// character's frames. False (and says why) when the build has no data set.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_datafile.h"
#include "a4/a4_packfile.h"
#include "a4/a4_system.h"
#include "config/skyhop_passwords.h"
#include "game/records/custom.h"
#include "game/records/loadpng.h"
#include "platform/plat_sdl.h"

inline bool bench_open_game_data(const char* user_folder_name, DATAFILE** out)
{
    const std::filesystem::path bin(SKYHOP_BINARY_DIR);
    const std::filesystem::path user = std::filesystem::temp_directory_path() / user_folder_name;
    std::error_code ec;
    std::filesystem::create_directories(user, ec);
    std::string prog = "skyhopper", h = "--headless", u = "--user-dir", ud = user.string(), d = "--data",
                dd = bin.string();
    char* argv[] = {prog.data(), h.data(), u.data(), ud.data(), d.data(), dd.data()};
    if (!plat_init(6, argv))
        return false;
    set_color_depth(32);
    set_color_conversion(0xFFFFFF);
    solid_mode();
    // Headless, the screen is a plain bitmap the frames are copied to.
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0)
        return false;
    register_png_file_type();
    packfile_password(SKYHOP_DATA_PASSWORD);
    *out = load_datafile((bin / "data/data.dat").c_str());
    packfile_password(nullptr);
    if (!*out) {
        std::fprintf(stderr, "no data set at %s (build the gamedata target)\n", (bin / "data/data.dat").c_str());
        return false;
    }
    if (check_characters("rodney_the_homeboy") != 1)
        return false;
    init_custom(&custom, characters[curr_char].name, characters[curr_char].uses_datafile);
    return load_frames(&custom) == 1;
}
