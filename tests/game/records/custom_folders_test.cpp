// Broken character folders: each is skipped with its message (at start-up,
// or when a game starts with it) while the good ones still load.
#include <functional>
#include <set>

#include "a4/a4_image.h"
#include "custom_fixture.h"

namespace {

using namespace custom_test;

// Each case carries one of these, and the test picks its checks by it. After `check_characters`,
// `unlisted` and `skipped` must be missing from the list, and only `skipped` adds an alert.
// `game_fails` and `sound_empty` must be listed, and they show their fault later, when
// `load_frames` or `load_sounds` runs for them.
enum class stage {
    unlisted,     // never a character: no alert
    skipped,      // dropped from the list at start-up with an alert
    game_fails,   // listed, but a game cannot start with it (alert)
    sound_empty,  // listed and playable; the broken sound's slot stays empty
};

// A row is used in three steps: `build` fills a folder that already exists, `desc` is written as
// the description afterwards, and the texts are looked for once the character has been tried. For
// an unlisted or skipped row that is right after `check_characters`; for a listed one `log` is
// checked only after its game load. An empty `desc` writes nothing, so `build` can supply its own
// description file or leave it out.
struct broken_case {
    std::string name;
    std::function<void(const fs::path& dir)> build;
    stage at;
    std::string alert;  // part of the expected alert ("" for none)
    std::string log;    // part of the expected log
    std::string desc;   // the description file ("" for none)
};

class CustomFolders : public CustomFixture {
protected:
    // Makes a character that loads whole: fifteen frames, the number a game needs, and one sound
    // for `[jumplo]`. `extra` goes straight behind the last line of the description, so it must
    // consist of complete lines.
    void good_picture(const std::string& name, const std::string& extra = "")
    {
        save_strip_png(char_dir(name) / "frames.png", equal_frames(15));
        write_bytes(char_dir(name) / "jump.wav", wav_bytes(100));
        describe(name, "[frames] frames.png\n[jumplo] jump.wav\n" + extra);
    }
};

TEST_F(CustomFolders, EachBrokenFolderIsSkippedWithItsMessageAndTheOthersStillLoad)
{
    const std::string long_name(CUSTOM_NAME_SIZE + 2, 'x');
    // The rows with an absolute path name these files. Both exist and are well formed, so a
    // refusal there comes from the place of the file and not from a missing or damaged one.
    const fs::path outside = root / "outside";
    save_strip_png(outside / "frames.png", equal_frames(15));
    write_bytes(outside / "jump.wav", wav_bytes(50));

    std::vector<broken_case> cases = {
        {"no_desc", [](const fs::path& d) { save_strip_png(d / "frames.png", equal_frames(15)); },
         stage::unlisted, "", " no_desc: no description file no_desc.txt", ""},
        {".hidden",
         [&](const fs::path& d) {
             // Picture and description are both in order here, which leaves the leading dot of the
             // folder name as the reason for not listing it.
             save_strip_png(d / "frames.png", equal_frames(15));
             write_text(d / ".hidden.txt", "[frames] frames.png\n");
         },
         stage::unlisted, "", "  characters/.hidden", ""},
        {long_name,
         [&](const fs::path& d) {
             save_strip_png(d / "frames.png", equal_frames(15));
             write_text(d / (long_name + ".txt"), "[frames] frames.png\n");
         },
         stage::unlisted, "", "the folder name is too long or not a plain name", ""},
        {"no_frames", [](const fs::path&) {}, stage::skipped,
         "failed depth loading: characters/no_frames/missing.png / character will be skipped",
         " no_frames (characters/no_frames/no_frames.txt): error",
         "[frames] missing.png\n"},
        {"bg_only",
         [](const fs::path& d) {
             // Every pixel has the background index 255, so the picture opens but holds no frame
             // at all.
             BITMAP* b = create_bitmap_ex(8, 40, 10);
             clear_to_color(b, 255);
             PALETTE pal;
             test_palette(pal);
             fs::create_directories(d);
             save_png((d / "missing.png").c_str(), b, pal);
             destroy_bitmap(b);
         },
         stage::skipped,
         "failed loading: characters/bg_only/missing.png / frame background color must be index 255 (no such "
         "pixel color found)",
         " bg_only (characters/bg_only/bg_only.txt): error",
         "[frames] missing.png\n"},
        {"huge",
         [](const fs::path& d) {
             // A BMP whose header claims 20000 x 20000 pixels: refused
             // before anything is reserved for it.
             BITMAP* b = create_bitmap_ex(8, 4, 4);
             clear_to_color(b, 1);
             PALETTE pal;
             test_palette(pal);
             fs::create_directories(d);
             const fs::path p = d / "huge.bmp";
             save_bmp((d / "big.bmp").c_str(), b, pal);
             destroy_bitmap(b);
             std::vector<uint8_t> bytes = read_bytes(d / "big.bmp");
             // In a BMP header the width starts at byte 18 and the height at byte 22, low byte
             // first. 0x20 and 0x4E make 0x4E20, which is 20000; the two upper bytes of each field
             // are already zero, because the saved picture was 4 x 4.
             for (int at : {18, 22}) {
                 bytes[at] = 0x20;
                 bytes[at + 1] = 0x4E;
             }
             write_bytes(p, bytes);
             fs::remove(d / "big.bmp");
         },
         stage::skipped, "failed depth loading: characters/huge/huge.bmp", " huge (characters/huge/huge.txt): error",
         "[frames] huge.bmp\n"},
        {"fourteen",
         [](const fs::path& d) { save_strip_png(d / "missing.png", equal_frames(14)); },
         stage::game_fails, "not enough frames in characters/fourteen/missing.png / or unaligned frames (ERR: 14)",
         " fourteen (characters/fourteen/fourteen.txt): ok",
         "[frames] missing.png\n"},
        {"escape_frames", [](const fs::path&) {}, stage::skipped,
         "failed loading: ../outside/frames.png / character will be skipped",
         "refused frames file name \"../outside/frames.png\"",
         "[frames] ../outside/frames.png\n"},
        {"escape_absolute", [](const fs::path&) {}, stage::skipped,
         "failed loading: " + (outside / "frames.png").string() + " / character will be skipped",
         "refused frames file name \"" + (outside / "frames.png").string() + "\"",
         "[frames] " + (outside / "frames.png").string() + "\n"},
        {"dat_short",
         [](const fs::path& d) {
             // One palette and nine frames give the 10 objects of the expected message, six short
             // of the 16 that a character needs.
             std::vector<dat_object> o{palette_object()};
             for (int i = 0; i < 9; ++i) o.push_back(frame_object(i));
             save_datafile(d / "c.dat", o);
         },
         stage::skipped, "failed loading: characters/dat_short/c.dat / character will be skipped",
         "characters/dat_short/c.dat: 10 objects, the palette and 15 frames need 16",
         "[datafile] c.dat\n"},
        {"dat_kind",
         [](const fs::path& d) {
             std::vector<dat_object> o = datafile_objects(8, true);
             // Object 0 is the palette, so object 7 is the seventh frame. The bitmap has to be
             // destroyed before the entry is overwritten, or nothing would point to it any more.
             destroy_bitmap(o[7].bitmap);
             o[7] = {DAT_DATA, std::vector<uint8_t>(64, 7)};
             save_datafile(d / "c.dat", o);
         },
         stage::skipped, "failed loading: characters/dat_kind/c.dat", "characters/dat_kind/c.dat: object 7 is not a bitmap",
         "[datafile] c.dat\n"},
        {"dat_no_palette",
         [](const fs::path& d) {
             std::vector<dat_object> o = datafile_objects(8, true);
             o[0] = frame_object(0);
             save_datafile(d / "c.dat", o);
         },
         stage::skipped, "failed loading: characters/dat_no_palette/c.dat",
         "characters/dat_no_palette/c.dat: object 0 is not a palette",
         "[datafile] c.dat\n"},
        {"dat_short_palette",
         [](const fs::path& d) {
             std::vector<dat_object> o = datafile_objects(8, true);
             // The object stays marked as a palette and only its length is wrong; it has to be
             // refused with the same words as an object of another kind.
             o[0].raw.resize(1000);
             save_datafile(d / "c.dat", o);
         },
         stage::skipped, "failed loading: characters/dat_short_palette/c.dat", "object 0 is not a palette",
         "[datafile] c.dat\n"},
        {"dat_missing", [](const fs::path&) {}, stage::skipped,
         "failed loading: characters/dat_missing/c.dat / character will be skipped",
         " dat_missing (characters/dat_missing/dat_missing.txt): error",
         "[datafile] c.dat\n"},
        {"dat_garbage", [](const fs::path& d) { write_bytes(d / "c.dat", std::vector<uint8_t>(300, 0x5A)); },
         stage::skipped, "failed loading: characters/dat_garbage/c.dat", "dat_garbage (characters/dat_garbage/dat_garbage.txt): error",
         "[datafile] c.dat\n"},
        {"dat_wrong_sound",
         [](const fs::path& d) {
             std::vector<dat_object> o = datafile_objects(8, true);
             // Object 16 is the first sound, after the palette and fifteen frames. A bitmap there
             // costs the character only its `jump_lo`: the frames are complete, and the objects
             // behind it are still read.
             destroy_sample(o[16].sample);
             o[16] = frame_object(3);
             save_datafile(d / "c.dat", o);
         },
         stage::sound_empty, "", "    object 16 is no sound",
         "[datafile] c.dat\n"},
        {"bad_sounds",
         [](const fs::path& d) {
             save_strip_png(d / "missing.png", equal_frames(15));
             // The file stops one byte after the `WAVE` tag, so it has the right start but neither
             // a format nor any samples.
             write_bytes(d / "bad.wav", {'R', 'I', 'F', 'F', 9, 0, 0, 0, 'W', 'A', 'V', 'E', 'x'});
             write_bytes(d / "bad.ogg", std::vector<uint8_t>(500, 'O'));
         },
         stage::sound_empty, "", "   [jumplo]     could not open characters/bad_sounds/bad.wav",
         "[frames] missing.png\n[jumplo] bad.wav\n[jumphi] bad.ogg\n"},
        {"escape_sound",
         [](const fs::path& d) { save_strip_png(d / "missing.png", equal_frames(15)); },
         stage::sound_empty, "",
         "   [jumplo]     refused file name \"../outside/jump.wav\": it must stay inside the character's folder",
         "[frames] missing.png\n[jumplo] ../outside/jump.wav\n[jumphi] " + (outside / "jump.wav").string() + "\n[edge] ../../x.wav\n"},
    };
    for (const broken_case& c : cases) {
        const fs::path d = char_dir(c.name);
        fs::create_directories(d);
        c.build(d);
        if (!c.desc.empty()) describe(c.name, c.desc);
    }
    good_picture("good_pic");
    save_datafile(char_dir("good_dat") / "c.dat", datafile_objects(8, true));
    describe("good_dat", "[datafile] c.dat\n");

    ASSERT_EQ(check_characters("GOOD_DAT"), 1);
    EXPECT_EQ(curr_char, index_of("good_dat")) << "the profile's character, found without regard to case";
    const std::vector<std::string> names = listed();
    // The set loses repeated names, so equal sizes show that no character was listed twice.
    const std::set<std::string> got(names.begin(), names.end());
    EXPECT_EQ(got.size(), names.size());
    for (int i = 0; i < num_chars; ++i) {
        EXPECT_EQ(characters[i].has_preview, 1);
        EXPECT_NE(characters[i].preview, nullptr);
    }

    // Start-up: the list and its alerts, one per skipped character.
    size_t skipped = 0;
    for (const broken_case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        const bool should_list = c.at == stage::game_fails || c.at == stage::sound_empty;
        EXPECT_EQ(got.count(c.name), should_list ? 1u : 0u);
        if (c.at == stage::skipped) {
            ++skipped;
            EXPECT_TRUE(alerted(c.alert)) << c.alert;
        }
        if (!should_list) {
            EXPECT_NE(log().find(c.log), std::string::npos) << c.log;
        }
    }
    // An alert from a listed or an unlisted row would make this number too high, so it also proves
    // that those stay quiet at start-up.
    EXPECT_EQ(alerts().size(), skipped);
    // With these 18 rows, 11 are skipped: 2 + (18 - 11) - 3 = 6, the two good characters,
    // `fourteen` and the three with broken sounds. The 3 is written out, so another unlisted row
    // means changing it.
    EXPECT_EQ(num_chars, 2 + static_cast<int>(cases.size() - skipped) - 3) << "the three unlisted are not counted";

    // A game with each listed one.
    for (const broken_case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        if (c.at != stage::game_fails && c.at != stage::sound_empty) continue;

        const int i = index_of(c.name);
        ASSERT_GE(i, 0);
        // Start-up alerts are dropped first, so that what is found below comes from this load
        // alone.
        alerts().clear();
        init_custom(&custom, characters[i].name, characters[i].uses_datafile);
        const int frames = load_frames(&custom);
        if (c.at == stage::game_fails) {
            EXPECT_EQ(frames, 0);
            EXPECT_TRUE(alerted(c.alert)) << c.alert;
            // The fourteen frames cut before the failure must have been released and their slots
            // emptied, not only the missing one.
            for (BITMAP* f : custom.frames) EXPECT_EQ(f, nullptr) << "a failed load keeps nothing";
            EXPECT_EQ(custom.datafile, nullptr);
        } else {
            EXPECT_EQ(frames, 1);
            EXPECT_EQ(load_sounds(&custom), 1);
            EXPECT_EQ(custom.jump_lo, nullptr);
            // `bad_sounds` and `escape_sound` spoil `[jumphi]` as well, while in `dat_wrong_sound`
            // object 18, the third sound, is intact and must be loaded.
            EXPECT_EQ(custom.jump_hi == nullptr, c.name != "dat_wrong_sound");
            EXPECT_TRUE(alerts().empty());
        }
        EXPECT_NE(log().find(c.log), std::string::npos) << c.log;
        // `custom` is shared by all rows; it is emptied after failed loads too, before
        // `init_custom` fills it again.
        destroy_custom_data(&custom);
    }

    // The others load whole.
    for (const char* good : {"good_pic", "good_dat"}) {
        SCOPED_TRACE(good);
        const int i = index_of(good);
        ASSERT_GE(i, 0);
        init_custom(&custom, good, characters[i].uses_datafile);
        ASSERT_EQ(load_frames(&custom), 1);
        for (BITMAP* f : custom.frames) EXPECT_NE(f, nullptr);
        ASSERT_EQ(load_sounds(&custom), 1);
        EXPECT_NE(custom.jump_lo, nullptr);
        destroy_custom_data(&custom);
    }
    // Nothing passes this flag in: it comes from the description, where one names `[datafile]` and
    // the other `[frames]`.
    EXPECT_EQ(characters[index_of("good_dat")].uses_datafile, 1);
    EXPECT_EQ(characters[index_of("good_pic")].uses_datafile, 0);
}

TEST_F(CustomFolders, NoUsableCharacterMeansNone)
{
    EXPECT_EQ(check_characters("rodney_the_homeboy"), 0);
    EXPECT_EQ(num_chars, 0);
    describe("only", "[frames] none.png\n");
    EXPECT_EQ(check_characters("rodney_the_homeboy"), 0);
    EXPECT_TRUE(alerted("failed depth loading: characters/only/none.png"));

    good_picture("later");
    // The list is built anew on each call and `only` is still broken, so it holds `later` alone.
    // The wanted name is not there, and the choice falls back to index 0.
    ASSERT_EQ(check_characters("nobody"), 1);
    EXPECT_EQ(num_chars, 1);
    EXPECT_EQ(curr_char, 0);
    EXPECT_NE(log().find("Searching characters/ for characters"), std::string::npos);
}

TEST_F(CustomFolders, UserFolderCharactersJoinAndHideTheDataFolders)
{
    // If the data folder's copy were read, its missing picture would get `shared` dropped from the
    // list.
    describe("shared", "[frames] none.png\n");
    good_picture("data_only");
    // The same folder in the user folder hides the data folder's, whose
    // picture is broken here; a character only there is listed too.
    fs::create_directories(user / "characters" / "shared");
    save_strip_png(user / "characters" / "shared" / "frames.png", equal_frames(15, 20, 6));
    write_text(user / "characters" / "shared" / "shared.txt", "[frames] frames.png\n");
    fs::create_directories(user / "characters" / "user_only");
    save_strip_png(user / "characters" / "user_only" / "frames.png", equal_frames(15));
    write_text(user / "characters" / "user_only" / "user_only.txt", "[frames] frames.png\n");

    ASSERT_EQ(check_characters("user_only"), 1);
    EXPECT_EQ(listed(), (std::vector<std::string>{"data_only", "shared", "user_only"}));
    EXPECT_EQ(curr_char, 2);
    EXPECT_EQ(characters[1].preview->w, 20) << "the user folder's picture";
}

TEST_F(CustomFolders, NamesWrittenInAnotherLetterCaseAreFound)
{
    // Packs made where file names ignore letter case.
    save_strip_png(char_dir("casey") / "Frames.PNG", equal_frames(15));
    write_bytes(char_dir("casey") / "snd" / "Jump.WAV", wav_bytes(70));
    // Three things differ from the disk: the case of the picture's name, the case of the folder
    // and sound names, and the backslash used as separator.
    write_text(char_dir("casey") / "casey.txt", "[frames] frames.png\n[jumplo] SND\\jump.wav\n");
    ASSERT_EQ(check_characters("casey"), 1);
    init_custom(&custom, "casey", 0);
    ASSERT_EQ(load_frames(&custom), 1);
    ASSERT_EQ(load_sounds(&custom), 1);
    ASSERT_NE(custom.jump_lo, nullptr);
    EXPECT_EQ(custom.jump_lo->len, 70u);
}

}  // namespace
