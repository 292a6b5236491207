// The touch overlay over presented frames: nothing before the first touch,
// the controls afterwards, over the faithful frame and over a modern one,
// in the window's captured frames.
#include <cmath>
#include <cstring>
#include <string>

#include "canvas_fixture.h"
#include "a4/a4_draw.h"
#include "platform/render_modern_calls.h"
#include "platform/touch.h"
#include "platform/touch_overlay.h"
#include "tests/support/args.h"
#include "tests/support/png_surface.h"

namespace {

void finger_down(int id, float x, float y)
{
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_EVENT_FINGER_DOWN;
    ev.tfinger.touchID = 1;
    ev.tfinger.fingerID = static_cast<SDL_FingerID>(id);
    ev.tfinger.x = x / 1280.0f;
    ev.tfinger.y = y / 720.0f;
    ASSERT_TRUE(SDL_PushEvent(&ev)) << SDL_GetError();
    plat_pump_events();
}

// Shows frames until none is due.
void settle()
{
    for (int i = 0; i < 10; ++i) {
        plat_pump_events();
        if (!present_service(false))
            break;
    }
}

// A modern frame stand-in: horizontal bands of colour over the output. It
// leaves a scale behind, which must not move the overlay.

bool banded_frame(SDL_Renderer* r)
{
    SDL_SetRenderScale(r, 1.0f, 1.0f);
    int w = 0, h = 0;
    SDL_GetCurrentRenderOutputSize(r, &w, &h);
    for (int y = 0; y < h; y += 40) {
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(40 + y / 6), 90, static_cast<Uint8>(200 - y / 5), 255);
        SDL_FRect band{0, static_cast<float>(y), static_cast<float>(w), 40};
        SDL_RenderFillRect(r, &band);
    }
    SDL_SetRenderScale(r, 1.5f, 1.5f);
    return true;
}

const modern_calls BANDED = {[](SDL_Renderer*) {}, [] {}, [] { return false; }, banded_frame};

}  // namespace

// Named as a presenter test: window tests load the software GL driver,
// which leaks, and the sanitizer run checks them without the leak check.
class PresentTouchOverlay : public CanvasWindowTest {
protected:
    void SetUp() override
    {
        CanvasWindowTest::SetUp();
        touch_reset_for_test();
        touch_init();
    }
    void TearDown() override
    {
        render_set_modern(nullptr);
        touch_reset_for_test();
        CanvasWindowTest::TearDown();
    }
    // The next presented frame, as frame capture reads it back.
    surface_ptr capture_next(const std::string& name)
    {
        std::string dir = user_dir + "/" + name;
        arg_list args{"--capture", dir, "--capture-ticks", "0"};
        capture_configure(args.argc(), args.argv());
        EXPECT_TRUE(present_service(false));
        return load_png_surface(dir + "/frame_00_tick0.png");
    }
};

TEST_F(PresentTouchOverlay, ShowsAtAControlsCentreAfterTheFirstTouchAndNotBefore)
{
    render_config_mut().modern = false;
    ASSERT_TRUE(present_open(640, 480, false));
    present_set_canvas(canvas(32, 640, 480, 0x808080));
    settle();

    // Before any touch: no frame is due for the overlay, and drawing it
    // changes nothing.
    EXPECT_FALSE(present_service(false));
    SDL_Renderer* r = present_renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    present_draw_canvas(nullptr);
    SDL_Surface* plain = SDL_RenderReadPixels(r, nullptr);
    touch_overlay_draw(r);
    SDL_Surface* over = SDL_RenderReadPixels(r, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(over, nullptr);
    ASSERT_EQ(plain->h * plain->pitch, over->h * over->pitch);
    EXPECT_EQ(std::memcmp(plain->pixels, over->pixels, static_cast<size_t>(plain->h * plain->pitch)), 0);
    SDL_DestroySurface(plain);
    SDL_DestroySurface(over);

    // One finger in an empty spot of the menu layout: the next frame is due
    // and shows the controls. The right button's centre (194.4, 597.6)
    // lies on its white arrow, over the grey frame.
    finger_down(1, 640, 300);
    EXPECT_TRUE(present_service(false));
    surface_ptr shot = capture_next("after");
    ASSERT_NE(shot, nullptr);
    rgb centre = pixel_at(shot.get(), 194, 598);
    EXPECT_GT(centre.r, 150) << "no arrow at the right button's centre";
    EXPECT_EQ(pixel_at(shot.get(), 640, 300), (rgb{128, 128, 128}));  // between the controls
    // The OK button sits over the black side bar: its dark disc shows blue,
    // its white ring bright.
    EXPECT_NE(pixel_at(shot.get(), 1172, 598), (rgb{0, 0, 0}));
    EXPECT_GT(pixel_at(shot.get(), 1172 + 69, 598).r, 60);
}

TEST_F(PresentTouchOverlay, ModernFramesCarryTheGameplayControls)
{
    render_set_modern(&BANDED);
    render_config_mut().modern = true;
    ASSERT_TRUE(present_open(640, 480, false));
    present_set_canvas(canvas(32, 640, 480, 0x000000));
    settle();

    touch_note_gameplay(false);
    finger_down(1, 200, 530);  // held on the right zone: drawn pressed
    touch_note_gameplay(false);
    surface_ptr shot = capture_next("game");
    ASSERT_NE(shot, nullptr);

    // The renderer's scale is as the frame left it.
    SDL_Renderer* r = present_renderer();
    float sx = 0, sy = 0;
    SDL_GetRenderScale(r, &sx, &sy);
    EXPECT_FLOAT_EQ(sx, 1.5f);

    // The same frame without the overlay, for comparison.
    SDL_RenderClear(r);
    banded_frame(r);
    SDL_Surface* plain = SDL_RenderReadPixels(r, nullptr);
    ASSERT_NE(plain, nullptr);
    touch_view v;
    touch_get_view(1280, 720, &v);
    ASSERT_EQ(v.count, 4);
    for (int i = 0; i < v.count; ++i) {
        int x = static_cast<int>(v.controls[i].cx), y = static_cast<int>(v.controls[i].cy);
        EXPECT_NE(pixel_at(shot.get(), x, y), pixel_at(plain, x, y)) << "control " << v.controls[i].id;
    }
    EXPECT_EQ(pixel_at(shot.get(), 640, 300), pixel_at(plain, 640, 300));
    // Pressed controls are stronger: the held right zone's disc is darker
    // than the idle left zone's at the same height, off their glyphs.
    const touch_control& left = v.controls[0];
    const touch_control& right = v.controls[1];
    ASSERT_TRUE(right.pressed);
    ASSERT_FALSE(left.pressed);
    int dy = static_cast<int>(0.7f * left.r);
    EXPECT_LT(pixel_at(shot.get(), static_cast<int>(right.cx), static_cast<int>(right.cy) + dy).b,
              pixel_at(shot.get(), static_cast<int>(left.cx), static_cast<int>(left.cy) + dy).b);
    SDL_DestroySurface(plain);
}

TEST_F(PresentTouchOverlay, MeshesHaveTheirShapes)
{
    touch_mesh m;
    SDL_FColor c{1, 1, 1, 1};
    touch_mesh_disc(&m, 10, 20, 5, c);
    EXPECT_EQ(m.vertex_count, 42);
    EXPECT_EQ(m.index_count, 120);
    for (int i = 1; i < m.vertex_count; ++i)
        EXPECT_NEAR(std::hypot(m.vertices[i].position.x - 10, m.vertices[i].position.y - 20), 5, 1e-4);
    touch_mesh_ring(&m, 0, 0, 10, 2, c);
    EXPECT_EQ(m.vertex_count, 82);
    EXPECT_EQ(m.index_count, 240);
    for (int i = 0; i < m.vertex_count; ++i)
        EXPECT_NEAR(std::hypot(m.vertices[i].position.x, m.vertices[i].position.y), i % 2 ? 8 : 10, 1e-4);
    touch_mesh_line(&m, 0, 0, 10, 0, 4, c);
    EXPECT_EQ(m.vertex_count, 4);
    EXPECT_EQ(m.index_count, 6);
    EXPECT_FLOAT_EQ(std::fabs(m.vertices[0].position.y), 2);
    touch_mesh_line(&m, 3, 3, 3, 3, 4, c);
    EXPECT_EQ(m.vertex_count, 0);
    touch_mesh_arrow(&m, 0, 0, 1, 0, 10, c);
    ASSERT_EQ(m.vertex_count, 3);
    EXPECT_FLOAT_EQ(m.vertices[0].position.x, 10);
    EXPECT_FLOAT_EQ(m.vertices[1].position.x, -6);
    EXPECT_FLOAT_EQ(std::fabs(m.vertices[1].position.y), 8);
}
