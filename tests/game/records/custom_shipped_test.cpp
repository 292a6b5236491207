// The two characters of the generated data set (the build tree's
// characters/ folder) load whole.
#include "custom_fixture.h"

namespace {

using namespace custom_test;

using CustomShipped = CustomFixture;

int count_pixels(BITMAP* b, bool mask)
{
    int n = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            if ((getpixel(b, x, y) == 0xFF00FF) == mask) ++n;
    return n;
}

TEST_F(CustomShipped, BothCharactersLoadWithAllFramesAndSounds)
{
    plat_shutdown();
    start_platform(SKYHOP_BINARY_DIR);
    ASSERT_EQ(check_characters("Rodney_The_Homeboy"), 1);
    ASSERT_EQ(listed(), (std::vector<std::string>{"mia_the_climber", "rodney_the_homeboy"}));
    EXPECT_EQ(curr_char, 1);
    EXPECT_TRUE(alerts().empty());

    for (int i = 0; i < num_chars; ++i) {
        const std::string name = characters[i].name;
        SCOPED_TRACE(name);
        EXPECT_NE(log().find(" " + name + " (characters/" + name + "/" + name + ".txt): ok"), std::string::npos);
        init_custom(&custom, characters[i].name, characters[i].uses_datafile);
        ASSERT_EQ(load_frames(&custom), 1);
        for (BITMAP* f : custom.frames) {
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->depth, 32);
            // The figure is there, and so is the transparent room around it.
            EXPECT_GT(count_pixels(f, false), f->w * f->h / 8);
            EXPECT_GT(count_pixels(f, true), 0);
        }
        // The preview is the first frame.
        BITMAP* p = characters[i].preview;
        ASSERT_EQ(p->w, custom.frames[0]->w);
        ASSERT_EQ(p->h, custom.frames[0]->h);
        int differ = 0;
        for (int y = 0; y < p->h; ++y)
            for (int x = 0; x < p->w; ++x) differ += getpixel(p, x, y) != getpixel(custom.frames[0], x, y);
        EXPECT_EQ(differ, 0);

        ASSERT_EQ(load_sounds(&custom), 1);
        for (SAMPLE* s : {custom.jump_lo, custom.jump_med, custom.jump_hi, custom.death, custom.edge, custom.greeting,
                          custom.pause}) {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->bits, 16);
            EXPECT_GT(s->len, 0u);
        }
        // Rodney brings his own music; Mia plays to the game's beat.
        EXPECT_EQ(custom.bg_music != nullptr, name == "rodney_the_homeboy");
        EXPECT_EQ(log().find("could not open"), std::string::npos);
        destroy_custom_data(&custom);
        EXPECT_STREQ(custom.name, "none");
    }
}

}  // namespace
