// Character folders built in the test's scratch folder, with the platform
// started on them: the scratch "data" folder is the only data folder (and
// the current folder, so nothing else is found), "user" the user folder.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_datafile_write.h"
#include "game/glue/log2file.h"
#include "game/records/custom.h"
#include "game/records/loadpng.h"
#include "game/records/savepng.h"
#include "platform/plat_sdl.h"
#include "sound/a4_sound.h"

namespace custom_test {

namespace fs = std::filesystem;

inline std::vector<std::string>& alerts()
{
    static std::vector<std::string> a;
    return a;
}

// Both lines of each alert, joined by " / ".
inline void capture_alert(const char* l1, const char* l2)
{
    alerts().push_back(std::string(l1 ? l1 : "") + " / " + (l2 ? l2 : ""));
}

inline std::string read_text(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<uint8_t> read_bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_bytes(const fs::path& p, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
}

inline void write_text(const fs::path& p, const std::string& text)
{
    write_bytes(p, std::vector<uint8_t>(text.begin(), text.end()));
}

// An 8-bit mono PCM WAV file of `frames` frames.
inline std::vector<uint8_t> wav_bytes(uint32_t frames, uint8_t value = 200)
{
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](unsigned v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    u32(36 + frames);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(11025);
    u32(11025);
    u16(1);
    u16(8);
    tag("data");
    u32(frames);
    b.insert(b.end(), frames, value);
    return b;
}

// The palette of the test pictures: index 255 the background (grey),
// index 1 the frame border (red), index 2 a body colour (blue), index 0
// transparent.
inline void test_palette(RGB* pal)
{
    for (int i = 0; i < 256; ++i) pal[i] = {20, 20, 20, 0};
    pal[0] = {0, 63, 0, 0};
    pal[1] = {63, 0, 0, 0};
    pal[2] = {0, 0, 63, 0};
}

struct strip_frame {
    int w, h, y;  // size and top row
};

// An 8-bit frames picture: frames left to right with a gap of 3 columns,
// each a rectangle with a border of index 1 along its top row and left
// column, index 0 (transparent) at its right half of the body, index 2 on
// its left half.
inline BITMAP* make_strip(const std::vector<strip_frame>& frames)
{
    int width = 3, height = 1;
    for (const strip_frame& f : frames) {
        width += f.w + 3;
        height = std::max(height, f.y + f.h + 2);
    }
    BITMAP* b = create_bitmap_ex(8, width, height);
    clear_to_color(b, 255);
    int x = 3;
    for (const strip_frame& f : frames) {
        for (int yy = 0; yy < f.h; ++yy)
            for (int xx = 0; xx < f.w; ++xx) {
                int c = (xx == 0 || yy == 0) ? 1 : (xx < f.w / 2 ? 2 : 0);
                putpixel(b, x + xx, f.y + yy, c);
            }
        x += f.w + 3;
    }
    return b;
}

inline std::vector<strip_frame> equal_frames(int n, int w = 10, int h = 12)
{
    std::vector<strip_frame> f;
    for (int i = 0; i < n; ++i) f.push_back({w, h, 1 + i % 3});
    return f;
}

inline void save_strip_png(const fs::path& p, const std::vector<strip_frame>& frames)
{
    fs::create_directories(p.parent_path());
    BITMAP* b = make_strip(frames);
    PALETTE pal;
    test_palette(pal);
    ASSERT_EQ(save_png(p.c_str(), b, pal), 0);
    destroy_bitmap(b);
}

// A character datafile: palette, `frames` 32-bit frames (w = 8 + i), then
// the given sound objects; every object past the frames that is not a
// sound is a raw placeholder.
struct dat_object {
    int type;
    std::vector<uint8_t> raw;  // raw bytes, or empty for a made object
    SAMPLE* sample = nullptr;
    BITMAP* bitmap = nullptr;
};

inline dat_object palette_object()
{
    PALETTE pal;
    test_palette(pal);
    dat_object o{DAT_PALETTE, std::vector<uint8_t>(1024)};
    std::memcpy(o.raw.data(), pal, 1024);
    return o;
}

inline dat_object frame_object(int i)
{
    BITMAP* b = create_bitmap_ex(32, 8 + i, 10);
    clear_to_color(b, 0xFF00FF);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            if (x == 0 || y == 0)
                putpixel(b, x, y, 0xFF0000);
            else if (x < b->w / 2)
                putpixel(b, x, y, 0x0000FF);
        }
    return {DAT_BITMAP, {}, nullptr, b};
}

inline void save_datafile(const fs::path& p, std::vector<dat_object> objs)
{
    fs::create_directories(p.parent_path());
    std::vector<DATAFILE> d;
    for (dat_object& o : objs) {
        void* dat = o.bitmap ? static_cast<void*>(o.bitmap)
                    : o.sample ? static_cast<void*>(o.sample)
                               : static_cast<void*>(o.raw.data());
        d.push_back({dat, o.type, static_cast<int>(o.raw.size()), nullptr});
    }
    d.push_back({nullptr, -1, 0, nullptr});
    ASSERT_TRUE(a4_save_datafile(p.c_str(), d.data(), "wp"));
    for (dat_object& o : objs) {
        destroy_bitmap(o.bitmap);
        destroy_sample(o.sample);
    }
}

// The standard datafile character: palette, 15 frames and `sounds` sample
// objects, then a placeholder object when `tail`.
inline std::vector<dat_object> datafile_objects(int sounds, bool tail)
{
    std::vector<dat_object> o{palette_object()};
    for (int i = 0; i < 15; ++i) o.push_back(frame_object(i));
    for (int i = 0; i < sounds; ++i) {
        SAMPLE* s = create_sample(8, 0, 11025, 10 + i);
        std::memset(s->data, 128, s->len);
        o.push_back({DAT_SAMPLE, {}, s});
    }
    if (tail) o.push_back({DAT_DATA, {1, 2, 3}});
    return o;
}

class CustomFixture : public ::testing::Test {
protected:
    fs::path root, data, user, old_cwd;

    void SetUp() override
    {
        // The test's own folder, also when several run in one process.
        root = fs::path(std::getenv("SKYHOP_TEST_TMP")) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        data = root / "data";
        user = root / "user";
        fs::create_directories(data / "characters");
        fs::create_directories(user);
        old_cwd = fs::current_path();
        fs::current_path(data);
        unsetenv("SKYHOP_USER_DIR");
        unsetenv("SKYHOP_DATA_DIR");
        start_platform(data);
        set_color_depth(32);
        set_color_conversion(0xFFFFFF);
        register_png_file_type();
        alerts().clear();
        custom_set_alert(capture_alert);
    }

    void start_platform(const fs::path& data_dir)
    {
        std::string prog = "skyhopper", h = "--headless", u = "--user-dir", ud = user.string(), d = "--data",
                    dd = data_dir.string();
        char* argv[] = {prog.data(), h.data(), u.data(), ud.data(), d.data(), dd.data()};
        // A platform another suite of this program left started keeps its
        // folders; this test's folders come with a start of its own.
        if (plat_started())
            plat_shutdown();
        ASSERT_TRUE(plat_init(6, argv));
        // As the game does at start: the log goes to the user folder from here.
        log_create();
    }

    void TearDown() override
    {
        destroy_custom_data(&custom);
        destroy_characters();
        custom_set_alert(nullptr);
        plat_shutdown();
        fs::current_path(old_cwd);
    }

    fs::path char_dir(const std::string& name) const { return data / "characters" / name; }

    void describe(const std::string& name, const std::string& text) const
    {
        write_text(char_dir(name) / (name + ".txt"), text);
    }

    std::string log() const { return read_text(user / "log.txt"); }

    bool alerted(const std::string& part) const
    {
        for (const std::string& a : alerts())
            if (a.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> listed() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < num_chars; ++i) names.emplace_back(characters[i].name);
        return names;
    }

    int index_of(const std::string& name) const
    {
        for (int i = 0; i < num_chars; ++i)
            if (name == characters[i].name) return i;
        return -1;
    }
};

}  // namespace custom_test
