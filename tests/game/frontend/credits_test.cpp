// The credits at exit and the instructions screen: how long they stay and
// what ends them.
#include "a4/a4_blit.h"
#include "a4/a4_draw.h"
#include "game/glue/port_game.h"
#include "frontend_fixture.h"
#include "game/frontend/credits.h"
#include "game/frontend/data_objects.h"

using namespace frontend_test;

namespace {

constexpr uint64_t FADES = 16 + 16;  // one fade in, one fade out

uint64_t ticks_of(void (*screen_fn)(), const char* script)
{
    input_set_script(script);
    const uint64_t start = sched_ticks();
    // A key pressed at 0 is down before the screen opens, as the key that
    // chose it would be.
    sched_wait_tick();
    screen_fn();
    return sched_ticks() - start;
}

}  // namespace

using Credits = FrontendTest;

TEST_F(Credits, EndByThemselvesOrOnEscape)
{
    EXPECT_EQ(ticks_of(show_credits, ""), 1 + FADES + 150);
    // Escape at 1 s (tick 50): 1 + 16 ticks before the credits, then 33.
    EXPECT_EQ(ticks_of(show_credits, "1000+59,1100-59"), 1 + FADES + 33);
    // A close request before them does not skip them: closing the window
    // is one way here.
    closeButtonClicked = 1;
    EXPECT_EQ(ticks_of(show_credits, ""), 1 + FADES + 150);
}

// The picture a screen fades in: swap_screen at the first frame of the fade.
struct fade_picture {
    static inline BITMAP* copy = nullptr;
    static void wait()
    {
        if (!copy) {
            copy = create_bitmap(640, 480);
            blit(swap_screen, copy, 0, 0, 0, 0, 640, 480);
        }
        port_wait_tick();
    }
};

// Rows of `b` in [y0, y1) where it differs from the background picture.
int rows_changed(BITMAP* b, int y0, int y1)
{
    BITMAP* bg = frontend_bitmap(OBJ_BACKGROUND);
    int rows = 0;
    for (int y = y0; y < y1; ++y) {
        bool changed = false;
        for (int x = 0; x < 640 && !changed; ++x)
            changed = (getpixel(b, x, y) & 0xFFFFFF) != (getpixel(bg, x, y) & 0xFFFFFF);
        rows += changed;
    }
    return rows;
}

TEST_F(Credits, Pictures)
{
    ASSERT_NE(frontend_bitmap(OBJ_BACKGROUND), nullptr);
    fade_wait = fade_picture::wait;
    input_set_script("");
    show_credits();
    BITMAP* credits = fade_picture::copy;
    fade_picture::copy = nullptr;
    input_set_script("1000+59,1100-59");
    show_instructions();
    BITMAP* instructions = fade_picture::copy;
    fade_picture::copy = nullptr;
    fade_wait = port_wait_tick;
    ASSERT_NE(credits, nullptr);
    ASSERT_NE(instructions, nullptr);
    save("credits.png", credits);
    save("instructions.png", instructions);
    // Title at the top, the thanks and the two role lines; nothing between.
    EXPECT_GT(rows_changed(credits, 10, 40), 0);
    EXPECT_GT(rows_changed(credits, 280, 300), 0);
    EXPECT_GT(rows_changed(credits, 360, 375), 0);
    EXPECT_GT(rows_changed(credits, 390, 405), 0);
    EXPECT_EQ(rows_changed(credits, 420, 480), 0);
    EXPECT_GT(rows_changed(instructions, 0, 480), 100);
    destroy_bitmap(credits);
    destroy_bitmap(instructions);
    // The fade out leaves the screen black.
    EXPECT_EQ(getpixel(screen, 320, 240) & 0xFFFFFF, 0);
}

TEST_F(Credits, InstructionsWaitForTheControlToBeReleased)
{
    const struct {
        const char* what;
        const char* script;
        uint64_t ticks;
    } cases[] = {
        // Fire held while the screen opens: released at 400 ms (tick 20),
        // the fade in, then fire again at 1000 ms (tick 50).
        {"held fire, then fire", "0+75,400-75,1000+75,1100-75", 50 + 16},
        {"escape", "1000+59,1100-59", 50 + 16},
        {"enter", "1000+67,1100-67", 50 + 16},
    };
    for (const auto& c : cases) {
        const uint64_t t = ticks_of(show_instructions, c.script);
        // The ticks until the key plus at most one before it is seen.
        EXPECT_GE(t, c.ticks) << c.what;
        EXPECT_LE(t, c.ticks + 2) << c.what;
    }
}
