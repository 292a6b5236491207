// The combo reward banner: it grows out of the point above the combo meter
// and, with the most eye candy, spins once as it grows.
#include <cstdint>

#include "a4/a4_bitmap.h"
#include "a4/a4_blit.h"
#include "a4/a4_sprite.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "x87/x87.h"

namespace {

// v times a 16.16 factor, truncated toward zero.
int scaled(int v, int32_t factor)
{
    const x87_t f = x87_div(x87_from_i32(factor), x87_from_i32(65536));
    return x87_to_i32_trunc(x87_mul(x87_from_i32(v), f));
}

// A 16.16 value to the nearest integer, halves up.
int nearest(int64_t v) { return static_cast<int>((v >> 16) + ((v >> 15) & 1)); }

}  // namespace

void draw_reward(BITMAP* bmp)
{
    if (!bmp || !reward_bmp || play_eyecandy == 2)
        return;
    const int w = reward_bmp->w, h = reward_bmp->h;
    const int32_t half = reward_scale / 2;
    const int x = 320 - scaled(w, half);
    if (play_eyecandy == 0) {
        const x87_t s = x87_div(x87_from_i32(reward_scale), x87_from_i32(65536));
        const x87_t s2 = x87_div(x87_from_i32(half), x87_from_i32(65536));
        const x87_t rise = x87_sub(x87_mul(x87_from_i32(120), s), x87_mul(x87_from_i32(h), s2));
        const int y = 360 - x87_to_i32_trunc(rise);
        rotate_scaled_sprite(bmp, reward_bmp, x, y, reward_scale * 256, reward_scale);
        return;
    }
    const int64_t rs = reward_scale;
    const int dw = nearest(w * rs), dh = nearest(h * rs);
    const int y = 360 - nearest(h * rs / 2) - scaled(h, half);
    if (dw > 0 && dh > 0)
        stretch_sprite(bmp, reward_bmp, x, y, dw, dh);
}
