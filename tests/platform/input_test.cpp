// Keyboard, gamepad and scripted input.
#include <fstream>

#include "platform/pad_mappings.h"

#include "plat_window_fixture.h"

namespace {

// The event is zeroed first, so the fields no test sets, such as the timestamp and window ID, are
// 0 and not stack contents.
SDL_Event key_event(bool down, SDL_Scancode sc, SDL_Keymod mod = SDL_KMOD_NONE, bool repeat = false)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    ev.key.scancode = sc;
    ev.key.mod = mod;
    ev.key.down = down;
    ev.key.repeat = repeat;
    return ev;
}

// Goes straight to the handler and past SDL's queue, so the effect can be checked on the next line
// without pumping.
void key(bool down, SDL_Scancode sc, SDL_Keymod mod = SDL_KMOD_NONE, bool repeat = false)
{
    SDL_Event ev = key_event(down, sc, mod, repeat);
    input_handle_event(&ev);
}

// A user event names no key. It is passed in only to make the handler run its timed work, late
// releases and due script entries, at the fake clock's present value. Advance fake_clock::now
// first, then call this.
void pump_notice()
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_EVENT_USER;
    input_handle_event(&ev);
}

// Takes entries oldest first until none is left, so the next check in a test starts from an empty
// buffer. Each entry is key code * 256 + character.
std::vector<int> drain_buffer()
{
    std::vector<int> out;
    while (!input_keybuf_empty())
        out.push_back(input_keybuf_pop());
    return out;
}

}  // namespace

using Input = PlatWindowTest;

TEST_F(Input, ScancodeTable)
{
    // The codes put 0 before 1 (27, then 28 to 36), while SDL's scancodes put 0 after 9, so one
    // offset cannot cover the digits; the keypad has the same twist. Two scancodes may share a
    // code: Escape and AC_BACK both give 59. Keys without a code give 0.
    const struct {
        SDL_Scancode sc;
        int code;
    } cases[] = {
        {SDL_SCANCODE_A, 1},        {SDL_SCANCODE_Z, 26},          {SDL_SCANCODE_0, 27},
        {SDL_SCANCODE_1, 28},       {SDL_SCANCODE_9, 36},          {SDL_SCANCODE_RETURN, 67},
        {SDL_SCANCODE_ESCAPE, 59},  {SDL_SCANCODE_SPACE, 75},      {SDL_SCANCODE_F1, 47},
        {SDL_SCANCODE_F12, 58},     {SDL_SCANCODE_KP_0, 37},       {SDL_SCANCODE_KP_1, 38},
        {SDL_SCANCODE_KP_9, 46},    {SDL_SCANCODE_KP_ENTER, 91},   {SDL_SCANCODE_KP_PERIOD, 90},
        {SDL_SCANCODE_LSHIFT, 115}, {SDL_SCANCODE_RSHIFT, 116},    {SDL_SCANCODE_LCTRL, 117},
        {SDL_SCANCODE_RCTRL, 118},  {SDL_SCANCODE_LALT, 119},      {SDL_SCANCODE_RALT, 120},
        {SDL_SCANCODE_LGUI, 121},   {SDL_SCANCODE_RGUI, 122},      {SDL_SCANCODE_CAPSLOCK, 126},
        {SDL_SCANCODE_NUMLOCKCLEAR, 125}, {SDL_SCANCODE_SCROLLLOCK, 124}, {SDL_SCANCODE_APPLICATION, 123},
        {SDL_SCANCODE_AC_BACK, 59}, {SDL_SCANCODE_LEFT, 82},       {SDL_SCANCODE_RIGHT, 83},
        {SDL_SCANCODE_UP, 84},      {SDL_SCANCODE_DOWN, 85},       {SDL_SCANCODE_PRINTSCREEN, 92},
        {SDL_SCANCODE_PAUSE, 93},   {SDL_SCANCODE_INTERNATIONAL2, 96}, {SDL_SCANCODE_INTERNATIONAL3, 95},
        {SDL_SCANCODE_NONUSBACKSLASH, 71}, {SDL_SCANCODE_GRAVE, 60}, {SDL_SCANCODE_SLASH, 74},
        {SDL_SCANCODE_NONUSHASH, 0}, {SDL_SCANCODE_F13, 0},       {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(input_key_from_scancode(c.sc), c.code) << SDL_GetScancodeName(c.sc);
    // Numbers outside SDL's scancode range must give 0 like an unmapped key, and not index past a
    // table.
    EXPECT_EQ(input_key_from_scancode(-1), 0);
    EXPECT_EQ(input_key_from_scancode(100000), 0);
}

TEST_F(Input, KeyDownsFillTheBufferWithCodeAndCharacter)
{
    // An entry packs both parts: Ctrl+C is 3 * 256 + 3 = 771, and Alt+C keeps the code but has
    // character 0. Escape keeps its 27 even under Ctrl.
    const struct {
        SDL_Scancode sc;
        SDL_Keymod mod;
        int entry;
    } cases[] = {
        {SDL_SCANCODE_C, SDL_KMOD_LCTRL, 3 * 256 + 3},   // control code
        {SDL_SCANCODE_C, SDL_KMOD_LALT, 3 * 256 + 0},
        {SDL_SCANCODE_F1, SDL_KMOD_NONE, 47 * 256 + 0},
        {SDL_SCANCODE_A, SDL_KMOD_LSHIFT, 1 * 256 + 'A'},
        {SDL_SCANCODE_A, SDL_KMOD_NONE, 1 * 256 + 'a'},
        {SDL_SCANCODE_SPACE, SDL_KMOD_NONE, 75 * 256 + 32},
        {SDL_SCANCODE_RETURN, SDL_KMOD_NONE, 67 * 256 + 13},
        {SDL_SCANCODE_KP_ENTER, SDL_KMOD_NONE, 91 * 256 + 13},
        {SDL_SCANCODE_ESCAPE, SDL_KMOD_LCTRL, 59 * 256 + 27},
        {SDL_SCANCODE_BACKSPACE, SDL_KMOD_NONE, 63 * 256 + 8},
        {SDL_SCANCODE_DELETE, SDL_KMOD_NONE, 77 * 256 + 127},
        {SDL_SCANCODE_AC_BACK, SDL_KMOD_NONE, 59 * 256 + 27},
    };
    // Nothing moves the fake clock in this loop, so by the thirty-millisecond rule C is still
    // marked down when its second case presses it; the press must add its entry all the same. The
    // release adds none, or the drain would return two.
    for (const auto& c : cases) {
        key(true, c.sc, c.mod);
        key(false, c.sc, c.mod);
        EXPECT_EQ(drain_buffer(), std::vector<int>{c.entry}) << SDL_GetScancodeName(c.sc) << " mod " << c.mod;
    }
}

TEST_F(Input, ModifiersSetTheShiftWordButNoBufferEntry)
{
    key(true, SDL_SCANCODE_LSHIFT, SDL_KMOD_LSHIFT);
    EXPECT_EQ(input_key_shifts, 0x1);
    EXPECT_EQ(input_key[115], 1);
    EXPECT_TRUE(input_keybuf_empty());
    // The word comes from the event's own modifier field, not from the keys seen so far. Left
    // Shift was never released, yet its bit 0x1 is gone because this event does not carry it. The
    // four modifiers here add up to 0x606.
    key(true, SDL_SCANCODE_F13, static_cast<SDL_Keymod>(SDL_KMOD_CAPS | SDL_KMOD_NUM | SDL_KMOD_RCTRL | SDL_KMOD_RALT));
    EXPECT_EQ(input_key_shifts, 0x400 | 0x200 | 0x2 | 0x4);  // also for unmapped keys
    EXPECT_TRUE(input_keybuf_empty());
}

// A tap shorter than a program's polling interval would be missed, so a release that comes early
// is put off until 30 ms after the press. The clock counts nanoseconds: 10 ms, 15 ms and 4,999,999
// ns make 29,999,999, and one more reaches the limit, which already counts as enough.
TEST_F(Input, ShortPressIsHeldForThirtyMilliseconds)
{
    key(true, SDL_SCANCODE_SPACE);
    fake_clock::now += 10000000;
    key(false, SDL_SCANCODE_SPACE);
    EXPECT_EQ(input_key[75], 1);
    fake_clock::now += 15000000;  // 25 ms after the press
    pump_notice();
    EXPECT_EQ(input_key[75], 1);
    fake_clock::now += 4999999;  // 1 ns short of 30 ms
    pump_notice();
    EXPECT_EQ(input_key[75], 1);
    fake_clock::now += 1;
    pump_notice();
    EXPECT_EQ(input_key[75], 0);

    // A long press goes up with its release event.
    key(true, SDL_SCANCODE_X);
    fake_clock::now += 100000000;
    key(false, SDL_SCANCODE_X);
    EXPECT_EQ(input_key[24], 0);
}

TEST_F(Input, RepeatsAddEntriesButKeepTheFirstDownTime)
{
    key(true, SDL_SCANCODE_B);
    fake_clock::now += 20000000;
    key(true, SDL_SCANCODE_B, SDL_KMOD_NONE, true);
    fake_clock::now += 15000000;  // 35 ms after the first press, 15 after the repeat
    key(false, SDL_SCANCODE_B);
    // Had the repeat restarted the hold, the 15 ms since then would be under the minimum and the
    // key would still read 1. Counted from the first press it is 35 ms, so the release takes
    // effect at once.
    EXPECT_EQ(input_key[2], 0);
    EXPECT_EQ(drain_buffer(), (std::vector<int>{2 * 256 + 'b', 2 * 256 + 'b'}));
}

// When the buffer is full the newest entry is dropped and the older ones stay. Of the 64 pushes
// the last one kept is i = 62: 62 % 26 is 10, so code 11 with 'k'.
TEST_F(Input, KeyBufferHoldsSixtyThreeEntries)
{
    // Popping an empty buffer returns 0 and does not wait for a key.
    EXPECT_EQ(input_keybuf_pop(), 0);
    for (int i = 0; i < 64; ++i)
        input_keybuf_push(1 + i % 26, 'a' + i % 26);
    std::vector<int> got = drain_buffer();
    ASSERT_EQ(got.size(), 63u);
    EXPECT_EQ(got.front(), 1 * 256 + 'a');
    EXPECT_EQ(got.back(), (1 + 62 % 26) * 256 + 'a' + 62 % 26);
    // Only the low byte 0x34 is kept. If the 0x12 got through, it would add to the code's half of
    // the entry and turn key 5 into another key.
    input_keybuf_push(5, 0x1234);  // the character is one byte
    EXPECT_EQ(input_keybuf_pop(), 5 * 256 + 0x34);
}

TEST_F(Input, FocusLossReleasesEveryKey)
{
    // Tests that go through plat_pump_events call input_init first; those that hand their events
    // to the handler directly do without it.
    input_init();
    key(true, SDL_SCANCODE_LEFT, SDL_KMOD_LSHIFT);
    key(true, SDL_SCANCODE_LSHIFT, SDL_KMOD_LSHIFT);
    ASSERT_EQ(input_key[82], 1);
    // The clock has not moved since the two presses, so the keys must go up without waiting out
    // the 30 ms minimum. A key let go while another window has the focus sends no release here,
    // and without this step it would stay down.
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_EVENT_WINDOW_FOCUS_LOST;
    ASSERT_TRUE(SDL_PushEvent(&ev));
    plat_pump_events();
    for (int code = 0; code < INPUT_KEY_COUNT; ++code)
        EXPECT_EQ(input_key[code], 0) << code;
    EXPECT_EQ(input_key_shifts, 0);
}

TEST_F(Input, VirtualKeysFollowTheThirtyMillisecondRule)
{
    // The arguments are key code, character and direction. Press and release happen at the same
    // clock value, so the key stays down until the full 30 ms have passed.
    input_virtual_key(84, 0, true);
    input_virtual_key(84, 0, false);
    EXPECT_EQ(input_key[84], 1);
    fake_clock::now += 30000000;
    pump_notice();
    EXPECT_EQ(input_key[84], 0);
    // Codes 0 and 128 are refused: the drain finds only the entry of the first press, 84 * 256
    // with character 0.
    input_virtual_key(0, 0, true);
    input_virtual_key(128, 0, true);
    EXPECT_EQ(drain_buffer(), std::vector<int>{84 * 256});
}

TEST_F(Input, MouseButtonsAndPosition)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    ev.button.button = SDL_BUTTON_RIGHT;
    ev.button.down = true;
    ev.button.x = 12.7f;
    ev.button.y = 30.2f;
    input_handle_event(&ev);
    // The mask does not follow SDL's button numbers, where middle is 2 and right is 3. Right is
    // bit 0x2 and middle is 0x4, so shifting 1 by the button number less one would swap them.
    EXPECT_EQ(input_mouse_b, 0x2);
    EXPECT_EQ(input_mouse_x, 12);  // no window: passed through, truncated
    EXPECT_EQ(input_mouse_y, 30);
    // The same event is used again with another button. The second press adds its bit, 0x2 | 0x4 =
    // 0x6, and the release further down clears only its own and leaves 0x4.
    ev.button.button = SDL_BUTTON_MIDDLE;
    input_handle_event(&ev);
    EXPECT_EQ(input_mouse_b, 0x6);
    ev.type = SDL_EVENT_MOUSE_BUTTON_UP;
    ev.button.down = false;
    ev.button.button = SDL_BUTTON_RIGHT;
    input_handle_event(&ev);
    EXPECT_EQ(input_mouse_b, 0x4);
}

TEST_F(Input, BackgroundNoticePausesOnce)
{
    input_control_map map{};
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_EVENT_WILL_ENTER_BACKGROUND;
    // The watch function is called directly, as SDL would call it for this event. The pause must
    // come through even with an empty map and gamepad-only reading, and the first read uses it up,
    // so one notice cannot pause twice.
    input_background_watch(nullptr, &ev);
    EXPECT_EQ(input_control_flags(map, true), CTRL_PAUSE);
    EXPECT_EQ(input_control_flags(map, true), 0);
}

TEST_F(Input, MappedKeysGiveTheirBitsUnlessGamepadOnly)
{
    input_control_map map{};
    // The slot decides the bit, not the key: slot 1 holds 83 (right arrow) and gives CTRL_RIGHT,
    // slot 4 holds 75 (space) and gives CTRL_FIRE. A 0 leaves its slot without a key.
    int keys[7] = {82, 83, 84, 85, 75, 67, 0};  // pause unmapped
    std::memcpy(map.keys, keys, sizeof keys);
    key(true, SDL_SCANCODE_RIGHT);
    key(true, SDL_SCANCODE_SPACE);
    EXPECT_EQ(input_control_flags(map, false), CTRL_RIGHT | CTRL_FIRE);
    EXPECT_EQ(input_control_flags(map, true), 0);
    // The right arrow is still down, so losing CTRL_RIGHT comes from the new slot value alone.
    map.keys[1] = 200;  // out of range: never held
    EXPECT_EQ(input_control_flags(map, false), CTRL_FIRE);
}

// ---- gamepad ----------------------------------------------------------------

namespace {

// A gamepad simulated by SDL's virtual joystick. Axis and button values set here are applied at
// SDL's next joystick update, so pump events before reading them back. There is no destructor: a
// test that attaches a pad must also detach it.
struct virtual_pad {
    SDL_JoystickID id = 0;
    SDL_Joystick* joy = nullptr;
    // The ASSERT macros need a void function, so the ID and the handle are left in members. A
    // failed ASSERT ends only this function, and the tests check the connected flag themselves
    // afterwards.
    void attach()
    {
        SDL_VirtualJoystickDesc desc;
        SDL_INIT_INTERFACE(&desc);
        // With the gamepad type SDL supplies a mapping by itself, and with the full axis and
        // button counts the SDL_GAMEPAD_* values can be used directly as indices below.
        desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
        desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
        desc.name = "test pad";
        id = SDL_AttachVirtualJoystick(&desc);
        ASSERT_NE(id, 0u) << SDL_GetError();
        joy = SDL_OpenJoystick(id);
        ASSERT_NE(joy, nullptr);
    }
    // The value is cut to 16 bits, so v must lie within -32768 to 32767.
    void axis(SDL_GamepadAxis a, int v) { SDL_SetJoystickVirtualAxis(joy, a, static_cast<Sint16>(v)); }
    void button(SDL_GamepadButton b, bool down) { SDL_SetJoystickVirtualButton(joy, b, down); }
    // Closes the handle before the device goes away. The removal reaches the input code only with
    // the next pump.
    void detach()
    {
        SDL_CloseJoystick(joy);
        SDL_DetachVirtualJoystick(id);
    }
};

}  // namespace

TEST_F(Input, GamepadMappingAndDeadZone)
{
    input_init();
    virtual_pad pad;
    pad.attach();
    plat_pump_events();  // the added event opens it
    ASSERT_EQ(input_pad().connected, 1);
    EXPECT_EQ(input_pad().button_count, 13);

    // A direction or button gives whatever control word its slot holds, and nothing while the slot
    // is 0. Here the four directions and button 0 have words, and the others stay silent.
    input_control_map map{};
    map.use_gamepad = true;
    map.dir_words[0] = CTRL_UP;
    map.dir_words[1] = CTRL_DOWN;
    map.dir_words[2] = CTRL_LEFT;
    map.dir_words[3] = CTRL_RIGHT;
    map.button_words[0] = CTRL_FIRE;  // south

    // stick_x is the axis value divided by 256 with the fraction dropped: -20000 gives -78, and
    // -255 gives 0 where a right shift would give -1. A direction needs more than 16384 either
    // way. Both 16384 and 16385 scale to 64 but only the second sets CTRL_RIGHT, so the dead zone
    // has to be tested on the unscaled value.
    const struct {
        int x, y;
        int bits;
        int stick_x;
    } sticks[] = {
        {-20000, 0, CTRL_LEFT, -78}, {-10000, 0, 0, -39}, {16384, 0, 0, 64},
        {16385, 0, CTRL_RIGHT, 64},  {0, -16385, CTRL_UP, 0}, {0, 32767, CTRL_DOWN, 0},
        {-255, 0, 0, 0},  // rounds toward zero
    };
    for (const auto& s : sticks) {
        pad.axis(SDL_GAMEPAD_AXIS_LEFTX, s.x);
        pad.axis(SDL_GAMEPAD_AXIS_LEFTY, s.y);
        plat_pump_events();
        EXPECT_EQ(input_control_flags(map, true), s.bits) << s.x << "," << s.y;
        EXPECT_EQ(input_pad().stick_x, s.stick_x) << s.x;
    }
    // Stick and directional pad are combined, and opposite directions do not cancel: -20000 on the
    // stick gives left while the pad gives right, and both bits are set.
    pad.axis(SDL_GAMEPAD_AXIS_LEFTX, -20000);
    pad.axis(SDL_GAMEPAD_AXIS_LEFTY, 0);
    pad.button(SDL_GAMEPAD_BUTTON_DPAD_RIGHT, true);
    plat_pump_events();
    EXPECT_EQ(input_control_flags(map, true), CTRL_LEFT | CTRL_RIGHT);
    pad.axis(SDL_GAMEPAD_AXIS_LEFTX, 0);
    pad.button(SDL_GAMEPAD_BUTTON_DPAD_RIGHT, false);

    pad.button(SDL_GAMEPAD_BUTTON_START, true);  // no word, still pause
    plat_pump_events();
    EXPECT_EQ(input_control_flags(map, true), CTRL_PAUSE);
    pad.button(SDL_GAMEPAD_BUTTON_START, false);
    pad.button(SDL_GAMEPAD_BUTTON_SOUTH, true);
    // The right trigger is an axis in SDL but shows up as button 12 once pulled this far. That
    // button has no word in the map, so the flags hold only CTRL_FIRE.
    pad.axis(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 20000);
    plat_pump_events();
    EXPECT_EQ(input_control_flags(map, true), CTRL_FIRE);
    EXPECT_EQ(input_pad().buttons[12], 1);
    EXPECT_EQ(input_pad().buttons[11], 0);

    // South is still held, so the 0 comes from the map's switch and not from an idle pad.
    map.use_gamepad = false;
    EXPECT_EQ(input_control_flags(map, true), 0);
    pad.detach();
}

// One pad is used at a time. A second one that is plugged in changes nothing until the first is
// removed, and then it takes over within the same pump.
TEST_F(Input, HotPlugReplacesTheRemovedGamepad)
{
    input_init();
    virtual_pad first, second;
    first.attach();
    plat_pump_events();
    second.attach();
    plat_pump_events();
    ASSERT_EQ(input_pad().connected, 1);
    second.button(SDL_GAMEPAD_BUTTON_SOUTH, true);
    plat_pump_events();
    EXPECT_EQ(input_pad().buttons[0], 0);  // the first pad is the one used
    first.detach();
    plat_pump_events();
    ASSERT_EQ(input_pad().connected, 1);
    // South on the second pad has been down since before the change and no new press is sent, so
    // the held state must show as soon as the pad is taken up.
    EXPECT_EQ(input_pad().buttons[0], 1);  // now the second
    second.detach();
    plat_pump_events();
    // With no pad left to take over, the state must say so and not keep the last pad's connection.
    EXPECT_EQ(input_pad().connected, 0);
}

// A joystick that SDL knows no mapping for is no gamepad until a mapping
// line names its GUID; then SDL announces it through the event queue and
// it is taken up as the pad. Bad lines are reported by number and skipped,
// lines for other systems left out.
TEST_F(Input, MappingLinesMakeAnUnknownJoystickAPad)
{
    input_init();
    SDL_VirtualJoystickDesc desc;
    SDL_INIT_INTERFACE(&desc);
    // The unknown type keeps SDL from supplying a mapping, unlike virtual_pad above, so the device
    // stays a plain joystick until the text below names it.
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = "odd stick";
    const SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
    ASSERT_NE(id, 0u) << SDL_GetError();
    SDL_Joystick* joy = SDL_OpenJoystick(id);
    plat_pump_events();
    EXPECT_EQ(input_pad().connected, 0);

    // A GUID is 16 bytes, written as 32 hexadecimal digits, plus the terminating zero.
    char guid[33];
    SDL_GUIDToString(SDL_GetJoystickGUIDForID(id), guid, sizeof guid);
    const std::string g(guid);
    const std::string text = "# mappings\n"
                             "\n" +
                             g + ",Odd Stick,a:b2,b:b0,leftx:a0,lefty:a1,platform:" + SDL_GetPlatform() + ",\r\n" +
                             "0300000000000000000000000000abcd,Other System Pad,a:b0,platform:NoSuchSystem,\n"
                             "not a guid,Pad,a:b0,\n"
                             "0300000000000000000000000000abce,,a:b0,\n"
                             "0300000000000000000000000000abcf,Pad,a:b0,junk,\n"
                             "0300000000000000000000000000abd0,Only Platform,platform:" +
                             SDL_GetPlatform() + ",\n";
    std::vector<std::string> bad;
    // The reporter is a plain function pointer, so the lambda captures nothing and gets the vector
    // through the context argument.
    const pad_mappings_result r = pad_mappings_add_text(
        text,
        [](void* ctx, int line, const char* why) {
            static_cast<std::vector<std::string>*>(ctx)->push_back(std::to_string(line) + ": " + why);
        },
        &bad);
    EXPECT_EQ(r.status, pad_mappings_status::read);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.other_systems, 1);
    EXPECT_EQ(r.bad, 4);
    EXPECT_EQ(bad, (std::vector<std::string>{"5: no GUID of 32 hexadecimal digits", "6: no name",
                                             "7: 'junk' is not name:value", "8: no button or axis mapped"}));

    plat_pump_events();  // the pad announced by the new mapping is opened
    ASSERT_EQ(input_pad().connected, 1);
    SDL_SetJoystickVirtualButton(joy, 2, true);  // mapped to south (a)
    plat_pump_events();
    EXPECT_EQ(input_pad().buttons[0], 1);
    SDL_CloseJoystick(joy);
    SDL_DetachVirtualJoystick(id);
    plat_pump_events();
    EXPECT_EQ(input_pad().connected, 0);
}

TEST_F(Input, MappingFilesOverOneMegabyteAreNotRead)
{
    const std::string path = user_dir + "/gamecontrollerdb.txt";
    // Writes exactly size bytes, one long comment line with its line break included. The file
    // holds no mapping, so only its size can change the result.
    auto write_comment_file = [&](size_t size) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << std::string(size - 1, '#') << '\n';
    };
    // The limit itself is still accepted; one byte more is refused.
    write_comment_file(PAD_MAPPINGS_FILE_MAX);
    EXPECT_EQ(pad_mappings_add_file(path.c_str(), nullptr, nullptr).status, pad_mappings_status::read);
    write_comment_file(PAD_MAPPINGS_FILE_MAX + 1);
    EXPECT_EQ(pad_mappings_add_file(path.c_str(), nullptr, nullptr).status, pad_mappings_status::too_large);
    EXPECT_EQ(pad_mappings_add_file((user_dir + "/none.txt").c_str(), nullptr, nullptr).status,
              pad_mappings_status::missing);
    // A folder exists but cannot be read as a file, which is reported differently from a missing
    // path.
    EXPECT_EQ(pad_mappings_add_file(user_dir.c_str(), nullptr, nullptr).status, pad_mappings_status::unreadable);
}

// ---- key scripts --------------------------------------------------------------

TEST_F(Input, ScriptParsing)
{
    script_event ev[INPUT_SCRIPT_MAX];
    // An entry is a time in milliseconds, + for down or - for up, and a key code, with commas
    // between entries. Parsing stops at the first thing that does not fit and keeps what came
    // before: the semicolon leaves one entry, and so does the trailing x. A last comma is allowed.
    // The code's range is not checked here, so 5+200 counts.
    const struct {
        const char* text;
        int count;
    } cases[] = {
        {"1500+75", 1}, {"100+75;200-75", 1}, {"100*75", 0}, {"100+75,x", 1},
        {"", 0},        {"0+75,100-75", 2},   {"5+200", 1},  {"100+75,200-75,", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(input_parse_script(c.text, ev, INPUT_SCRIPT_MAX), c.count) << c.text;

    ASSERT_EQ(input_parse_script("0+75,100-75", ev, INPUT_SCRIPT_MAX), 2);
    EXPECT_EQ(ev[1].time_ms, 100u);
    EXPECT_EQ(ev[1].code, 75);
    EXPECT_FALSE(ev[1].down);

    // One entry more than the array holds: the surplus is dropped, and the count returned never
    // exceeds the limit passed in.
    std::string many;
    for (int i = 0; i < 513; ++i)
        many += std::to_string(i) + "+1,";
    EXPECT_EQ(input_parse_script(many.c_str(), ev, INPUT_SCRIPT_MAX), 512);

    // Huge numbers saturate instead of wrapping into small ones.
    ASSERT_EQ(input_parse_script("99999999999999999999999+4294967297", ev, INPUT_SCRIPT_MAX), 1);
    EXPECT_EQ(ev[0].time_ms, UINT64_MAX);
    EXPECT_GT(ev[0].code, 127);
}

// Key-event and focus entries go through SDL's queue as the window system's
// events: a press of Alt held for the Enter after it, the key's release, the
// window's focus lost and regained.
TEST_F(Input, ScriptWindowSystemEntriesArriveThroughTheEventQueue)
{
    script_event ev[INPUT_SCRIPT_MAX];
    // After k comes an SDL scancode and not a key code: 226 is left Alt and 40 is Enter. After f
    // only the direction follows. An entry without its sign or number is no entry, while a
    // scancode that is too large still counts but has its code set to 0.
    const struct {
        const char* text;
        int count;
        int kind;
        int code;
        bool down;
    } cases[] = {
        {"10k+226", 1, SCRIPT_KEY_EVENT, 226, true}, {"10k-40", 1, SCRIPT_KEY_EVENT, 40, false},
        {"10f-", 1, SCRIPT_FOCUS, 0, false},        {"10f+,20+75", 2, SCRIPT_FOCUS, 0, true},
        {"10k40", 0, 0, 0, false},                  {"10k+", 0, 0, 0, false},
        {"10f", 0, 0, 0, false},                    {"10k+99999", 1, SCRIPT_KEY_EVENT, 0, true},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(input_parse_script(c.text, ev, INPUT_SCRIPT_MAX), c.count) << c.text;
        if (c.count == 0)
            continue;
        EXPECT_EQ(ev[0].time_ms, 10u) << c.text;
        EXPECT_EQ(ev[0].kind, c.kind) << c.text;
        EXPECT_EQ(ev[0].code, c.code) << c.text;
        EXPECT_EQ(ev[0].down, c.down) << c.text;
    }

    input_init();
    bool lost = false, gained = false;
    // The callbacks are plain function pointers, so the lambdas cannot capture the two flags and
    // reach them through static pointers.
    static bool* lost_p;
    static bool* gained_p;
    lost_p = &lost;
    gained_p = &gained;
    plat_set_focus_callbacks([] { *gained_p = true; }, [] { *lost_p = true; });
    // Alt and Enter go down at 0 ms and up at 40 ms, the focus goes at 50 ms and returns at 60 ms.
    // The clock steps below land exactly on these times.
    input_set_script("0k+226,0k+40,40k-40,40k-226,50f-,60f+");
    plat_pump_events();  // plays the entries that are due, which land on the queue
    plat_pump_events();  // and are handled here
    EXPECT_EQ(input_key[KEY_ENTER], 1);
    EXPECT_EQ(input_key[KEY_ALT], 1);
    EXPECT_EQ(input_key_shifts & 0x4, 0x4);  // Alt was held for the Enter
    // Enter keeps its character 13 under Alt, although a letter such as C loses its character
    // there. Alt itself adds no entry.
    EXPECT_EQ(drain_buffer(), std::vector<int>{KEY_ENTER * 256 + 13});
    // By 40 ms the 30 ms minimum hold is over, so the release shows as soon as it is handled.
    // These entries arrive as ordinary key events and follow that rule.
    fake_clock::now += 40000000;
    plat_pump_events();
    plat_pump_events();
    EXPECT_EQ(input_key[KEY_ENTER], 0);
    EXPECT_EQ(input_key_shifts & 0x4, 0);
    fake_clock::now += 10000000;
    plat_pump_events();
    plat_pump_events();
    EXPECT_TRUE(lost);
    EXPECT_FALSE(gained);
    EXPECT_FALSE(plat_has_focus());
    fake_clock::now += 10000000;
    plat_pump_events();
    plat_pump_events();
    EXPECT_TRUE(gained);
    EXPECT_TRUE(plat_has_focus());
    // The static pointers refer to locals of this test, so the callbacks are removed before those
    // go out of scope.
    plat_set_focus_callbacks(nullptr, nullptr);
}

// Letters count up from code 1 and digits from code 27, so 28 gives '1'. Escape, Enter and space
// have their usual control or blank character, and keys with nothing to type, such as F1 (47),
// give 0.
TEST_F(Input, ScriptCharacters)
{
    EXPECT_EQ(input_script_character(1), 'a');
    EXPECT_EQ(input_script_character(26), 'z');
    EXPECT_EQ(input_script_character(27), '0');
    EXPECT_EQ(input_script_character(28), '1');
    EXPECT_EQ(input_script_character(36), '9');
    EXPECT_EQ(input_script_character(59), 27);
    EXPECT_EQ(input_script_character(67), 13);
    EXPECT_EQ(input_script_character(75), 32);
    EXPECT_EQ(input_script_character(47), 0);
    EXPECT_EQ(input_script_character(37), 0);  // keypad digits keep no character
}

TEST_F(Input, ScriptOnRealTimeHoldsSpaceForTheFirstTenthOfASecond)
{
    // The entry at 0 ms is due at the first notice, the release at exactly 100 ms: 99,999,999 ns
    // is still too early and one more is enough.
    input_set_script("0+75,100-75");
    ASSERT_EQ(input_script_count(), 2);
    pump_notice();
    EXPECT_EQ(input_key[75], 1);
    EXPECT_EQ(drain_buffer(), std::vector<int>{75 * 256 + 32});
    fake_clock::now += 99999999;
    pump_notice();
    EXPECT_EQ(input_key[75], 1);
    fake_clock::now += 1;
    pump_notice();
    EXPECT_EQ(input_key[75], 0);  // scripted keys have no minimum hold
    EXPECT_TRUE(input_keybuf_empty());
}

// On virtual time the script clock is the tick count: 20 ms per tick,
// however long a tick takes to compute.
TEST_F(Input, ScriptOnVirtualTimeFollowsTicks)
{
    input_init();
    // Each sched_wait_tick calls the service, and that call is what pumps events and plays the
    // script in this test.
    sched_set_service(plat_pump_events);
    sched_set_virtual(true);
    for (int i = 0; i < 3; ++i)
        sched_wait_tick();  // the script starts later than the clock
    // Times count from this call. Measured from the clock's start, three ticks or 60 ms earlier,
    // the first three entries would all be due at the loop's first tick. An entry plays at the
    // first tick at or after its time: 60 ms is tick 3, 61 ms has to wait for tick 4 at 80 ms, and
    // 100 ms is tick 5.
    input_set_script("0+4,60-4,61+5,100-5");
    std::vector<std::string> seen;
    unsigned char prev[INPUT_KEY_COUNT] = {};
    for (int t = 1; t <= 6; ++t) {
        sched_wait_tick();
        fake_clock::now += 7777777;  // real time must not matter
        for (int code : {4, 5}) {
            // Only changes are recorded, as tick, code and direction, so "3:4-" means that key 4
            // went up at tick 3.
            if (input_key[code] != prev[code])
                seen.push_back(std::to_string(t) + ":" + std::to_string(code) + (input_key[code] ? "+" : "-"));
            prev[code] = input_key[code];
        }
    }
    sched_set_virtual(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:4+", "3:4-", "4:5+", "5:5-"}));
    EXPECT_EQ(drain_buffer(), (std::vector<int>{4 * 256 + 'd', 5 * 256 + 'e'}));
}

TEST_F(Input, ScriptFromAFileTakesLinesAsEntries)
{
    const struct {
        const char* what;
        const char* text;
        int count;
    } cases[] = {
        {"lines, blanks and commas", "0+75\r\n100-75\n\n  150+28 , 200-28\n", 4},
        {"blank first line", "\n0+75\n100-75\n", 2},
        {"blank first lines with spaces", " \r\n\t\n0+75\n", 1},
        {"comma first", ",0+75", 1},
        {"no line break at the end", "0+75\n100-75", 2},
        {"only blanks", "\n \n", 0},
    };
    std::string path = user_dir + "/keys.txt";
    for (const auto& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the next line reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        input_set_script(path.c_str());
        EXPECT_EQ(input_script_count(), c.count) << c.what;
    }
    // The first entry of a file with a blank first line is the first one
    // played.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "\n0+75\n100-75\n";
    input_set_script(path.c_str());
    pump_notice();
    EXPECT_EQ(input_key[75], 1);

    // An argument that names no readable file is parsed as the script itself. This one holds no
    // valid entry, and the 0 also shows that the script loaded before it is gone.
    input_set_script("no/such/file-but-text");
    EXPECT_EQ(input_script_count(), 0);
}

// The text field needs a window (text input is switched on for it), so it
// runs with the window tests.
class PresentTextInput : public Input {};

// While a text field is open, typed characters come from text events (any
// layout, composed characters) and key presses only name their key, so
// nothing is typed twice; control keys keep their characters.
TEST_F(PresentTextInput, TypesFromTextEventsOnly)
{
    // The event only borrows the string. It is handled before the lambda returns, while the
    // caller's literal is still valid.
    auto text = [](const char* utf8) {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_EVENT_TEXT_INPUT;
        ev.text.text = utf8;
        input_handle_event(&ev);
    };
    ASSERT_TRUE(present_open(640, 480, false));
    text("x");  // no field open: text events are not keys
    EXPECT_TRUE(input_keybuf_empty());

    input_text_input(true, 191);
    EXPECT_TRUE(input_text_input_active());
    EXPECT_TRUE(SDL_TextInputActive(present_window()));
    // With the field open the press of A gives its code with character 0, and the letter comes
    // from the text event as a separate entry with code 0, which is simply 'A'. Backspace, Enter
    // and Escape send no text event, so their presses have to carry the character.
    key(true, SDL_SCANCODE_A, SDL_KMOD_LSHIFT);
    key(false, SDL_SCANCODE_A, SDL_KMOD_LSHIFT);
    text("A");
    key(true, SDL_SCANCODE_BACKSPACE);
    key(true, SDL_SCANCODE_RETURN);
    key(true, SDL_SCANCODE_ESCAPE);
    text("z\xC3\xA9\xE2\x82\xAC!");  // z, e acute (Latin-1 0xE9), euro sign (no byte), !
    EXPECT_EQ(drain_buffer(), (std::vector<int>{1 * 256 + 0, 'A', 63 * 256 + 8, 67 * 256 + 13, 59 * 256 + 27, 'z',
                                                0xE9, '!'}));

    input_text_input(false, 0);
    EXPECT_FALSE(input_text_input_active());
    EXPECT_FALSE(SDL_TextInputActive(present_window()));
    // With the field closed the roles change back: the press types the letter and the text event
    // is ignored, which leaves one entry and not two.
    key(true, SDL_SCANCODE_A);
    text("a");
    EXPECT_EQ(drain_buffer(), std::vector<int>{1 * 256 + 'a'});
}
