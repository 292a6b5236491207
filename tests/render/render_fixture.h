// Fixture of the renderer tests: SDL's software renderer drawing into a
// surface that the test reads back, a marked 640x480 canvas (the screen)
// and a back buffer with their draw lists, and the texture cache open on
// the renderer. No window and no GPU are needed.
#pragma once

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstring>
#include <vector>

#include "a4/a4.h"
#include "a4/a4_dl.h"
#include "render/dl_render.h"
#include "render/snapshot_store.h"
#include "render/texcache.h"

class RenderTest : public ::testing::Test {
protected:
    static constexpr int W = 640, H = 480;

    void SetUp() override
    {
        a4_color_depth = 32;
        a4_color_conversion = 0xFFFFFF;
        std::memcpy(a4_current_palette, a4_default_palette, sizeof(PALETTE));
        solid_mode();
        set_trans_blender(0, 0, 0, 0);
        a4_dl_enable(true);
        canvas = create_bitmap_ex(32, W, H);
        a4_dl_mark_canvas(canvas);
        back = create_bitmap_ex(32, W, H);
        dl_reset_stats();
    }
    void TearDown() override
    {
        close_output();
        solid_mode();
        set_trans_blender(0, 0, 0, 0);
        snapshot_reset_for_test();
        destroy_bitmap(back);
        destroy_bitmap(canvas);
        for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
            destroy_bitmap(*it);
    }

    // A software renderer drawing into a w x h surface, cleared to black.
    void open_output(int w, int h)
    {
        close_output();
        surface = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        texcache_init(renderer);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    void close_output()
    {
        texcache_shutdown();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_DestroySurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
    // The output pixel as 0xRRGGBB.
    uint32_t out(int x, int y)
    {
        SDL_FlushRenderer(renderer);
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch;
        uint32_t v;
        std::memcpy(&v, row + 4 * size_t(x), 4);
        return v & 0xFFFFFF;
    }
    static uint32_t pix(const BITMAP* b, int x, int y) { return uint32_t(getpixel(const_cast<BITMAP*>(b), x, y)) & 0xFFFFFF; }

    dl_ctx ctx(float ox, float oy, float scale) const
    {
        dl_ctx c{};
        c.renderer = renderer;
        c.origin_x = ox;
        c.origin_y = oy;
        c.scale = scale;
        c.clip = SDL_Rect{0, 0, surface->w, surface->h};
        c.alpha = 1.0f;
        return c;
    }

    BITMAP* make(int depth, int w, int h)
    {
        BITMAP* b = create_bitmap_ex(depth, w, h);
        owned_.push_back(b);
        return b;
    }
    BITMAP* solid(int w, int h, int colour)
    {
        BITMAP* b = make(32, w, h);
        clear_to_color(b, colour);
        return b;
    }
    // Stops owning a bitmap the test destroys itself.
    void disown(BITMAP* b) { std::erase(owned_, b); }

    BITMAP* canvas = nullptr;
    BITMAP* back = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

private:
    std::vector<BITMAP*> owned_;
};
