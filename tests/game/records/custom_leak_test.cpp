// Loading and releasing characters many times leaves nothing behind. The
// sanitizer build runs this with the leak checker, which fails the test
// program at exit on any block still allocated and unreachable.
#include "custom_fixture.h"
#include "game/records/custom_release.h"

namespace {

using namespace custom_test;

using CustomLeak = CustomFixture;

TEST_F(CustomLeak, LoadAndReleaseAThousandTimes)
{
    const std::vector<uint8_t> ogg =
        read_bytes(fs::path(SKYHOP_BINARY_DIR) / "characters" / "rodney_the_homeboy" / "jump_lo.ogg");
    ASSERT_FALSE(ogg.empty());

    // A picture character with sample and Ogg files, a datafile character
    // with a sample object and an Ogg object, and one whose picture has a
    // frame too few, so that the failure after fourteen frames is taken too.
    save_strip_png(char_dir("pic") / "f.png", equal_frames(15));
    write_bytes(char_dir("pic") / "a.wav", wav_bytes(300));
    write_bytes(char_dir("pic") / "b.ogg", ogg);
    describe("pic", "[frames] f.png\n[jumplo] a.wav\n[jumplo] b.ogg\n[edge] a.wav\n[greeting] b.ogg\n"
                    "[bgmusic] a.wav\n[pause] none.wav\n");
    std::vector<dat_object> o = datafile_objects(8, true);
    destroy_sample(o[18].sample);
    o[18] = {a4_dat_id('O', 'G', 'G', ' '), ogg};
    save_datafile(char_dir("dat") / "c.dat", o);
    describe("dat", "[datafile] c.dat\n");
    save_strip_png(char_dir("short") / "f.png", equal_frames(14));
    describe("short", "[frames] f.png\n");

    for (int i = 0; i < 1000; ++i) {
        if (i % 100 == 0) {
            ASSERT_EQ(check_characters("pic"), 1);
        }
        ASSERT_EQ(num_chars, 3);
        const CHARACTER_INFO& c = characters[i % 3];
        init_custom(&custom, c.name, c.uses_datafile);
        const bool whole = std::string(c.name) != "short";
        ASSERT_EQ(load_frames(&custom), whole ? 1 : 0) << c.name;
        ASSERT_EQ(load_sounds(&custom), 1);
        if (whole) {
            ASSERT_NE(custom.jump_lo, nullptr);
        }
        // The game lets go of a character still held before it loads the
        // next one; it asks this.
        ASSERT_EQ(custom_holds_data(&custom), whole) << c.name;
        destroy_custom_data(&custom);
        ASSERT_FALSE(custom_holds_data(&custom)) << c.name;
    }
    destroy_characters();
    EXPECT_EQ(characters, nullptr);
}

}  // namespace
