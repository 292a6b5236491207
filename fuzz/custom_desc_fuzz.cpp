// Description files of character folders, from anywhere. The bytes are
// parsed and every name they give must either be refused or become a path
// inside the character's folder; then they serve as the description of a
// character in a scratch data folder (which holds a frames picture, a
// picture a frame short, a datafile and sound files for them to name), and
// the character is checked, loaded for a game and released.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_datafile.h"
#include "a4/a4_datafile_write.h"
#include "game/glue/log2file.h"
#include "game/records/custom.h"
#include "game/records/custom_desc.h"
#include "game/records/loadpng.h"
#include "game/records/savepng.h"
#include "platform/plat_sdl.h"
#include "sound/a4_sound.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch;
fs::path folder;  // characters/c in the data folder

void quiet_alert(const char*, const char*) {}

void write_file(const fs::path& p, const void* data, size_t size)
{
    std::ofstream(p, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Frames of 6 x 8 pixels (border index 1, body 2, transparent 0) on index
// 255, with a gap of two columns.
void save_strip(const fs::path& p, int frames)
{
    BITMAP* b = create_bitmap_ex(8, 2 + frames * 8, 10);
    clear_to_color(b, 255);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 6; ++x) putpixel(b, 2 + 8 * f + x, 1 + y, x == 0 || y == 0 ? 1 : (x < 3 ? 2 : 0));
    PALETTE pal{};
    pal[1].r = 63;
    pal[2].b = 63;
    save_png(p.c_str(), b, pal);
    destroy_bitmap(b);
}

void save_wav(const fs::path& p)
{
    const uint8_t wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                           1,   0,   1,   0,   0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0,
                           'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 200, 60, 128};
    write_file(p, wav, sizeof wav);
}

// Palette, fifteen frames, two sample objects and a placeholder.
void save_dat(const fs::path& p)
{
    std::vector<DATAFILE> d;
    std::vector<uint8_t> pal(1024, 20);
    d.push_back({pal.data(), DAT_PALETTE, 1024, nullptr});
    std::vector<BITMAP*> frames;
    for (int i = 0; i < 15; ++i) {
        BITMAP* b = create_bitmap_ex(32, 4 + i, 5);
        clear_to_color(b, 0xFF00FF);
        putpixel(b, 0, 0, 0x123456);
        frames.push_back(b);
        d.push_back({b, DAT_BITMAP, 0, nullptr});
    }
    SAMPLE* s[2] = {create_sample(8, 0, 8000, 4), create_sample(16, 1, 22050, 3)};
    for (SAMPLE* x : s) {
        std::memset(x->data, 0x80, x->len * (x->bits / 8) * (x->stereo ? 2 : 1));
        d.push_back({x, DAT_SAMPLE, 0, nullptr});
    }
    uint8_t tail[3] = {1, 2, 3};
    d.push_back({tail, DAT_DATA, 3, nullptr});
    d.push_back({nullptr, -1, 0, nullptr});
    a4_save_datafile(p.c_str(), d.data(), "wp");
    for (BITMAP* b : frames) destroy_bitmap(b);
    for (SAMPLE* x : s) destroy_sample(x);
}

void cleanup()
{
    destroy_custom_data(&custom);
    plat_shutdown();
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

void prepare()
{
    char dir[] = "/tmp/custom_desc_fuzz.XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    scratch = dir;
    folder = scratch / "data" / "characters" / "c";
    fs::create_directories(folder / "sub");
    fs::create_directories(scratch / "user");
    fs::create_directories(scratch / "data" / "characters" / "other");

    std::string prog = "fuzz", h = "--headless", u = "--user-dir", ud = (scratch / "user").string(), d = "--data",
                dd = (scratch / "data").string();
    char* argv[] = {prog.data(), h.data(), u.data(), ud.data(), d.data(), dd.data()};
    if (!plat_init(6, argv)) std::abort();
    // The log would grow with every run; check mode keeps it silent.
    qzrcheck = 1;
    set_color_depth(32);
    set_color_conversion(0xFFFFFF);
    register_png_file_type();
    custom_set_alert(quiet_alert);

    save_strip(folder / "frames.png", 15);
    save_strip(folder / "short.png", 14);
    save_strip(scratch / "data" / "characters" / "other" / "frames.png", 15);
    save_dat(folder / "c.dat");
    save_wav(folder / "a.wav");
    save_wav(folder / "sub" / "b.wav");
    save_wav(scratch / "data" / "characters" / "other" / "x.wav");
    std::atexit(cleanup);
}

// A path built from a description's name stays in the character's folder.
void check_paths(const custom_desc& d)
{
    for (const custom_desc_line& l : d.lines) {
        char path[CUSTOM_PATH_SIZE];
        if (!custom_file_path(path, sizeof path, "c", l.file.c_str())) continue;
        if (std::strncmp(path, "characters/c/", 13) != 0 || path[13] == '\0') std::abort();
        std::string p = std::string("/") + path + "/";
        for (char& ch : p)
            if (ch == '\\') ch = '/';
        if (p.find("/../") != std::string::npos || l.file.find(':') != std::string::npos) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (scratch.empty()) prepare();

    custom_desc d;
    custom_desc_parse(data, size, &d);
    check_paths(d);

    write_file(folder / "c.txt", data, size);
    int uses_datafile = 0;
    PALETTE pal;
    BITMAP* preview = load_character_bmp("c", &uses_datafile, pal);
    destroy_bitmap(preview);

    init_custom(&custom, "c", uses_datafile);
    if (load_frames(&custom)) {
        if (!custom.frames[14]) std::abort();
        load_sounds(&custom);
    }
    destroy_custom_data(&custom);
    return 0;
}
