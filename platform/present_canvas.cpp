// The canvas: the bitmap shown as the frame, its upload into the canvas
// texture, the fit into the output and the mapping of window points back to
// canvas pixels.
#include <SDL3/SDL.h>

#include <cstring>

#include "platform/present.h"
#include "platform/present_hooks.h"
#include "platform/render.h"
#include "platform/render_pixelart.h"

namespace {

// The texture must match the canvas it shows: a bitmap of another size
// would otherwise be read past its end by a whole-block upload. A canvas of
// a new size gets a new texture of that size.
void fit_texture_to_canvas(const canvas_view& c)
{
    // A null texture forces creation even when the size is unchanged, so a creation that failed is
    // tried again on the next call.
    if (c.w == g_present.canvas_w && c.h == g_present.canvas_h && g_present.texture)
        return;
    if (!g_present.renderer)
        return;
    if (g_present.texture)
        SDL_DestroyTexture(g_present.texture);
    g_present.texture = SDL_CreateTexture(g_present.renderer, SDL_PIXELFORMAT_XRGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, c.w, c.h);
    // The size is recorded even if the creation failed, because the fit and the point mapping work
    // from these fields and not from the texture.
    g_present.canvas_w = c.w;
    g_present.canvas_h = c.h;
    // The new texture holds none of the canvas yet. Generations are unsigned, so -1 matches none
    // of them and the next comparison must upload.
    g_present.uploaded_gen = -1;
}

}  // namespace

// Returns false and leaves out untouched when there is no canvas or no registered call table.
// Otherwise out is zeroed before the call, so a field that view does not set reads as zero or
// null.
bool present_canvas_view(const BITMAP* canvas, canvas_view* out)
{
    const canvas_calls* calls = present_get_canvas_calls();
    if (!canvas || !calls)
        return false;
    *out = canvas_view{};
    calls->view(canvas, out);
    return true;
}

bool present_canvas_to_xrgb(const BITMAP* canvas, uint32_t* dst, int dst_pitch, int w, int h)
{
    const canvas_calls* calls = present_get_canvas_calls();
    if (!canvas || !calls)
        return false;
    calls->to_xrgb(canvas, dst, dst_pitch, w, h);
    return true;
}

// Stores the pointer only and neither frees the old bitmap nor resizes the texture; the next
// present_canvas_texture does the resizing. Both generations are reset because the new bitmap may
// carry the same number as the old one.
void present_set_canvas(BITMAP* bitmap)
{
    g_present.canvas = bitmap;
    g_present.uploaded_gen = -1;
    g_present.presented_gen = -1;
    g_present.repaint = true;
}

BITMAP* present_get_canvas() { return g_present.canvas; }

// Without a readable canvas the existing texture is returned as it is, so the last uploaded
// picture can still be drawn.
SDL_Texture* present_canvas_texture()
{
    canvas_view c;
    if (!present_canvas_view(g_present.canvas, &c))
        return g_present.texture;
    fit_texture_to_canvas(c);
    if (!g_present.texture)
        return nullptr;
    // Both values must match: a new bitmap can have the same generation as the old one, and only
    // the serial then tells them apart.
    if (static_cast<long long>(c.gen) == g_present.uploaded_gen && c.serial == g_present.uploaded_serial)
        return g_present.texture;

    // Rows that are XRGB already go to SDL straight from the bitmap. The null rectangle means the
    // whole texture, which is why the sizes had to be matched first.
    if (c.xrgb_rows) {
        SDL_UpdateTexture(g_present.texture, nullptr, c.xrgb_rows, c.pitch);
    } else {
        void* pixels = nullptr;
        int pitch = 0;
        // A failed lock skips this change; the next change uploads again.
        if (SDL_LockTexture(g_present.texture, nullptr, &pixels, &pitch)) {
            // The pitch comes from the lock and can be larger than four bytes times the width, so
            // rows must be stepped by it.
            present_canvas_to_xrgb(g_present.canvas, static_cast<uint32_t*>(pixels), pitch,
                                   g_present.canvas_w, g_present.canvas_h);
            SDL_UnlockTexture(g_present.texture);
        }
    }
    g_present.uploaded_gen = static_cast<long long>(c.gen);
    g_present.uploaded_serial = c.serial;
    g_present.repaint = true;
    return g_present.texture;
}

// Takes the smaller of the two ratios so that the whole source fits, and centres the result.
// 320x200 into 1280x720 gives ratios 4 and 3.6, hence 1152x720 at x 64, y 0. With integer scaling
// the factor drops to 3: 960x600 at 160, 60. A size of zero or less gives an empty rectangle.
SDL_FRect present_fit_rect(int src_w, int src_h, int dst_w, int dst_h)
{
    SDL_FRect r = {0, 0, 0, 0};
    if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0)
        return r;
    float sx = static_cast<float>(dst_w) / static_cast<float>(src_w);
    float sy = static_cast<float>(dst_h) / static_cast<float>(src_h);
    float scale = sx < sy ? sx : sy;
    // Below 1 the fraction is kept, since cutting it would give a factor of 0 and an empty
    // picture.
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
    // Must come before the fit: it can change canvas_w and canvas_h, which the fit reads.
    SDL_Texture* tex = present_canvas_texture();
    int ow = 0, oh = 0;
    present_output_size(&ow, &oh);
    SDL_FRect r = present_fit_rect(g_present.canvas_w, g_present.canvas_h, ow, oh);
    // Stored even when nothing can be drawn, as present_window_to_canvas depends on it.
    g_present.canvas_dst = r;
    if (rect)
        *rect = r;
    if (!tex || !g_present.renderer)
        return;
    if (render_uses_pixelart_substitute()) {
        render_pixelart_draw(g_present.renderer, tex, g_present.canvas_w, g_present.canvas_h, r);
        return;
    }
    SDL_SetTextureScaleMode(tex, render_scale_mode());
    SDL_RenderTexture(g_present.renderer, tex, nullptr, &r);
}

void present_set_canvas_rect(const SDL_FRect& rect) { g_present.canvas_dst = rect; }

// Undoes the fit: subtracts the offset, then scales by canvas size over drawn size. With a 320x200
// canvas drawn at 64, 0 in 1152x720, render point 640, 360 becomes 160, 100. Results are not
// clamped, so a point in the left bar can give a negative x. While the rectangle is empty, the
// render coordinates are returned unscaled.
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
