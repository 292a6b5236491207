// Presenter and frame renderer: fit, mapping, upload, pacing, capture of the
// faithful frame.
#include <vector>

#include "canvas_fixture.h"
#include "a4/a4_draw.h"
#include "platform/render_pixelart.h"
#include "tests/support/args.h"
#include "tests/support/png_surface.h"

namespace {

// Draws a frame as render_frame does, without presenting, and reads it.
SDL_Surface* draw_and_read()
{
    // The pixels are read before any present, because SDL does not promise the back buffer's
    // contents afterwards. The caller owns the returned surface and has to destroy it.
    SDL_Renderer* r = present_renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    present_draw_canvas(nullptr);
    return SDL_RenderReadPixels(r, nullptr);
}

// Shows frames until nothing is left to show (the window's own start-up
// events included); returns how many.
int settle()
{
    int n = 0;
    // The limit keeps a presenter that always has something to show from hanging the test; the
    // result is then 10. The clock stands still meanwhile.
    for (int i = 0; i < 10; ++i) {
        plat_pump_events();
        if (!present_service(false))
            break;
        ++n;
    }
    return n;
}

struct fit_case {
    int dst_w, dst_h;
    bool integer;
    SDL_FRect want;
};

}  // namespace

using Present = CanvasWindowTest;

TEST_F(Present, FitRectangleFollowsTheScaleRule)
{
    // The scale is the smaller of the two ratios. For 1920x1080 that is min(3, 2.25) = 2.25,
    // giving 1440x1080 at x = (1920 - 1440) / 2 = 240. Integer scaling cuts 2.25 to 2, giving
    // 1280x960 at (320, 60).
    const fit_case cases[] = {
        {1920, 1080, false, {240, 0, 1440, 1080}},
        {1920, 1080, true, {320, 60, 1280, 960}},
        {600, 400, true, {33, 0, 533.3333f, 400}},  // below 1 the fraction stays
        {1280, 720, false, {160, 0, 960, 720}},
        {800, 600, false, {0, 0, 800, 600}},
        {640, 480, true, {0, 0, 640, 480}},
    };
    for (const fit_case& c : cases) {
        render_config_mut().integer_scaling = c.integer;
        SDL_FRect r = present_fit_rect(640, 480, c.dst_w, c.dst_h);
        SCOPED_TRACE(testing::Message() << c.dst_w << "x" << c.dst_h << " integer " << c.integer);
        EXPECT_FLOAT_EQ(r.x, c.want.x);
        EXPECT_FLOAT_EQ(r.y, c.want.y);
        EXPECT_NEAR(r.w, c.want.w, 0.001);
        EXPECT_NEAR(r.h, c.want.h, 0.001);
    }
    // A canvas without width has no scale; the answer is an empty rectangle, not a division by
    // zero.
    SDL_FRect empty = present_fit_rect(0, 480, 1280, 720);
    EXPECT_EQ(empty.w, 0.0f);
    EXPECT_EQ(empty.h, 0.0f);
}

TEST_F(Present, OpensOnceWithTheTitleSetBefore)
{
    present_set_title("Before Open");
    ASSERT_TRUE(present_open(640, 480, false));
    SDL_Window* first = present_window();
    // Opening again succeeds and keeps the window, so a pointer taken after the first call stays
    // good.
    ASSERT_TRUE(present_open(640, 480, false));
    EXPECT_EQ(present_window(), first);
    EXPECT_STREQ(SDL_GetWindowTitle(first), "Before Open");
    std::string long_title(400, 'x');
    present_set_title(long_title.c_str());
    // Titles are cut to 255 characters, and a null title counts as an empty one.
    EXPECT_EQ(std::strlen(SDL_GetWindowTitle(first)), 255u);
    present_set_title(nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(first), "");
}

TEST_F(Present, FaithfulFrameIsPillarBoxedInTheDefaultWindow)
{
    render_config_mut().modern = false;
    ASSERT_TRUE(present_open(640, 480, false));
    int ow = 0, oh = 0;
    present_output_size(&ow, &oh);
    ASSERT_EQ(ow, 1280);
    ASSERT_EQ(oh, 720);
    present_set_canvas(canvas(32, 640, 480, 0xFF8000));
    SDL_Surface* s = draw_and_read();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pixel_at(s, 0, 0), (rgb{0, 0, 0}));
    // The picture is 960 wide and starts at 160, so it covers columns 160 to 1119. Each edge is
    // checked on both sides to catch a shift of one pixel.
    EXPECT_EQ(pixel_at(s, 159, 360), (rgb{0, 0, 0}));
    EXPECT_EQ(pixel_at(s, 160, 360), (rgb{255, 128, 0}));
    EXPECT_EQ(pixel_at(s, 640, 360), (rgb{255, 128, 0}));
    EXPECT_EQ(pixel_at(s, 1119, 719), (rgb{255, 128, 0}));
    EXPECT_EQ(pixel_at(s, 1120, 360), (rgb{0, 0, 0}));
    SDL_DestroySurface(s);

    // Window points through the stored rectangle (160, 0, 960, 720).
    struct map_case {
        float x, y;
        int cx, cy;
    } maps[] = {{100, 360, -40, 240}, {1119, 719, 639, 479}, {1279, 0, 746, 0}, {160, 0, 0, 0}};
    for (const map_case& m : maps) {
        int cx = 0, cy = 0;
        present_window_to_canvas(m.x, m.y, &cx, &cy);
        EXPECT_EQ(cx, m.cx) << m.x;
        EXPECT_EQ(cy, m.cy) << m.y;
    }
}

TEST_F(Present, OtherDepthsAreConvertedThroughThePalette)
{
    // The window has the size of the canvas, so output and canvas pixels match one to one.
    render_config_mut().width = 640;
    render_config_mut().height = 480;
    ASSERT_TRUE(present_open(640, 480, false));
    PALETTE pal;
    std::memcpy(pal, a4_current_palette, sizeof pal);
    // Palette components run from 0 to 63, so 63 has to come out as a full 255.
    pal[5] = RGB{63, 0, 0, 0};
    set_palette(pal);
    BITMAP* b8 = canvas(8, 640, 480, 5);
    present_set_canvas(b8);
    SDL_Surface* s = draw_and_read();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pixel_at(s, 10, 10), (rgb{255, 0, 0}));
    SDL_DestroySurface(s);

    BITMAP* b16 = canvas(16, 640, 480, 0);
    // clear_to_color wants a colour in the bitmap's own format, so the 32 bit green is converted
    // to 16 bits first. Pure green must come back as 255, not as a slightly darker shade.
    clear_to_color(b16, a4_convert_color(0x00FF00, 32, 16));
    present_set_canvas(b16);
    s = draw_and_read();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pixel_at(s, 639, 479), (rgb{0, 255, 0}));
    SDL_DestroySurface(s);
}

// A canvas of another size than the window was opened for must neither be
// read past its end nor shown stretched from stale texture rows.
TEST_F(Present, CanvasOfAnotherSizeGetsATextureOfItsSize)
{
    render_config_mut().width = 640;
    render_config_mut().height = 480;
    ASSERT_TRUE(present_open(640, 480, false));
    BITMAP* small = canvas(32, 320, 200, 0x0000FF);
    present_set_canvas(small);
    SDL_Surface* s = draw_and_read();
    ASSERT_NE(s, nullptr);
    // 320x200 fits 640x480 at scale 2: (0, 40, 640, 400).
    EXPECT_EQ(pixel_at(s, 320, 20), (rgb{0, 0, 0}));
    EXPECT_EQ(pixel_at(s, 320, 240), (rgb{0, 0, 255}));
    // Row 439 is the last one of the picture, 40 + 400 - 1, so the whole canvas height has been
    // drawn.
    EXPECT_EQ(pixel_at(s, 639, 439), (rgb{0, 0, 255}));
    SDL_DestroySurface(s);
    float w = 0, h = 0;
    // The texture must have taken the size of the canvas and not the 640x480 given to
    // present_open.
    ASSERT_TRUE(SDL_GetTextureSize(present_canvas_texture(), &w, &h));
    EXPECT_EQ(w, 320.0f);
    EXPECT_EQ(h, 200.0f);
}

TEST_F(Present, CapturedFrameIsTheScreenPixelForPixel)
{
    render_config_mut().modern = false;
    render_config_mut().width = 640;
    render_config_mut().height = 480;
    ASSERT_TRUE(present_open(640, 480, false));
    BITMAP* b = canvas(32, 640, 480, 0);
    // Red follows x, green follows y, and blue mixes both. Neighbouring pixels differ, so swapped
    // channels, a shift by one pixel or any blending would cause mismatches.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            putpixel(b, x, y, ((x & 0xFF) << 16) | ((y & 0xFF) << 8) | ((x * 7 + y * 3) & 0xFF));
    present_set_canvas(b);

    std::string dir = user_dir + "/cap";
    arg_list args{"--capture", dir, "--capture-ticks", "0"};
    capture_configure(args.argc(), args.argv());
    // Tick 0 is due at once, so this first frame is the one that gets captured.
    ASSERT_TRUE(present_service(false));

    surface_ptr png = load_png_surface(dir + "/frame_00_tick0.png");
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->w, 640);
    ASSERT_EQ(png->h, 480);
    // Mismatches are counted and checked once, so a broken frame gives one failure and not up to
    // 307200 of them.
    int mismatches = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            int c = getpixel(b, x, y);
            rgb want{static_cast<Uint8>(getr32(c)), static_cast<Uint8>(getg32(c)), static_cast<Uint8>(getb32(c))};
            if (!(pixel_at(png.get(), x, y) == want))
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(Present, UnchangedCanvasMakesNoFramesAndWindowEventsMakeOne)
{
    ASSERT_TRUE(present_open(640, 480, false));
    BITMAP* b = canvas(32, 640, 480, 0x123456);
    present_set_canvas(b);
    // The first frames have to be out of the way, or they would be counted as frames made without
    // a change.
    ASSERT_GE(settle(), 1);
    uint64_t frames = render_frames_presented();
    for (int i = 0; i < 5; ++i) {
        fake_clock::now += 20000000;
        plat_pump_events();
        EXPECT_FALSE(present_service(false));
    }
    EXPECT_EQ(render_frames_presented(), frames);

    for (Uint32 type : {SDL_EVENT_WINDOW_RESIZED, SDL_EVENT_WINDOW_RESTORED, SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED}) {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = type;
        ev.window.windowID = SDL_GetWindowID(present_window());
        ASSERT_TRUE(SDL_PushEvent(&ev));
        plat_pump_events();
        EXPECT_TRUE(present_service(false)) << type;
        // The second call shows that an event is used up by one frame, which gives the total of
        // three below.
        EXPECT_FALSE(present_service(false)) << type;
    }
    EXPECT_EQ(render_frames_presented(), frames + 3);

    // A drawn change gives exactly one frame (its upload asks for none).
    b->gen += 1;
    EXPECT_TRUE(present_service(false));
    EXPECT_FALSE(present_service(false));
    EXPECT_EQ(render_frames_presented(), frames + 4);
}

// At 30 frames a second, frames have to be at least 33333333 ns apart. The passes come every 5 ms,
// so the first one allowed is 35 ms after the last frame, and 500 ms give about 15 frames. The
// minimum of 10 keeps the loop below from passing on an empty list.
TEST_F(Present, FrameCapKeepsFramesApartEvenWithVsync)
{
    render_config_mut().max_fps = 30;
    render_config_mut().vsync = true;
    ASSERT_TRUE(present_open(640, 480, false));
    BITMAP* b = canvas(32, 640, 480, 0);
    present_set_canvas(b);
    std::vector<uint64_t> times;
    for (int i = 0; i < 100; ++i) {
        b->gen += 1;  // something changes every pass
        if (present_service(false))
            times.push_back(render_last_frame_ns());
        fake_clock::now += 5000000;
    }
    ASSERT_GE(times.size(), 10u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 33333333u);
}

TEST_F(Present, PendingCaptureMakesAFrameDue)
{
    ASSERT_TRUE(present_open(640, 480, false));
    present_set_canvas(canvas(32, 640, 480, 0));
    ASSERT_GE(settle(), 1);
    // Nothing is due before the capture is set up, so the frame further down can come only from
    // the capture.
    EXPECT_FALSE(present_service(false));
    std::string dir = user_dir + "/cap";
    arg_list args{"--capture", dir, "--capture-ms", "10"};
    capture_configure(args.argc(), args.argv());
    // A capture that is set up but not yet due causes no frame; it does so once its 10 ms have
    // passed.
    EXPECT_FALSE(render_frame_due(false));
    fake_clock::now += 10000000;
    EXPECT_TRUE(render_frame_due(false));
    EXPECT_TRUE(present_service(false));
    EXPECT_TRUE(std::filesystem::exists(dir + "/frame_00_10ms.png"));
    EXPECT_FALSE(present_service(false));
}

TEST_F(Present, IdleRepaintWaitsFiftyMilliseconds)
{
    ASSERT_TRUE(present_open(640, 480, false));
    BITMAP* b = canvas(32, 640, 480, 0);
    present_set_canvas(b);
    settle();
    uint64_t frames = render_frames_presented();
    b->gen += 1;
    // Counted from the last frame, the three calls come at 30, 60 and 90 ms. The first is too
    // close to the frame, the second only 30 ms after the first check.
    fake_clock::now += 30000000;
    present_service_idle();  // the last frame is too recent
    EXPECT_EQ(render_frames_presented(), frames);
    fake_clock::now += 30000000;
    present_service_idle();  // the last idle check is too recent
    EXPECT_EQ(render_frames_presented(), frames);
    fake_clock::now += 30000000;
    // This is 60 ms after the check at 30 ms. The call refused at 60 ms did not restart the wait,
    // otherwise only 30 ms would have passed and no frame would come.
    present_service_idle();
    EXPECT_EQ(render_frames_presented(), frames + 1);
    fake_clock::now += 100000000;
    present_service_idle();  // nothing changed since
    EXPECT_EQ(render_frames_presented(), frames + 1);
}

TEST_F(Present, PixelArtFilterKeepsWholeMultiplesSharp)
{
    // The largest whole multiple that fits both ways: 1920x1080 allows 2.25, so 2. Below 1, as for
    // 600x400, it stays at 1.
    EXPECT_EQ(render_pixelart_multiple(640, 480, 1920, 1080), 2);
    EXPECT_EQ(render_pixelart_multiple(640, 480, 600, 400), 1);
    EXPECT_EQ(render_pixelart_multiple(640, 480, 1280, 960), 2);

    render_config_mut().texture_filter = RENDER_FILTER_PIXELART;
    render_config_mut().width = 1920;
    render_config_mut().height = 1080;
    render_config_mut().high_dpi = false;
    ASSERT_TRUE(present_open(640, 480, false));
    int ow = 0, oh = 0;
    present_output_size(&ow, &oh);
    // The pixel positions checked below hold only for this output size, so a smaller display skips
    // the rest instead of failing.
    if (ow != 1920 || oh != 1080) {
        GTEST_SKIP() << "the display cannot hold a 1920x1080 window";
    }
    // Alternating columns: a blur of the 2x step would mix them.
    BITMAP* b = canvas(32, 640, 480, 0);
    // Even columns are white and odd ones stay black, so column 100 is white and 101 black.
    for (int x = 0; x < 640; x += 2)
        vline(b, x, 0, 479, 0xFFFFFF);
    present_set_canvas(b);
    SDL_Surface* s = draw_and_read();
    ASSERT_NE(s, nullptr);
    // Scale 2.25: the canvas column 100 (white) covers output x 240 + 225
    // .. 240 + 227.25; its middle stays pure white, column 101 pure black.
    EXPECT_EQ(pixel_at(s, 240 + 226, 500), (rgb{255, 255, 255}));
    // Column 101 covers 240 + 227.25 to 240 + 229.5, so this output pixel lies wholly inside it.
    EXPECT_EQ(pixel_at(s, 240 + 228, 500), (rgb{0, 0, 0}));
    SDL_DestroySurface(s);
}
