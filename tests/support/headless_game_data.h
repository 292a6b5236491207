// The start of every test that draws with the game's own data set: the
// platform headless on a user folder of the test's own, 32-bit colour as the
// game sets it, the PNG type registered, and the build's "data.dat" loaded
// with its password. Call through ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_datafile.h"
#include "a4/a4_packfile.h"
#include "config/skyhop_passwords.h"
#include "game/records/loadpng.h"
#include "platform/plat_sdl.h"

inline void open_headless_game_data(const std::string& user_dir, DATAFILE** data)
{
    const std::filesystem::path bin(SKYHOP_BINARY_DIR);
    ASSERT_TRUE(std::filesystem::exists(bin / "data/data.dat")) << "the build did not generate the data set";
    std::string prog = "skyhopper", h = "--headless", u = "--user-dir", ud = user_dir, d = "--data",
                dd = bin.string();
    char* argv[] = {prog.data(), h.data(), u.data(), ud.data(), d.data(), dd.data()};
    ASSERT_TRUE(plat_init(6, argv));
    set_color_depth(32);
    set_color_conversion(0xFFFFFF);
    solid_mode();
    register_png_file_type();
    packfile_password(SKYHOP_DATA_PASSWORD);
    *data = load_datafile((bin / "data/data.dat").c_str());
    packfile_password(nullptr);
    ASSERT_NE(*data, nullptr);
}
