// The modal notice and question with scripted keys, and the one-line notice.
#include <string>

#include "a4/a4_draw.h"
#include "frontend_fixture.h"
#include "game/frontend/alert.h"

using namespace frontend_test;

namespace {

// Script times are milliseconds from the call, 20 per tick.
struct answered {
    int answer;
    uint64_t ticks;  // ticks the box took
};

answered ask(const char* script, int question)
{
    input_set_script(script);
    const uint64_t start = sched_ticks();
    // A key pressed at 0 is down before the box opens, as the key that
    // opened it would be.
    sched_wait_tick();
    const int a = my_alert("TITLE", "the text", question, 1);
    return {a, sched_ticks() - start};
}

}  // namespace

using Alert = FrontendTest;

TEST_F(Alert, QuestionAnswers)
{
    const struct {
        const char* what;
        const char* script;
        int answer;
    } cases[] = {
        {"left then enter", "40+82,60-82,100+67,120-67", -1},
        {"left then fire", "40+82,60-82,100+75,120-75", -1},
        {"left then escape answers no", "40+82,60-82,100+59,120-59", 0},
        {"left, right, fire", "40+82,60-82,80+83,100-83,140+75,160-75", 0},
        {"enter at once: the default is no", "40+67,60-67", 0},
        // Fire held when the box opens does not answer it.
        {"held fire, then left and fire", "0+75,200-75,240+82,260-82,300+75,320-75", -1},
    };
    for (const auto& c : cases) {
        const answered r = ask(c.script, 1);
        EXPECT_EQ(r.answer, c.answer) << c.what;
    }
}

// A notice closes on fire, enter or escape, not on left or right, and not
// on a key held when it opened.
TEST_F(Alert, NoticeCloses)
{
    const struct {
        const char* what;
        const char* script;
        uint64_t earliest;  // ticks
    } cases[] = {
        {"fire", "40+82,60-82,80+83,100-83,200+75,220-75", 10},
        {"enter", "40+82,60-82,80+83,100-83,200+67,220-67", 10},
        {"escape", "40+82,60-82,80+83,100-83,200+59,220-59", 10},
        {"held enter first", "0+67,300-67,400+59,420-59", 20},
    };
    for (const auto& c : cases) {
        const answered r = ask(c.script, 0);
        EXPECT_EQ(r.answer, 0) << c.what;
        EXPECT_GE(r.ticks, c.earliest) << c.what;
        EXPECT_LT(r.ticks, c.earliest + 10) << c.what;  // and soon after the key
    }
}

// The box leaves the darkened screen behind, also in swap_screen, and a
// close request ends it even with a key held.
TEST_F(Alert, LeavesTheDarkenedScreen)
{
    clear_to_color(screen, makecol(255, 255, 255));
    input_set_script("0+75");  // never released
    closeButtonClicked = 1;
    EXPECT_EQ(my_alert("T", nullptr, 1, 0), 0);
    const int corner = getpixel(screen, 5, 5) & 0xFFFFFF;
    EXPECT_LT(corner & 0xFF, 0xFF);
    EXPECT_GT(corner & 0xFF, 0);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 7)
            ASSERT_EQ(getpixel(screen, x, y), getpixel(swap_screen, x, y)) << x << "," << y;
    EXPECT_EQ(gui_fg_color & 0xFFFFFF, 0);
    EXPECT_EQ(gui_bg_color & 0xFFFFFF, 0xFFFFFF);
}

TEST_F(Alert, LineAlertDrawsWithoutWaiting)
{
    clear_to_color(screen, makecol(255, 255, 255));
    const uint64_t start = sched_ticks();
    line_alert("Press a key");
    EXPECT_EQ(sched_ticks(), start);
    // Darkened above the panel, the panel's artwork below its top.
    EXPECT_NE(getpixel(screen, 320, 100) & 0xFFFFFF, 0xFFFFFF);
    int changed = 0;
    for (int x = 110; x < 530; x += 3)
        changed += getpixel(screen, x, 215) != getpixel(screen, 320, 100);
    EXPECT_GT(changed, 0);
    save("line_alert.png", screen);
}
