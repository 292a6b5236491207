// Key array, keyboard buffer, readkey and keypressed, mouse and joystick.
#include "sys_fixture.h"

namespace {

// The fake clock counts nanoseconds, so multiplying by US turns microseconds into clock units: 499
// * US is 499000.
constexpr uint64_t US = 1000;

int closes = 0;
void count_close() { ++closes; }

}  // namespace

// All four polling calls share one rate limit. The first call services the platform; at 499 us
// nothing more happens, and at exactly 500 us the next call services again, so the limit itself
// counts as elapsed.
TEST_F(SysTest, PollingCallsServiceAtMostEveryHalfMillisecond)
{
    fake_presenter::install();
    ASSERT_EQ(keypressed(), 0);
    EXPECT_EQ(fake_presenter::idles, 1);
    fake_clock::now += 499 * US;
    keypressed();
    a4_key_state();
    poll_joystick();
    a4_input_service();
    EXPECT_EQ(fake_presenter::idles, 1) << "within 0.5 ms: no second service";
    fake_clock::now += 1 * US;
    keypressed();
    EXPECT_EQ(fake_presenter::idles, 2);
    fake_clock::now += 500 * US;
    a4_key_state();
    EXPECT_EQ(fake_presenter::idles, 3);
}

// The returned pointer is the platform's own array, not a copy, so an entry set in input_key is
// seen directly through k.
TEST_F(SysTest, KeyStateIsThePlatformArrayWithItsShiftFlags)
{
    input_key[KEY_SPACE] = 1;
    input_key_shifts = KB_SHIFT_FLAG | KB_CAPSLOCK_FLAG;
    unsigned char* k = a4_key_state();
    EXPECT_EQ(k, input_key);
    EXPECT_EQ(k[KEY_SPACE], 1);
    EXPECT_EQ(k[KEY_ENTER], 0);
    EXPECT_EQ(key_shifts, 0x401);
}

TEST_F(SysTest, KeyboardBufferIsFirstInFirstOutAndHolds63Entries)
{
    // A key entry holds the scancode in the high byte and the character in the low byte: 0x4B and
    // a space (0x20) give 0x4B20.
    simulate_keypress((KEY_SPACE << 8) | ' ');
    EXPECT_EQ(keypressed(), 1);
    EXPECT_EQ(readkey(), 0x4B20);
    EXPECT_EQ(keypressed(), 0);

    // The value at i = 1 is 256 + 101 = 357. The largest character, 164, still fits in the low
    // byte, so it never spills into the scancode.
    for (int i = 1; i <= 64; ++i)
        input_keybuf_push(i, i + 100);
    for (int i = 1; i <= 63; ++i)
        ASSERT_EQ(readkey(), i * 256 + i + 100);
    EXPECT_TRUE(input_keybuf_empty()) << "the 64th entry was dropped";
    // Popping an empty buffer returns 0 at once, whereas readkey waits under this fixture.
    EXPECT_EQ(input_keybuf_pop(), 0);

    // Characters keep only their low byte; clear_keybuf empties.
    simulate_keypress((KEY_A << 8) | 0x161);
    EXPECT_EQ(input_keybuf_pop(), (KEY_A << 8) | 0x61);
    simulate_keypress(KEY_ESC << 8 | 27);
    clear_keybuf();
    EXPECT_EQ(keypressed(), 0);
}

// The hook sees the current sleep already recorded, so size 3 means the third sleep. Three entries
// of 1000000 ns show that readkey stops sleeping as soon as the key is there.
TEST_F(SysTest, ReadkeyWaitsForAKey)
{
    // A key typed while readkey sleeps: the third 1 ms poll finds it.
    fake_clock::on_sleep = [] {
        if (fake_clock::sleeps.size() == 3)
            input_keybuf_push(KEY_ENTER, 13);
    };
    EXPECT_EQ(readkey(), (KEY_ENTER << 8) | 13);
    EXPECT_EQ(fake_clock::sleeps, (std::vector<uint64_t>{1000000, 1000000, 1000000}));
}

// A quit request must break the wait even though no key ever arrives: readkey returns 0 after the
// fifth sleep instead of starting a sixth.
TEST_F(SysTest, AQuitRequestEndsReadkey)
{
    closes = 0;
    set_close_button_callback(count_close);
    fake_clock::on_sleep = [] {
        if (fake_clock::sleeps.size() == 5)
            plat_request_quit();
    };
    EXPECT_EQ(readkey(), 0);
    EXPECT_EQ(closes, 1) << "the close callback got the request";
    EXPECT_EQ(fake_clock::sleeps.size(), 5u);
}

// Nobody can type in a headless run, so waiting would never end. The unchanged clock shows that
// readkey did not sleep.
TEST_F(HeadlessTest, ReadkeyOnAnEmptyBufferReturnsAtOnce)
{
    const uint64_t start = plat_ticks_ns();
    EXPECT_EQ(readkey(), 0);
    EXPECT_EQ(plat_ticks_ns(), start);
    // Scripted input still arrives through the buffer.
    input_keybuf_push(KEY_Z, 'z');
    EXPECT_EQ(keypressed(), 1);
    EXPECT_EQ(readkey(), (KEY_Z << 8) | 'z');
}

namespace {
// The hooks are plain function pointers and their lambdas cannot capture, so what they read and
// record lives at namespace scope.
pad_state test_pad;
int inits = 0, cursor_shape = -1, cursor_shown = -1;
}  // namespace

// The keyboard and mouse installers each run the init hook, hence two calls. A non-null bitmap
// shows the cursor and null hides it; hiding comes before destroy_bitmap so the cursor is not left
// on a freed bitmap.
TEST_F(SysTest, InstallersStartInputAndForwardTheCursor)
{
    static const input_hooks hooks = {
        [] { ++inits; },
        [](pad_state* p) { *p = test_pad; },
        [](int shape) { cursor_shape = shape; },
        [](bool show) { cursor_shown = show ? 1 : 0; },
    };
    inits = 0;
    input_set_hooks(&hooks);
    EXPECT_EQ(install_keyboard(), 0);
    EXPECT_EQ(install_mouse(), 3);
    EXPECT_EQ(inits, 2);
    select_mouse_cursor(100);
    EXPECT_EQ(cursor_shape, 100);
    BITMAP* b = create_bitmap(4, 4);
    show_mouse(b);
    EXPECT_EQ(cursor_shown, 1);
    show_mouse(nullptr);
    EXPECT_EQ(cursor_shown, 0);
    destroy_bitmap(b);
    EXPECT_EQ(mouse_z, 0);
}

// Hooks that are not needed may be null here. Stick positions pass through unscaled, while left
// sets d1 of the x axis and down sets d2 of the y axis.
TEST_F(SysTest, JoystickRecordIsFilledFromThePadSnapshot)
{
    static const input_hooks hooks = {
        nullptr,
        [](pad_state* p) { *p = test_pad; },
        nullptr,
        nullptr,
    };
    input_set_hooks(&hooks);
    test_pad = pad_state{};
    test_pad.connected = 1;
    test_pad.button_count = 13;
    test_pad.buttons[0] = 1;
    test_pad.buttons[12] = 1;
    test_pad.buttons[20] = 1;  // beyond the count: not reported
    test_pad.left = 1;
    test_pad.down = 1;
    test_pad.stick_x = -100;
    test_pad.stick_y = 64;

    EXPECT_EQ(num_joysticks, 0);
    EXPECT_EQ(install_joystick(0), 0);
    EXPECT_EQ(num_joysticks, 1);
    const JOYSTICK_INFO& j = joy[0];
    EXPECT_EQ(j.flags, 1);
    EXPECT_EQ(j.num_sticks, 1);
    EXPECT_EQ(j.num_buttons, 13);
    EXPECT_EQ(j.stick[0].num_axis, 2);
    EXPECT_STREQ(j.stick[0].name, "stick");
    const JOYSTICK_AXIS_INFO& x = j.stick[0].axis[0];
    const JOYSTICK_AXIS_INFO& y = j.stick[0].axis[1];
    EXPECT_EQ(x.pos, -100);
    EXPECT_EQ(x.d1, 1);
    EXPECT_EQ(x.d2, 0);
    EXPECT_STREQ(x.name, "x");
    EXPECT_EQ(y.pos, 64);
    EXPECT_EQ(y.d1, 0);
    EXPECT_EQ(y.d2, 1);
    EXPECT_STREQ(y.name, "y");
    EXPECT_EQ(j.button[0].b, 1);
    EXPECT_EQ(j.button[1].b, 0);
    EXPECT_EQ(j.button[12].b, 1);
    EXPECT_EQ(j.button[20].b, 0);
    EXPECT_STREQ(j.button[31].name, "button");

    // Unplugged: the next poll says so.
    test_pad = pad_state{};
    // One millisecond is past the 0.5 ms service limit, so this poll takes a new snapshot instead
    // of keeping the old record.
    fake_clock::now += 1000000;
    EXPECT_EQ(poll_joystick(), 0);
    EXPECT_EQ(joy[0].flags, 0);
    EXPECT_EQ(joy[0].num_buttons, 0);
    EXPECT_EQ(joy[0].button[0].b, 0);
}
