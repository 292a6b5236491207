// The pixel-art scale substitute (see render_pixelart.h). The intermediate
// render target is kept between frames and remade only when the multiple,
// the source size or the renderer changes.
#include "platform/render_pixelart.h"

#include <SDL3/SDL_render.h>

#include <cmath>

namespace {

// The cached target together with what it was made for; all four values must match before it is
// reused.
struct pixelart_target {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

pixelart_target g_target;

// Releases the old target before making the new one, so two large textures never exist at once. On
// failure the cache stays empty and the next call tries again.
SDL_Texture* target_for(SDL_Renderer* renderer, int w, int h)
{
    if (g_target.texture && g_target.renderer == renderer && g_target.w == w && g_target.h == h)
        return g_target.texture;
    render_pixelart_release();
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t)
        return nullptr;
    // Linear applies when the target is read in the last step; the step that fills it uses the
    // mode of the source texture.
    SDL_SetTextureScaleMode(t, SDL_SCALEMODE_LINEAR);
    g_target = {renderer, t, w, h};
    return t;
}

bool draw_nearest(SDL_Renderer* renderer, SDL_Texture* tex, const SDL_FRect& dst)
{
    SDL_SetTextureScaleMode(tex, SDL_SCALEMODE_NEAREST);
    return SDL_RenderTexture(renderer, tex, nullptr, &dst);
}

}  // namespace

// The smaller ratio decides: 320x200 into 1152x720 gives 3.6 both ways, so 3. Anything under 1
// gives 1.
int render_pixelart_multiple(int src_w, int src_h, float dst_w, float dst_h)
{
    if (src_w <= 0 || src_h <= 0)
        return 1;
    float scale = std::fmin(dst_w / static_cast<float>(src_w), dst_h / static_cast<float>(src_h));
    // Written as a negation so that a NaN also ends up here and never reaches the integer
    // conversion.
    if (!(scale >= 1.0f))
        return 1;
    // A multiple beyond this would only waste memory on a target texture
    // that no screen can show.
    return scale >= 16.0f ? 16 : static_cast<int>(scale);
}

// Scales in two steps: for 320x200 into 1152x720, nearest fills a 960x600 target, then linear
// stretches that by 1.2. Failures before the last step fall back to one nearest draw.
bool render_pixelart_draw(SDL_Renderer* renderer, SDL_Texture* tex, int src_w, int src_h, const SDL_FRect& dst)
{
    int k = render_pixelart_multiple(src_w, src_h, dst.w, dst.h);
    // The tolerance absorbs float rounding in the fitted size, so an exact multiple is still
    // recognised.
    bool whole = std::fabs(dst.w - static_cast<float>(k * src_w)) < 0.01f &&
                 std::fabs(dst.h - static_cast<float>(k * src_h)) < 0.01f;
    if (whole)
        return draw_nearest(renderer, tex, dst);  // nothing left for linear to do

    // At multiple 1 an intermediate copy would equal the source, so linear reads the source
    // directly; shrinking takes this path too.
    SDL_Texture* target = k > 1 ? target_for(renderer, src_w * k, src_h * k) : nullptr;
    if (k > 1 && !target)
        return draw_nearest(renderer, tex, dst);

    SDL_Texture* linear_source = tex;
    if (target) {
        // The caller's target and clip are remembered because the final draw, or a fallback, must
        // go where the caller was drawing.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_Rect clip;
        bool clipped = SDL_RenderClipEnabled(renderer) && SDL_GetRenderClipRect(renderer, &clip);
        if (!SDL_SetRenderTarget(renderer, target))
            return draw_nearest(renderer, tex, dst);
        SDL_SetTextureScaleMode(tex, SDL_SCALEMODE_NEAREST);
        // The null destination fills the entire target, which is exactly k times the source, so
        // each pixel becomes a k by k block.
        bool ok = SDL_RenderTexture(renderer, tex, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, previous);
        if (clipped)
            SDL_SetRenderClipRect(renderer, &clip);
        // Checked only after the target is restored; otherwise the fallback would draw into the
        // intermediate texture.
        if (!ok)
            return draw_nearest(renderer, tex, dst);
        linear_source = target;
    } else {
        SDL_SetTextureScaleMode(tex, SDL_SCALEMODE_LINEAR);
    }
    return SDL_RenderTexture(renderer, linear_source, nullptr, &dst);
}

// Clearing the record makes a repeated call do nothing and forces target_for to build a new
// texture.
void render_pixelart_release()
{
    if (g_target.texture)
        SDL_DestroyTexture(g_target.texture);
    g_target = {};
}
