// Loading a character for a game: frames cut from a picture or taken from
// a datafile, sounds from files or datafile objects, and the release.
#include "a4/a4_draw.h"
#include "a4/a4_image.h"
#include "custom_fixture.h"

namespace {

using namespace custom_test;

using CustomLoad = CustomFixture;

const fs::path shipped_ogg = fs::path(SKYHOP_BINARY_DIR) / "characters" / "rodney_the_homeboy" / "jump_lo.ogg";

// Palette parts run from 0 to 63; the table widens them to 0 to 255, so 63 becomes 255. The result
// can be compared directly with a pixel of a loaded frame, which is 32 bits deep.
int colour(const RGB& c) { return makecol32(_rgb_scale_6[c.r], _rgb_scale_6[c.g], _rgb_scale_6[c.b]); }

TEST_F(CustomLoad, PictureFramesFollowTheScanningRule)
{
    // Frames of different sizes at different heights; the third starts
    // lower than the fourth, which the column scan must still take in order.
    std::vector<strip_frame> frames;
    // Each entry is width, height and top row. The third frame is 8 x 10 from row 5 and the fourth
    // 9 x 11 from row 2, so a scan going down the rows would meet the fourth first.
    for (int i = 0; i < 15; ++i) frames.push_back({6 + i, 8 + (i % 4), i == 2 ? 5 : 1 + i % 2});
    save_strip_png(char_dir("strip") / "frames.png", frames);
    // The tab and the trailing blanks belong to the test: the file name must be found without
    // them.
    describe("strip", "[frames]\tframes.png   \n");
    ASSERT_EQ(check_characters("strip"), 1);
    PALETTE pal;
    test_palette(pal);
    EXPECT_EQ(characters[0].palette[0].r, CUSTOM_PINK.r) << "index 0 becomes the mask colour";
    EXPECT_EQ(characters[0].palette[0].b, CUSTOM_PINK.b);

    init_custom(&custom, "strip", 0);
    ASSERT_EQ(load_frames(&custom), 1);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        BITMAP* f = custom.frames[i];
        ASSERT_EQ(f->w, frames[i].w);
        ASSERT_EQ(f->h, frames[i].h);
        // The three pixels lie on the frame's edges, so a cut that is off by one row or column
        // shows up in them as well as a wrong colour.
        EXPECT_EQ(getpixel(f, 0, 0), colour(pal[1]));
        EXPECT_EQ(getpixel(f, 1, f->h - 1), colour(pal[2]));
        EXPECT_EQ(getpixel(f, f->w - 1, f->h - 1), 0xFF00FF) << "index 0 is transparent";
    }
}

TEST_F(CustomLoad, TrueColourPicturesKeepMagentaTransparent)
{
    BITMAP* b = create_bitmap_ex(24, 15 * 6 + 2, 6);
    clear_to_color(b, 0x808080);
    for (int i = 0; i < 15; ++i) {
        // Each frame is 4 x 4 with two background columns behind it: the first covers columns 2 to
        // 5, the second 8 to 11. The magenta pixel at row 3 is row 2 of the cut frame, whose top
        // is row 1.
        rectfill(b, 2 + 6 * i, 1, 2 + 6 * i + 3, 4, 0x10E020);
        putpixel(b, 2 + 6 * i + 2, 3, 0xFF00FF);
    }
    fs::create_directories(char_dir("rgb"));
    ASSERT_EQ(save_bmp((char_dir("rgb") / "frames.bmp").c_str(), b, nullptr), 0);
    destroy_bitmap(b);
    describe("rgb", "[frames] frames.bmp\n");
    init_custom(&custom, "rgb", 0);
    ASSERT_EQ(load_frames(&custom), 1);
    for (BITMAP* f : custom.frames) {
        ASSERT_EQ(f->w, 4);
        EXPECT_EQ(getpixel(f, 0, 0), 0x10E020);
        EXPECT_EQ(getpixel(f, 2, 2), 0xFF00FF);
    }
}

TEST_F(CustomLoad, FramesWithoutAGapRunTogether)
{
    // Frames 5 and 6 touch: they are read as one, so the fifteenth is
    // missing.
    BITMAP* b = make_strip(equal_frames(15));
    // A frame is 10 wide with 3 columns between, so frame 5, counted from 0, starts at 3 + 13 * 5
    // = 68 and its gap at 78. Filling columns 78 to 80 over the full height leaves no background
    // column there, and 15 frames are read as 14.
    const int gap = 3 + 13 * 5 + 10;  // the columns between frames 5 and 6
    rectfill(b, gap, 0, gap + 2, b->h - 1, 1);
    PALETTE pal;
    test_palette(pal);
    fs::create_directories(char_dir("joined"));
    ASSERT_EQ(save_png((char_dir("joined") / "f.png").c_str(), b, pal), 0);
    destroy_bitmap(b);
    describe("joined", "[frames] f.png\n");
    init_custom(&custom, "joined", 0);
    EXPECT_EQ(load_frames(&custom), 0);
    EXPECT_TRUE(alerted("not enough frames in characters/joined/f.png / or unaligned frames (ERR: 14)"));
}

TEST_F(CustomLoad, DatafileSoundsAreTakenOnlyWhenAnotherObjectFollows)
{
    const std::vector<uint8_t> ogg = read_bytes(shipped_ogg);
    ASSERT_FALSE(ogg.empty());
    struct row {
        int sounds;
        bool tail;
        int loaded;  // slots filled, in datafile order
    };
    // The objects are the palette, fifteen frames, the sounds and, with `tail`, one more. The last
    // object is never taken as a sound: with 3 sounds and no tail the objects are 0 to 18, 16 and
    // 17 are loaded and 18 is left.
    const row rows[] = {{8, true, 8}, {8, false, 7}, {3, false, 2}, {0, false, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.sounds * 10 + r.tail);
        const std::string name = "dat" + std::to_string(r.sounds) + (r.tail ? "t" : "");
        std::vector<dat_object> o = datafile_objects(r.sounds, r.tail);
        if (r.sounds > 1) {
            // The medium jump as raw Ogg Vorbis bytes.
            destroy_sample(o[17].sample);
            o[17] = {a4_dat_id('O', 'G', 'G', ' '), ogg};
        }
        save_datafile(char_dir(name) / "c.dat", o);
        describe(name, "[datafile] c.dat\n[jumplo] ignored.wav\n");
        fs::remove(user / "log.txt");

        init_custom(&custom, name.c_str(), 1);
        ASSERT_EQ(load_frames(&custom), 1);
        EXPECT_EQ(custom.palette[0].r, 0) << "entry 0 is black";
        EXPECT_EQ(custom.palette[1].r, 63);
        ASSERT_NE(custom.datafile, nullptr);
        // Frame `i` is `8 + i` wide, so the width shows that the frames kept their order.
        EXPECT_EQ(custom.frames[14]->w, 8 + 14);
        EXPECT_EQ(getpixel(custom.frames[3], 5, 5), 0xFF00FF);
        EXPECT_EQ(getpixel(custom.frames[3], 1, 5), 0x0000FF);
        ASSERT_EQ(load_sounds(&custom), 1);
        // The slots stand in the order of the datafile, from object 16 on; the comparison `k <
        // r.loaded` depends on it.
        SAMPLE* slots[8] = {custom.jump_lo,  custom.jump_med, custom.jump_hi, custom.greeting,
                            custom.pause,    custom.death,    custom.edge,    custom.bg_music};
        for (int k = 0; k < 8; ++k) EXPECT_EQ(slots[k] != nullptr, k < r.loaded) << k;
        if (r.loaded > 1) {
            EXPECT_EQ(custom.jump_med->bits, 16) << "decoded from the Ogg object";
            EXPECT_EQ(custom.jump_lo->len, 10u) << "the sample object, taken over";
        }
        const std::string l = log();
        EXPECT_NE(l.find("  loading from datafile"), std::string::npos);
        EXPECT_EQ(l.find("ignored.wav"), std::string::npos) << "a datafile character's sounds are its objects";
        EXPECT_EQ(l.find("    loading bg music") != std::string::npos, r.loaded == 8);
        destroy_custom_data(&custom);
        EXPECT_NE(log().find("    destroying datafile"), std::string::npos);
    }
}

TEST_F(CustomLoad, SoundLinesLoadInOrderAndTheLastOfAKeyWins)
{
    save_strip_png(char_dir("voice") / "f.png", equal_frames(15));
    write_bytes(char_dir("voice") / "a.wav", wav_bytes(30));
    write_bytes(char_dir("voice") / "b.wav", wav_bytes(40));
    write_bytes(char_dir("voice") / "m.ogg", read_bytes(shipped_ogg));
    write_bytes(char_dir("voice") / "tune.mid", {'M', 'T', 'h', 'd'});
    // `[jumplo]` and `[pause]` come twice, once with a good last file and once with a missing one,
    // so that replacing is seen both ways.
    describe("voice",
             "[frames] f.png\n[jumplo] a.wav\n[jumplo] b.wav\n[greeting] m.OGG\n[pause] a.wav\n[pause] gone.wav\n"
             "[bgmusic] tune.midi\n[death] a.wav\n");
    init_custom(&custom, "voice", 0);
    ASSERT_EQ(load_frames(&custom), 1);
    ASSERT_EQ(load_sounds(&custom), 1);
    ASSERT_NE(custom.jump_lo, nullptr);
    EXPECT_EQ(custom.jump_lo->len, 40u) << "the second [jumplo] line";
    ASSERT_NE(custom.greeting, nullptr);
    EXPECT_EQ(custom.greeting->bits, 16) << "an Ogg file, whatever the letter case of its extension";
    EXPECT_EQ(custom.pause, nullptr) << "a later line that fails replaces the earlier sound too";
    EXPECT_NE(custom.death, nullptr);
    EXPECT_EQ(custom.bg_music, nullptr);
    EXPECT_EQ(custom.bg_midi, nullptr) << "MIDI is not supported";
    const std::string l = log();
    // Both files must have been loaded in turn: the positions in the log prove the order, which
    // the final slot alone would not.
    const size_t first = l.find("   [jumplo]     loading sound characters/voice/a.wav");
    const size_t second = l.find("   [jumplo]     loading sound characters/voice/b.wav");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_NE(l.find("   [pause]      could not open characters/voice/gone.wav"), std::string::npos);
    EXPECT_NE(l.find("   [bgmusic]    loading sound characters/voice/tune.midi"), std::string::npos);
    EXPECT_EQ(l.find("could not open characters/voice/tune.midi"), std::string::npos)
        << "a .midi file is music only";

    // A .mid file is tried as a sample as well.
    destroy_custom_data(&custom);
    // The extension is now `.mid`. This time a sample is tried, which the log shows by the line
    // that was absent for `.midi`.
    describe("voice", "[frames] f.png\n[bgmusic] tune.mid\n");
    init_custom(&custom, "voice", 0);
    ASSERT_EQ(load_sounds(&custom), 1);
    EXPECT_NE(log().find("   [bgmusic]    could not open characters/voice/tune.mid"), std::string::npos);
}

TEST_F(CustomLoad, ReleaseEmptiesTheRecordAndLogsWhatItFrees)
{
    save_strip_png(char_dir("r") / "f.png", equal_frames(15));
    write_bytes(char_dir("r") / "a.wav", wav_bytes(30));
    describe("r", "[frames] f.png\n[jumphi] a.wav\n[edge] a.wav\n[bgmusic] a.wav\n");
    init_custom(&custom, "r", 0);
    ASSERT_EQ(load_frames(&custom), 1);
    ASSERT_EQ(load_sounds(&custom), 1);
    // With the old log gone the whole text can be compared, so a line for an empty slot would fail
    // the test too.
    fs::remove(user / "log.txt");
    destroy_custom_data(&custom);
    EXPECT_EQ(log(), "    destroying frames\n    destroying jump hi\n    destroying edge\n    destroying bg music\n");
    EXPECT_STREQ(custom.name, "none");
    for (BITMAP* f : custom.frames) EXPECT_EQ(f, nullptr);
    EXPECT_EQ(custom.jump_hi, nullptr);
    EXPECT_EQ(custom.uses_datafile, 0);

    // Nothing to load without a description file.
    init_custom(&custom, "absent", 0);
    // Both calls report 0 here, unlike a missing sound file, which leaves `load_sounds` at 1.
    EXPECT_EQ(load_frames(&custom), 0);
    EXPECT_EQ(load_sounds(&custom), 0);
    EXPECT_NE(log().find("Could not open characters/absent/absent.txt"), std::string::npos);
    // A name too long for the record is not cut into another folder's.
    init_custom(&custom, std::string(CUSTOM_NAME_SIZE, 'r').c_str(), 0);
    // A name of exactly `CUSTOM_NAME_SIZE` characters leaves no room for the closing zero. The
    // record gets an empty name instead, and the load fails on it.
    EXPECT_STREQ(custom.name, "");
    EXPECT_EQ(load_frames(&custom), 0);
}

}  // namespace
