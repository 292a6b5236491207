/*
 * Checks that pictures saved as PNG come back with the same pixels, depth, palette and alpha, and
 * that folder and file names are built within the caller's buffer. The picture tests mostly make a
 * tiny bitmap, save it to a scratch path, load it and compare; the rest start from an SDL surface,
 * a fixture or a broken file. Each picture test sets up its DepthGuard before it makes or loads a
 * bitmap. The folder tests look at both the text written and the returned flag, since a name can
 * be written even when the flag is false.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_file_posix.h"
#include "a4/a4_image.h"
#include "game/records/directories.h"
#include "game/records/loadpng.h"
#include "game/records/savepng.h"
#include "platform/png_io.h"
#include "tests/support/depth_guard.h"
#include "tests/support/exact_buffer.h"
#include "tests/support/files.h"
#include "tests/support/scratch.h"

TEST(PngRecords, PalettedRoundTripKeepsIndexesAndPalette)
{
    DepthGuard g(8, 0);
    PALETTE pal{};
    // Palette parts run from 0 to 63, so red rises and green falls over 64 entries and then
    // repeats: entry 70 has red 6 and green 57.
    for (int i = 0; i < 256; ++i) pal[i] = {static_cast<unsigned char>(i % 64), static_cast<unsigned char>(63 - i % 64), 17, 0};
    BITMAP* b = create_bitmap_ex(8, 5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) putpixel(b, x, y, x * 50 + y);
    // The pixels written above are all different and fit a byte, the largest being 4 * 50 + 2 =
    // 202, so swapped rows or columns would be noticed.
    std::string path = scratch_path("pal.png");
    ASSERT_EQ(save_png(path.c_str(), b, pal), 0);
    PALETTE back{};
    BITMAP* r = load_png(path.c_str(), back);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->depth, 8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(getpixel(r, x, y), x * 50 + y);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(back[i].r, pal[i].r);  // 6 -> 8 -> 6 bits loses nothing
        EXPECT_EQ(back[i].g, pal[i].g);
    }
    destroy_bitmap(r);

    std::string none = scratch_path("nopal.png");
    // A file left by an earlier run would spoil the check below that a refused save creates
    // nothing.
    std::filesystem::remove(none);
    // An 8-bit bitmap holds only indexes, so without a palette there are no colours to store and
    // the save fails.
    EXPECT_EQ(save_png(none.c_str(), b, nullptr), -1);
    EXPECT_FALSE(std::filesystem::exists(none));
    destroy_bitmap(b);
}

TEST(PngRecords, TrueColourAndAlpha)
{
    DepthGuard g(32, 0xFFFFFF);
    BITMAP* b = create_bitmap_ex(32, 2, 1);
    putpixel(b, 0, 0, makecol32(10, 20, 30));
    putpixel(b, 1, 0, makecol32(40, 50, 60));
    std::string path = scratch_path("rgb.png");
    ASSERT_EQ(save_png(path.c_str(), b, nullptr), 0);
    auto bytes = read_bytes(path);
    ASSERT_GT(bytes.size(), 25u);
    // Byte 25 is the colour type in a PNG header: 8 bytes of signature, 8 of chunk length and
    // name, 8 of width and height, 1 of bit depth. 2 means RGB and 6 means RGB with alpha.
    EXPECT_EQ(bytes[25], 2);  // alpha 0 everywhere: RGB
    PALETTE got{};
    BITMAP* r = load_png(path.c_str(), got);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->depth, 32);
    EXPECT_EQ(getpixel(r, 1, 0), makecol32(40, 50, 60));
    EXPECT_EQ(got[0].r, 63);  // true-colour images report the 3-3-2 palette
    destroy_bitmap(r);

    // One pixel with alpha is enough to change the type of the whole file. The other pixel keeps
    // alpha 0.
    putpixel(b, 1, 0, makeacol32(40, 50, 60, 99));
    ASSERT_EQ(save_png(path.c_str(), b, nullptr), 0);
    bytes = read_bytes(path);
    EXPECT_EQ(bytes[25], 6);
    r = load_png(path.c_str(), nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->depth, 32);
    EXPECT_EQ(geta32(getpixel(r, 1, 0)), 99);
    EXPECT_EQ(getr32(getpixel(r, 1, 0)), 40);
    destroy_bitmap(r);
    destroy_bitmap(b);
}

TEST(PngRecords, TranslucentPaletteEntryLoadsAsTrueColour)
{
    DepthGuard g(32, 0);
    SDL_Surface* s = SDL_CreateSurface(2, 1, SDL_PIXELFORMAT_INDEX8);
    // The palette belongs to the surface and goes with it, so it is not destroyed separately.
    SDL_Palette* p = SDL_CreateSurfacePalette(s);
    SDL_Color c[2] = {{255, 0, 0, 255}, {0, 0, 255, 100}};
    SDL_SetPaletteColors(p, c, 0, 2);
    // Pixel 1 uses the translucent entry. A bitmap palette has no room for alpha, so the picture
    // must load as 32-bit for the 100 to survive.
    static_cast<Uint8*>(s->pixels)[1] = 1;
    std::string path = scratch_path("trns.png");
    ASSERT_TRUE(png_io_save_surface(path.c_str(), s));
    SDL_DestroySurface(s);
    BITMAP* r = load_png(path.c_str(), nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->depth, 32);
    EXPECT_EQ(geta32(getpixel(r, 1, 0)), 100);
    EXPECT_EQ(getb32(getpixel(r, 1, 0)), 255);
    destroy_bitmap(r);

    // Seven bytes or fewer never reach the decoder; damage gives nothing.
    std::string tiny = scratch_path("tiny.png");
    // The length is given by hand: these are the first seven of the eight signature bytes, one too
    // few to be recognised.
    write_text(tiny, std::string_view("\x89PNG\r\n\x1a", 7));
    EXPECT_EQ(load_png(tiny.c_str(), nullptr), nullptr);
    EXPECT_EQ(load_png(scratch_path("missing.png").c_str(), nullptr), nullptr);
}

// The game loads PNG files with 16 bits per sample as it loads 8-bit ones
// (fixtures: every sample's two bytes equal, so the 8-bit value is exact).
TEST(PngRecords, SixteenBitFilesLoad)
{
    DepthGuard g(32, 0xFFFFFF);
    const std::string dir = SKYHOP_SOURCE_DIR "/tests/fixtures/images/";
    BITMAP* rgb = load_png((dir + "rgb16.png").c_str(), nullptr);
    ASSERT_NE(rgb, nullptr);
    ASSERT_EQ(rgb->w, 3);
    ASSERT_EQ(rgb->h, 2);
    EXPECT_EQ(getpixel(rgb, 0, 0), makecol32(255, 0, 0));
    EXPECT_EQ(getpixel(rgb, 2, 0), makecol32(0, 0, 255));
    // A sample with two equal bytes is 257 times its 8-bit value: 10 is stored as 2570 and comes
    // back as exactly 10.
    EXPECT_EQ(getpixel(rgb, 0, 1), makecol32(10, 20, 30));
    EXPECT_EQ(getpixel(rgb, 1, 1), makecol32(200, 100, 50));
    destroy_bitmap(rgb);

    BITMAP* grey = load_png((dir + "grey_alpha16.png").c_str(), nullptr);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->depth, 32);
    // A grey sample is spread over red, green and blue, and its alpha is kept beside it.
    EXPECT_EQ(getpixel(grey, 0, 0), makeacol32(64, 64, 64, 255));
    EXPECT_EQ(getpixel(grey, 1, 0), makeacol32(200, 200, 200, 128));
    destroy_bitmap(grey);
}

TEST(PngRecords, RegisteredAsImageType)
{
    DepthGuard g(24, 0);
    // Must come before the general save and load calls below, which pick the format by the file's
    // extension.
    register_png_file_type();
    BITMAP* b = create_bitmap_ex(24, 3, 3);
    putpixel(b, 2, 2, 0x0A0B0C);
    // The extension is in capitals to show that its case does not matter.
    std::string path = scratch_path("reg.PNG");
    ASSERT_EQ(save_bitmap(path.c_str(), b, nullptr), 0);
    BITMAP* r = load_bitmap(path.c_str(), nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->depth, 24);
    EXPECT_EQ(getpixel(r, 2, 2), 0x0A0B0C);
    destroy_bitmap(r);
    destroy_bitmap(b);
}

TEST(Directories, Names)
{
    char buf[64];
    EXPECT_TRUE(get_profiles_dir(buf, sizeof buf));
    EXPECT_STREQ(buf, "profiles");
    EXPECT_TRUE(get_profile_dir_for_profile(buf, sizeof buf, "ann"));
    EXPECT_STREQ(buf, "profiles/ann/");
    EXPECT_TRUE(get_logfile_path(buf, sizeof buf));
    EXPECT_STREQ(buf, "log.txt");
    EXPECT_TRUE(get_configfile_path(buf, sizeof buf));
    EXPECT_STREQ(buf, "hopper.cfg");
    // There is no such folder: the call reports false and still leaves an empty string, not the
    // text of the call before.
    EXPECT_FALSE(get_custom_characters_dir(buf, sizeof buf));
    EXPECT_STREQ(buf, "");
    char small[8];
    // Only the text matters here. Eight bytes hold seven characters of "characters/rodney/" and
    // the terminator.
    get_character_dir(small, sizeof small, "rodney");
    EXPECT_STREQ(small, "charact");  // cut to the buffer

    // Wherever the name resolves to (the user folder once the platform has
    // started, else the current folder), a folder there counts.
    char where[2048];
    ASSERT_TRUE(a4_resolve_read("characters/test_bob", where, sizeof where));
    // The flag tells whether the character's folder exists, so one is made where the name resolves
    // to. "test_nobody" has none and gives false.
    std::filesystem::create_directories(where);
    EXPECT_TRUE(get_character_dir(buf, sizeof buf, "test_bob"));
    EXPECT_STREQ(buf, "characters/test_bob/");
    EXPECT_FALSE(get_character_dir(buf, sizeof buf, "test_nobody"));
    // Takes away only the innermost folder, which is empty, so a later run starts without it.
    std::filesystem::remove(where);
}

// The folder and file names fit a buffer of exactly their size, terminator
// included; a buffer one byte short gets the name cut, never a byte
// written past it.
TEST(Directories, NamesFitBuffersOfExactlyTheirSize)
{
    const struct {
        const char* name;
        // Wraps each function to the same shape, buffer and size, with any profile or character
        // name already filled in.
        std::function<void(char*, int)> call;
    } cases[] = {
        {"profiles", [](char* d, int n) { get_profiles_dir(d, n); }},
        {"profiles/ann/", [](char* d, int n) { get_profile_dir_for_profile(d, n, "ann"); }},
        {"characters/rodney/", [](char* d, int n) { get_character_dir(d, n, "rodney"); }},
        {"log.txt", [](char* d, int n) { get_logfile_path(d, n); }},
        {"hopper.cfg", [](char* d, int n) { get_configfile_path(d, n); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const int len = static_cast<int>(name.size());
        // For "log.txt", with 7 characters, a buffer of 8 takes the whole name, 7 gives "log.tx",
        // and 1 has room for the terminator alone.
        EXPECT_EQ(fill_exact(len + 1, c.call), name);
        EXPECT_EQ(fill_exact(len, c.call), name.substr(0, name.size() - 1));
        EXPECT_EQ(fill_exact(1, c.call), "");
    }
    // Even the function that has no name to give must write its terminator within a single byte.
    EXPECT_EQ(fill_exact(1, [](char* d, int n) { get_custom_characters_dir(d, n); }), "");
}
