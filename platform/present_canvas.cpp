// The canvas: the bitmap shown as the frame, its upload into the canvas
// texture, the fit into the output and the mapping of window points back to
// canvas pixels.
#include <SDL3/SDL.h>

#include <cstring>

#include "a4/a4_bitmap.h"
#include "platform/present.h"
#include "platform/render.h"
#include "platform/render_pixelart.h"

namespace {

uint32_t pixel_as_xrgb(const unsigned char* row, int x, int depth)
{
    switch (depth) {
    case 8:
        return static_cast<uint32_t>(a4_convert_color(row[x], 8, 32));
    case 15:
    case 16: {
        uint16_t v;
        std::memcpy(&v, row + 2 * x, 2);
        return static_cast<uint32_t>(a4_convert_color(v, depth, 32));
    }
    case 24: {
        const unsigned char* p = row + 3 * x;
        int v = p[0] | (p[1] << 8) | (p[2] << 16);
        return static_cast<uint32_t>(a4_convert_color(v, 24, 32));
    }
    default: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return static_cast<uint32_t>(a4_convert_color(static_cast<int>(v), 32, 32));
    }
    }
}

// The texture must match the canvas it shows: a bitmap of another size
// would otherwise be read past its end by a whole-block upload. A canvas of
// a new size gets a new texture of that size.
void fit_texture_to_canvas()
{
    BITMAP* c = g_present.canvas;
    if (c->w == g_present.canvas_w && c->h == g_present.canvas_h && g_present.texture)
        return;
    if (!g_present.renderer)
        return;
    if (g_present.texture)
        SDL_DestroyTexture(g_present.texture);
    g_present.texture = SDL_CreateTexture(g_present.renderer, SDL_PIXELFORMAT_XRGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, c->w, c->h);
    g_present.canvas_w = c->w;
    g_present.canvas_h = c->h;
    g_present.uploaded_gen = -1;
}

bool canvas_matches(long long gen, int serial)
{
    const BITMAP* c = g_present.canvas;
    return static_cast<long long>(c->gen) == gen && c->serial == serial;
}

}  // namespace

void present_bitmap_to_xrgb(const BITMAP* bmp, uint32_t* dst, int dst_pitch, int w, int h)
{
    int rows = bmp->h < h ? bmp->h : h;
    int cols = bmp->w < w ? bmp->w : w;
    for (int y = 0; y < rows; ++y) {
        const unsigned char* src = bmp->line[y];
        uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(dst) +
                                                    static_cast<size_t>(y) * static_cast<size_t>(dst_pitch));
        if (bmp->depth == 32) {
            std::memcpy(out, src, static_cast<size_t>(cols) * 4);
            continue;
        }
        for (int x = 0; x < cols; ++x)
            out[x] = pixel_as_xrgb(src, x, bmp->depth);
    }
}

void present_set_canvas(BITMAP* bitmap)
{
    g_present.canvas = bitmap;
    g_present.uploaded_gen = -1;
    g_present.presented_gen = -1;
    g_present.repaint = true;
}

BITMAP* present_get_canvas() { return g_present.canvas; }

SDL_Texture* present_canvas_texture()
{
    BITMAP* c = g_present.canvas;
    if (!c)
        return g_present.texture;
    fit_texture_to_canvas();
    if (!g_present.texture)
        return nullptr;
    if (canvas_matches(g_present.uploaded_gen, g_present.uploaded_serial))
        return g_present.texture;

    if (c->depth == 32) {
        SDL_UpdateTexture(g_present.texture, nullptr, c->line[0], c->pitch);
    } else {
        void* pixels = nullptr;
        int pitch = 0;
        // A failed lock skips this change; the next change uploads again.
        if (SDL_LockTexture(g_present.texture, nullptr, &pixels, &pitch)) {
            present_bitmap_to_xrgb(c, static_cast<uint32_t*>(pixels), pitch, g_present.canvas_w,
                                   g_present.canvas_h);
            SDL_UnlockTexture(g_present.texture);
        }
    }
    g_present.uploaded_gen = static_cast<long long>(c->gen);
    g_present.uploaded_serial = c->serial;
    g_present.repaint = true;
    return g_present.texture;
}

SDL_FRect present_fit_rect(int src_w, int src_h, int dst_w, int dst_h)
{
    SDL_FRect r = {0, 0, 0, 0};
    if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0)
        return r;
    float sx = static_cast<float>(dst_w) / static_cast<float>(src_w);
    float sy = static_cast<float>(dst_h) / static_cast<float>(src_h);
    float scale = sx < sy ? sx : sy;
    if (render_get_config().integer_scaling && scale >= 1.0f)
        scale = static_cast<float>(static_cast<int>(scale));
    r.w = static_cast<float>(src_w) * scale;
    r.h = static_cast<float>(src_h) * scale;
    r.x = static_cast<float>(static_cast<int>((static_cast<float>(dst_w) - r.w) * 0.5f));
    r.y = static_cast<float>(static_cast<int>((static_cast<float>(dst_h) - r.h) * 0.5f));
    return r;
}

void present_draw_canvas(SDL_FRect* rect)
{
    SDL_Texture* tex = present_canvas_texture();
    int ow = 0, oh = 0;
    present_output_size(&ow, &oh);
    SDL_FRect r = present_fit_rect(g_present.canvas_w, g_present.canvas_h, ow, oh);
    g_present.canvas_dst = r;
    if (rect)
        *rect = r;
    if (!tex || !g_present.renderer)
        return;
    SDL_ScaleMode mode = render_scale_mode();
    if (!RENDER_HAS_PIXELART_MODE && mode == RENDER_SCALEMODE_PIXELART) {
        render_pixelart_draw(g_present.renderer, tex, g_present.canvas_w, g_present.canvas_h, r);
        return;
    }
    render_set_texture_scale(tex, mode);
    SDL_RenderTexture(g_present.renderer, tex, nullptr, &r);
}

void present_window_to_canvas(float x, float y, int* cx, int* cy)
{
    float rx = x, ry = y;
    if (g_present.renderer)
        SDL_RenderCoordinatesFromWindow(g_present.renderer, x, y, &rx, &ry);
    const SDL_FRect& d = g_present.canvas_dst;
    if (d.w > 0 && d.h > 0) {
        rx = (rx - d.x) * static_cast<float>(g_present.canvas_w) / d.w;
        ry = (ry - d.y) * static_cast<float>(g_present.canvas_h) / d.h;
    }
    if (cx)
        *cx = static_cast<int>(rx);
    if (cy)
        *cy = static_cast<int>(ry);
}
