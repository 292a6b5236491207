// The menu engine: key names, line texts, value bounds, one frame's input
// and whole menus run on the virtual clock with scripted controls.
#include <climits>
#include <string>
#include <vector>

#include "game/frontend/menu.h"
#include "game/frontend/menu_internal.h"
#include "tests/game/frontend/menu_fixture.h"

using namespace menu_test;

namespace {

std::string key_name(int code)
{
    char out[32];
    key_to_str(code, out, sizeof out);
    return out;
}

std::string line(const MENU_ITEM& m)
{
    char out[256];
    build_menu_string(&m, out, sizeof out);
    return out;
}

}  // namespace

TEST(MenuKeys, NamesEveryCodeAndUndefinedOutsideTheTable)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {1, "A"},          {17, "Q"},        {18, "r"},        {19, "S"},         {26, "Z"},
        {27, "0"},         {36, "9"},        {37, "0 (Pad)"},  {46, "9 (Pad)"},   {47, "F1"},
        {58, "F12"},       {59, "ESC"},      {60, "TILDE"},    {63, "Backspace"}, {67, "Enter"},
        {70, "\\"},        {71, "\\"},       {75, "Space"},    {80, "Pg Up"},     {81, "Pg Down"},
        {82, "Left"},      {85, "Down"},     {86, "/ (Pad)"},  {91, "Enter (Pad)"}, {92, "Print Screen"},
        {93, "Pause"},     {95, "Yen"},      {96, "Kana"},     {105, ";"},        {115, "L Shift"},
        {120, "Alt Gr"},   {123, "Menu"},    {126, "Caps Lock"},
        // Codes without a key, and whatever a damaged profile may hold.
        {0, "undefined"},  {94, "undefined"}, {97, "undefined"}, {104, "undefined"}, {106, "undefined"},
        {114, "undefined"}, {127, "undefined"}, {128, "undefined"}, {-1, "undefined"},
        {INT_MIN, "undefined"}, {INT_MAX, "undefined"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_name(c.code), c.name) << c.code;

    // A short buffer gets a cut, terminated name.
    char small[4];
    key_to_str(92, small, sizeof small);
    EXPECT_STREQ(small, "Pri");
}

TEST(MenuLines, EachKindFormatsItsValueAndBadValuesStayInside)
{
    MENU_SLIDER volume{150, 0, 250, 25};
    MENU_SELECTION eye{1, 3, {"Lots", "Some", "None"}};
    int32_t yes = -1, no = 0, key = 18;
    MENU_NUMBER floor_no{2, 9, nullptr, {}, nullptr};

    EXPECT_EQ(line(item("Sound", 0, 110, 109, MENU_SLIDER_ITEM, &volume)), "Sound: }}}}}}{{{{");
    volume.value = 0;
    EXPECT_EQ(line(item("Sound", 0, 110, 109, MENU_SLIDER_ITEM, &volume)), "Sound: {{{{{{{{{{");
    volume.value = 250;
    EXPECT_EQ(line(item("Sound", 0, 110, 109, MENU_SLIDER_ITEM, &volume)), "Sound: }}}}}}}}}}");
    // Out of range or a zero step (from a damaged file) still draws ten
    // blocks or none, never more.
    volume.value = 100000;
    EXPECT_EQ(line(item("Sound", 0, 110, 109, MENU_SLIDER_ITEM, &volume)), "Sound: }}}}}}}}}}");
    MENU_SLIDER broken{5, 0, 250, 0};
    EXPECT_EQ(line(item("Sound", 0, 0, 0, MENU_SLIDER_ITEM, &broken)), "Sound: ");

    EXPECT_EQ(line(item("Eye Candy", 0, 112, 111, MENU_SELECTION_ITEM, &eye)), "Eye Candy: Some");
    for (int bad : {-1, 3, 7, 100, INT_MIN}) {
        eye.value = bad;
        EXPECT_EQ(line(item("Eye Candy", 0, 112, 111, MENU_SELECTION_ITEM, &eye)), "Eye Candy: ") << bad;
    }
    MENU_SELECTION overcount{7, 1000, {"a"}};
    EXPECT_EQ(line(item("S", 0, 0, 0, MENU_SELECTION_ITEM, &overcount)), "S: ");

    EXPECT_EQ(line(item("Fullscreen", 113, 113, 113, MENU_YESNO, &yes)), "Fullscreen: YES");
    EXPECT_EQ(line(item("ReJump", 113, 113, 113, MENU_YESNO, &no)), "ReJump: NO");
    EXPECT_EQ(line(item("LEFT", 114, 0, 0, MENU_KEY, &key)), "LEFT: (r)");
    key = -7;
    EXPECT_EQ(line(item("LEFT", 114, 0, 0, MENU_KEY, &key)), "LEFT: (undefined)");
    EXPECT_EQ(line(item("Start floor", 0, 118, 119, MENU_NUMBER_ITEM, &floor_no)), "Start floor:");
    EXPECT_EQ(line(item("Character", 0, 120, 121, MENU_CHARACTER, &floor_no)), "Character:");
    EXPECT_EQ(line(item("Music\\\\", 0, 110, 109)), "Music\\\\");

    // The line never passes the buffer it is given.
    volume.value = 250;
    char out[12];
    std::memset(out, 'x', sizeof out);
    const MENU_ITEM s = item("Sound", 0, 110, 109, MENU_SLIDER_ITEM, &volume);
    build_menu_string(&s, out, 10);
    EXPECT_STREQ(out, "Sound: }}");
    EXPECT_EQ(out[10], 'x');
}

TEST(MenuValues, SettersTakeOnlyValuesInRange)
{
    MENU_SLIDER s{150, 0, 250, 25};
    EXPECT_TRUE(set_slider_value(&s, 0));
    EXPECT_TRUE(set_slider_value(&s, 250));
    EXPECT_FALSE(set_slider_value(&s, 251));
    EXPECT_FALSE(set_slider_value(&s, -1));
    EXPECT_EQ(get_slider_value(&s), 250);

    MENU_SELECTION sel{0, 3, {"Lots", "Some", "None"}};
    EXPECT_TRUE(set_selection_value(&sel, 2));
    EXPECT_FALSE(set_selection_value(&sel, 3));
    EXPECT_FALSE(set_selection_value(&sel, -1));
    EXPECT_EQ(get_selection_value(&sel), 2);
}

// One frame of input on a menu of four items, selection given.
struct frame_case {
    const char* what;
    int selected;
    uint8_t game, menu;
    bool escape;
    int want_selected;
    int want_code;
};

TEST_F(fixture, OneFrameMovesWrapsEscapesAndPicksTheCode)
{
    const frame_case cases[] = {
        {"nothing", 1, 0, 0, false, 1, 0},
        {"down", 1, CTRL_DOWN, 0, false, 2, 0},
        {"up", 1, CTRL_UP, 0, false, 0, 0},
        {"up wraps to last", 0, CTRL_UP, 0, false, 3, 0},
        {"down wraps to first", 3, CTRL_DOWN, 0, false, 0, 0},
        {"menu control's down", 1, 0, CTRL_DOWN, false, 2, 0},
        {"up and down cancel", 1, CTRL_UP, CTRL_DOWN, false, 1, 0},
        {"fire", 1, CTRL_FIRE, 0, false, 1, 20},
        {"game control's enter does nothing", 1, CTRL_ENTER, 0, false, 1, 0},
        {"menu control's enter", 1, 0, CTRL_ENTER, false, 1, 20},
        {"menu control's fire", 1, 0, CTRL_FIRE, false, 1, 20},
        {"left", 1, CTRL_LEFT, 0, false, 1, 21},
        {"right wins over left and fire", 1, CTRL_RIGHT | CTRL_LEFT | CTRL_FIRE, 0, false, 1, 22},
        {"left wins over fire", 1, CTRL_LEFT | CTRL_FIRE, 0, false, 1, 21},
        {"down then fire acts on the new item", 0, CTRL_DOWN | CTRL_FIRE, 0, false, 1, 20},
        {"escape moves to last", 1, 0, 0, true, 3, 0},
        {"escape on last acts", 3, 0, 0, true, 3, 108},
        {"escape after down onto last acts", 2, CTRL_DOWN, 0, true, 3, 108},
    };
    for (const frame_case& c : cases) {
        MENU_ITEM items[4] = {item("Zero", 10), item("One", 20, 21, 22), item("Two", 30), item("Back", 108)};
        items[3].flags |= MENU_LAST;
        reset_menu(items, &menu_params, c.selected);
        ctrl.flags = c.game;
        menu_params.control.flags = c.menu;
        std::memset(input_key, 0, sizeof input_key);
        input_key[KEY_ESC] = c.escape ? 1 : 0;
        void* data = reinterpret_cast<void*>(1);
        const int code = update_game_menu(bmp, items, &menu_params, &ctrl, 355, 285, &data);
        EXPECT_EQ(code, c.want_code) << c.what;
        EXPECT_EQ(menu_params.selected, c.want_selected) << c.what;
        int flagged = 0;
        for (const MENU_ITEM& m : items)
            flagged += (m.flags & MENU_SELECTED) ? 1 : 0;
        EXPECT_EQ(flagged, 1) << c.what;
        EXPECT_TRUE(items[c.want_selected].flags & MENU_SELECTED) << c.what;
        EXPECT_EQ(data, items[c.want_selected].data) << c.what;
    }

    // Without a control nothing is read, whatever is held.
    MENU_ITEM items[2] = {item("A", 1), item("B", 2)};
    items[1].flags |= MENU_LAST;
    reset_menu(items, &menu_params, 0);
    ctrl.flags = CTRL_DOWN | CTRL_FIRE;
    menu_params.control.flags = CTRL_ENTER;
    input_key[KEY_ESC] = 1;
    EXPECT_EQ(update_game_menu(bmp, items, &menu_params, nullptr, 0, 0, nullptr), 0);
    EXPECT_TRUE(items[0].flags & MENU_SELECTED);
}

TEST_F(fixture, ResetClampsASelectionLeftFromALongerMenu)
{
    MENU_ITEM items[3] = {item("A", 1), item("B", 2), item("C", 3)};
    items[2].flags |= MENU_LAST;
    for (int index : {-5, 0, 2, 6, 1000}) {
        EXPECT_EQ(reset_menu(items, &menu_params, index), text_height(font));
        int flagged = 0;
        for (const MENU_ITEM& m : items)
            flagged += (m.flags & MENU_SELECTED) ? 1 : 0;
        EXPECT_EQ(flagged, 1) << index;
    }
    EXPECT_TRUE(items[2].flags & MENU_SELECTED);
}

namespace {

// The selected item seen at the start of each frame.
std::vector<int>& seen()
{
    static std::vector<int> v;
    return v;
}
MENU_ITEM* watched = nullptr;
void record_selection() { seen().push_back(menu_selected_index(watched)); }

// Ticks at which the recorded selection changed.
std::vector<int> move_ticks()
{
    std::vector<int> out;
    for (size_t i = 1; i < seen().size(); ++i) {
        if (seen()[i] != seen()[i - 1])
            out.push_back(static_cast<int>(i) - 1);
    }
    return out;
}

MENU_ITEM long_menu[8];
void make_long_menu()
{
    for (int i = 0; i < 8; ++i)
        long_menu[i] = item("Item", 0);
    long_menu[7] = item("Back", MC_BACK);
    long_menu[7].flags |= MENU_LAST;
    watched = long_menu;
    seen().clear();
}

}  // namespace

TEST_F(fixture, AHeldKeyActsAtOnceThenAfterEachRepeatDelay)
{
    make_long_menu();
    // Down is held from the poll of tick 5 on.
    script() = [](int t) { return held_input{static_cast<uint8_t>(t >= 5 ? CTRL_DOWN : 0), 0, {}}; };
    run(long_menu, record_selection, 130);
    // The frame after the first poll acts; then every 40th frame (39 frames
    // of counting down, and the frame on which the gate opens).
    const std::vector<int> want = {6, 6 + MENU_REPEAT_FRAMES + 1, 6 + 2 * (MENU_REPEAT_FRAMES + 1),
                                   6 + 3 * (MENU_REPEAT_FRAMES + 1)};
    EXPECT_EQ(move_ticks(), want);
}

TEST_F(fixture, TapsActOncePerPressAndTheFirstFrameIgnoresAHeldKey)
{
    make_long_menu();
    // Two short taps of down.
    script() = [](int t) {
        const bool down = (t >= 3 && t <= 5) || (t >= 10 && t <= 11);
        return held_input{static_cast<uint8_t>(down ? CTRL_DOWN : 0), 0, {}};
    };
    run(long_menu, record_selection, 30);
    EXPECT_EQ(move_ticks(), (std::vector<int>{4, 11}));

    // Down still held from the screen before: the menu opens, waits a full
    // repeat delay, and only then moves.
    make_long_menu();
    menu_params.selected = 0;
    ctrl.flags = CTRL_DOWN;
    script() = [](int) { return held_input{CTRL_DOWN, 0, {}}; };
    run(long_menu, record_selection, 60);
    ASSERT_FALSE(move_ticks().empty());
    EXPECT_EQ(move_ticks()[0], MENU_REPEAT_FRAMES + 1);
}

TEST_F(fixture, ValueCodesEditInPlaceWithinTheirBounds)
{
    MENU_SLIDER volume{225, 0, 250, 25};
    MENU_SELECTION eye{1, 3, {"Lots", "Some", "None"}};
    MENU_NUMBER number{1, 2, nullptr, {}, nullptr};
    int32_t rejump = 1;
    MENU_ITEM items[5] = {
        item("Sound", 0, MC_SLIDER_DOWN, MC_SLIDER_UP, MENU_SLIDER_ITEM, &volume),
        item("Eye Candy", 0, MC_SELECTION_UP, MC_VALUE_DOWN, MENU_SELECTION_ITEM, &eye),
        item("Start floor", 0, MC_NUMBER_DOWN, MC_NUMBER_UP, MENU_NUMBER_ITEM, &number),
        item("ReJump", MC_TOGGLE, MC_TOGGLE, MC_TOGGLE, MENU_YESNO, &rejump),
        item("Back", MC_BACK),
    };
    items[4].flags |= MENU_LAST;
    // Presses two ticks long, three ticks apart, from tick 2: a list of
    // (bits) per press.
    static std::vector<uint8_t> presses;
    presses = {
        CTRL_RIGHT, CTRL_RIGHT, CTRL_RIGHT,  // 225 -> 250, stays 250
        CTRL_DOWN,  CTRL_LEFT,  CTRL_LEFT, CTRL_LEFT,  // eye 1 -> 2, stays 2
        CTRL_RIGHT, CTRL_RIGHT, CTRL_RIGHT,  // eye -> 0, stays 0
        CTRL_DOWN,  CTRL_RIGHT, CTRL_RIGHT,  // floor 1 -> 2, stays at max 2
        CTRL_LEFT,  CTRL_LEFT,  CTRL_LEFT,   // floor -> 0, stays 0
        CTRL_DOWN,  CTRL_FIRE,  CTRL_FIRE,  CTRL_LEFT,  // rejump 1 -> 0 -> -1 -> 0
    };
    script() = [](int t) {
        const int k = (t - 2) / 3;
        const bool on = t >= 2 && (t - 2) % 3 < 2 && k < static_cast<int>(presses.size());
        return held_input{static_cast<uint8_t>(on ? presses[k] : 0), 0, {}};
    };
    run(items, nullptr, 2 + 3 * static_cast<int>(presses.size()) + 5);
    EXPECT_EQ(volume.value, 250);
    EXPECT_EQ(eye.value, 0);
    EXPECT_EQ(number.value, 0);
    EXPECT_EQ(rejump, 0);

    // Down from the bottom: the slider stops at its minimum.
    volume.value = 25;
    menu_params.selected = 0;
    presses = {CTRL_LEFT, CTRL_LEFT, CTRL_LEFT};
    run(items, nullptr, 2 + 3 * 3 + 5);
    EXPECT_EQ(volume.value, 0);
}

TEST_F(fixture, BackFromASubMenuStaysAndOtherCodesReturnThroughIt)
{
    MENU_ITEM sub[3] = {item("Classic Game", MC_PLAY), item("Other", 0), item("Back", MC_BACK)};
    sub[2].flags |= MENU_LAST;
    MENU_ITEM top[3] = {item("Play Game", MC_SUBMENU, 0, 0, 0, sub), item("High Scores", MC_HIGH_SCORES),
                        item("Exit", MC_EXIT)};
    top[2].flags |= MENU_LAST;

    // Fire opens the sub-menu; escape twice backs out; down and fire then
    // pick "High Scores" of the top menu.
    script() = [](int t) {
        held_input h;
        if (t == 2 || t == 30)
            h.game = CTRL_FIRE;
        if (t == 26)
            h.game = CTRL_DOWN;
        if (t == 10 || t == 18)
            h.keys = {KEY_ESC};
        return h;
    };
    EXPECT_EQ(run(top), MC_HIGH_SCORES);

    // "Classic Game" of the sub-menu comes back through the top menu; the
    // sub-menu starts on its first item whatever was selected before.
    menu_params.selected = 0;
    script() = [](int t) { return held_input{static_cast<uint8_t>(t == 2 || t == 6 ? CTRL_FIRE : 0), 0, {}}; };
    EXPECT_EQ(run(top), MC_PLAY);
    EXPECT_EQ(menu_params.selected, 0);
}

TEST_F(fixture, ACloseRequestEndsEveryLevelWithTheLastCode)
{
    MENU_SLIDER volume{100, 0, 250, 25};
    MENU_ITEM sub[2] = {item("Sound", 0, MC_SLIDER_DOWN, MC_SLIDER_UP, MENU_SLIDER_ITEM, &volume),
                        item("Back", MC_BACK)};
    sub[1].flags |= MENU_LAST;
    MENU_ITEM top[2] = {item("Options", MC_SUBMENU, 0, 0, 0, sub), item("Exit", MC_EXIT)};
    top[1].flags |= MENU_LAST;
    script() = [](int t) { return held_input{static_cast<uint8_t>(t == 2 ? CTRL_FIRE : t == 6 ? CTRL_RIGHT : 0), 0, {}}; };
    // The sub-menu's last code comes back through the top menu.
    EXPECT_EQ(run(top, nullptr, 12), MC_SLIDER_UP);
    EXPECT_EQ(volume.value, 125);

    // Already closed: nothing is drawn or read.
    closeButtonClicked = 1;
    EXPECT_EQ(handle_menu(top, &menu_params, &ctrl, bmp, nullptr, 0, 0, 0), 0);
}

TEST_F(fixture, KeyBindingTakesTheHighestNewKeyAndKeepsTheOldOnEscape)
{
    const struct {
        const char* what;
        std::vector<int> keys;  // held from tick 4 on
        int want;
    } cases[] = {
        {"A", {KEY_A}, KEY_A},
        {"R", {KEY_R}, KEY_R},
        {"left shift with A: the highest code", {KEY_A, KEY_LSHIFT}, KEY_LSHIFT},
        {"escape keeps the old key", {KEY_ESC}, KEY_LEFT},
        {"escape under a higher key loses", {KEY_ESC, KEY_SPACE}, KEY_SPACE},
    };
    for (const auto& c : cases) {
        restart_clock();
        const std::vector<int> keys = c.keys;
        // Enter, which chose the item, is still down when the wait starts.
        input_key[KEY_ENTER] = 1;
        keys_before() = {KEY_ENTER};
        script() = [keys](int t) { return held_input{0, 0, t >= 4 ? keys : std::vector<int>{KEY_ENTER}}; };
        EXPECT_EQ(wait_for_menu_key("LEFT", KEY_LEFT), c.want) << c.what;
        for (int k = 0; k < 128; ++k)
            EXPECT_EQ(input_key[k], 0) << c.what << " key " << k;
    }

    // A close request keeps the old key, even an unset one.
    script() = [](int) { return held_input{}; };
    on_tick() = [](int t) {
        if (t >= 3)
            closeButtonClicked = 1;
    };
    EXPECT_EQ(wait_for_menu_key("JUMP", 0), 0);
    closeButtonClicked = 0;
    EXPECT_EQ(wait_for_menu_key("JUMP", KEY_SPACE), KEY_SPACE);
}

TEST_F(fixture, ABindingItemStoresTheKeyInItsData)
{
    int32_t left = KEY_LEFT;
    MENU_ITEM items[2] = {item("LEFT", MC_BIND_KEY, 0, 0, MENU_KEY, &left), item("Back", MC_BACK)};
    items[1].flags |= MENU_LAST;
    script() = [](int t) {
        held_input h;
        if (t == 2)
            h.game = CTRL_FIRE;
        if (t >= 6 && t < 8)
            h.keys = {KEY_A};
        return h;
    };
    run(items, nullptr, 20);
    EXPECT_EQ(left, KEY_A);
}

namespace {

// The text pixels of rows [y, y + 8) from x0 to x1: what a line drew there.
std::vector<int> text_row(BITMAP* b, int x0, int x1, int y)
{
    std::vector<int> px;
    for (int yy = y; yy < y + 8; ++yy)
        for (int x = x0; x < x1; ++x)
            px.push_back(getpixel(b, x, yy));
    return px;
}

}  // namespace

// The character item names the chosen character (its folder name up to
// "_the_", words capitalised) and stops short of the preview beside it.
TEST_F(fixture, TheCharacterItemNamesTheCharacterLeftOfItsPreview)
{
    BITMAP* preview = create_bitmap(20, 30);
    clear_to_color(preview, makecol(200, 40, 40));
    MENU_NUMBER chosen{0, 1, preview, {}, nullptr};
    MENU_ITEM items[1] = {item("Character", 0, 120, 121, MENU_CHARACTER, &chosen)};
    items[0].flags |= MENU_LAST;
    const int x = 355, y = 285, preview_left = x + 244 - preview->w / 2;
    BITMAP* want = create_bitmap(640, 480);
    auto drawn = [&](const char* folder) {
        chosen.name = folder;
        clear_bitmap(bmp);
        draw_menu(bmp, items, &menu_params, x, y, 0);
        return text_row(bmp, x, preview_left, y);
    };
    auto written = [&](const std::string& text) {
        clear_bitmap(want);
        textout_ex(want, font, text.c_str(), x, y, -1, -1);
        return text_row(want, x, preview_left, y);
    };
    const struct {
        const char* folder;
        const char* line;
    } cases[] = {
        {"rodney_the_homeboy", "Character: Rodney"},
        {"mia_the_climber", "Character: Mia"},
        {"super_frog", "Character: Super Frog"},
        {"the_thing", "Character: The Thing"},
        {"", "Character:"},
        {nullptr, "Character:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawn(c.folder), written(c.line)) << (c.folder ? c.folder : "(none)");

    // A name too long for the room is cut, with "...", before the preview.
    const std::string full = "Character: A Very Long Character Folder Name Indeed";
    const std::vector<int> cut = drawn("a_very_long_character_folder_name_indeed");
    int fits = 0;
    for (size_t k = std::string("Character: ").size(); k < full.size(); ++k) {
        if (written(full.substr(0, k) + "...") == cut)
            fits = static_cast<int>(k);
    }
    EXPECT_GT(fits, 20) << "the line is the name cut short";
    EXPECT_LE(text_length(font, (full.substr(0, fits) + "...").c_str()), preview_left - 8 - x);
    destroy_bitmap(want);
    destroy_bitmap(preview);
}
