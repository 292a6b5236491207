// The picture of one moment of play, layer by layer from the back.
#include <algorithm>

#include "a4/a4_bitmap.h"
#include "a4/a4_blit.h"
#include "a4/a4_fixed.h"
#include "a4/a4_sprite.h"
#include "a4/a4_text.h"
#include "game/records/custom.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "game/sim/draw.h"
#include "game/sim/draw_objects.h"
#include "game/sim/map.h"
#include "game/sim/particle.h"
#include "game/sim/play.h"
#include "game/sim/player.h"
#include "game/sim/rand.h"
#include "x87/x87.h"

namespace {

void sprite(BITMAP* bmp, int index, int x, int y)
{
    if (BITMAP* s = draw_bitmap(index))
        draw_sprite(bmp, s, x, y);
}

// A new stripe kind enters at the top for every 256 pixels climbed; the
// higher the character, the more kinds take part.
void choose_stripes(int off, int lvl)
{
    // The limits are inclusive: level 350 still draws from three kinds, 351 from four.
    const int kinds = lvl <= 200 ? 2 : lvl <= 350 ? 3 : lvl <= 600 ? 4 : 5;
    // Catches up one stripe per pass, so a jump in scroll skips none: with last_stripe_y at 0, an
    // offset of 600 gives 600 / 256 = 2 and runs twice.
    while (last_stripe_y < off / 256) {
        ++last_stripe_y;
        for (int k = 4; k > 0; --k)
            bg_stripe_ids[k] = bg_stripe_ids[k - 1];
        int id = 0;
        // Kind 0 is the default. The second number is drawn only when the first remainder is at
        // most 40, so the count of new_rand calls varies from stripe to stripe.
        if (new_rand() % 100 <= 40) {
            id = new_rand() % kinds;
            // Two equal stripes in a row would show as one tall block.
            if (id == bg_stripe_ids[1] || id == bg_stripe_ids[2])
                id = 0;
        }
        bg_stripe_ids[0] = id;
    }
}

void draw_stripes(BITMAP* bmp, int off)
{
    // The background moves at half the speed of the tower.
    for (int k = 0; k < 5; ++k) {
        // The clamp keeps the object index within the five stripe bitmaps.
        const int id = std::clamp(bg_stripe_ids[k], 0, 4);
        if (BITMAP* s = draw_bitmap(OBJ_STRIPE + id))
            blit(s, bmp, 0, 0, 37, -128 + 128 * k + (off % 256) / 2, s->w, s->h);
    }
}

void draw_floors(BITMAP* bmp, int off)
{
    // The start floor only changes the look; a value from a damaged profile
    // must not reach below the first tile set or sign.
    const int s = profile ? std::clamp(profile->start_floor, 0, 9) : 0;
    const FONT* f = draw_font(OBJ_FONT_FLOOR);
    const int shade = draw_colour(bmp, 55, 55, 55);
    const int white = draw_colour(bmp, 255, 255, 255);
    for (int i = MAP_ROWS - 1; i >= 0; --i) {
        const map_row_t& r = map.rows[i];
        // Row 0 is the lowest, at y = 464 plus the scroll within one 16-pixel tile.
        const int y = 16 * (29 - i) + off % 16;
        const int level = std::max(r.level, 0);
        const int high = r.number > 4999 ? 1 : 0;
        if (r.type == 0) {
            // The cap of 9 comes before high is added, so t reaches 10 at most: 17 + 3 * 10 = 47,
            // whose right end, 49, is still below the combo font at 50.
            const int t = std::min(level + s, 9) + high;
            const int base = OBJ_FLOOR + 3 * t;
            sprite(bmp, base, 16 * r.left - 5, y - 6);
            for (int j = r.left + 1; j <= r.right - 1; ++j)
                sprite(bmp, base + 1, 16 * j, y - 6);
            // The max puts the right end at least one tile past the left one, even when both edges
            // share a column.
            sprite(bmp, base + 2, 16 * std::max(r.left + 1, r.right), y - 6);
        }
        if (r.label) {
            // Capped at 110 before high is added, so the last sign used is 111.
            BITMAP* sign = draw_bitmap(std::min(OBJ_SIGN + s + level, 110) + high);
            const int xs = 16 * (r.left + (r.right - r.left) / 2);
            if (sign)
                draw_sprite(bmp, sign, xs, y + 10);
            const int xc = xs + (sign ? sign->w / 2 : 0);
            // A dark outline first, so the number reads on any sign.
            textprintf_centre_ex(bmp, f, xc + 1, y + 17, shade, -1, "%d", r.label);
            textprintf_centre_ex(bmp, f, xc + 2, y + 16, shade, -1, "%d", r.label);
            textprintf_centre_ex(bmp, f, xc, y + 16, shade, -1, "%d", r.label);
            textprintf_centre_ex(bmp, f, xc + 1, y + 15, shade, -1, "%d", r.label);
            textprintf_centre_ex(bmp, f, xc + 1, y + 16, white, -1, "%d", r.label);
        }
    }
}

// Rounds 16.16 to the nearest pixel, halves upward, by adding the top fraction bit: 1.5 gives 1 +
// 1 = 2, and -0.5 gives -1 + 1 = 0.
int nearest(int32_t v) { return (v >> 16) + ((v >> 15) & 1); }

void draw_sparks(BITMAP* bmp)
{
    for (const particle_t& s : stars)
        if (s.life > 0)
            sprite(bmp, OBJ_SPARK + std::clamp(s.frame, 0, 7), nearest(s.x), nearest(s.y));
}

void draw_character(BITMAP* bmp, player_t* p, int off)
{
    // Not a pure query: choosing the pose may also reset the player's animation counter.
    const character_pose pose = choose_character_pose(p, off, logic_count);
    BITMAP* f = custom.frames[pose.frame];
    if (!f)
        return;
    if (pose.rotated)
        rotate_sprite(bmp, f, pose.x, pose.y, pose.angle);
    else if (pose.mirrored)
        draw_sprite_h_flip(bmp, f, pose.x, pose.y);
    else
        draw_sprite(bmp, f, pose.x, pose.y);
}

void draw_walls(BITMAP* bmp, int off)
{
    BITMAP* w = draw_bitmap(OBJ_WALL);
    if (!w)
        return;
    // The walls are nearer than the tower and slide past faster.
    const int shift = x87_to_i32_trunc(x87_mul(x87_from_i32(off % 84), x87_from_f64(1.476)));
    for (int k = 0; k < 5; ++k) {
        // The shift grows to 83 * 1.476, truncated to 122, then wraps to 0. That is almost one
        // 124-pixel wall piece, so the wrap hardly shows.
        const int y = -124 + 124 * k + shift;
        draw_sprite(bmp, w, 565, y);
        draw_sprite_h_flip(bmp, w, -57, y);
    }
}

void draw_combo(BITMAP* bmp, const player_t* p)
{
    sprite(bmp, OBJ_COMBO_FRAME, 22, 100);
    int shown;
    if (p->ic > 0) {
        const int ic = std::min(p->ic, 100);
        // The bar is cut from its top and its bottom stays at y = 219: with ic at 30, source rows
        // 70 to 99 land at 189 to 218. Values over 100 show a full bar.
        if (BITMAP* bar = draw_bitmap(OBJ_COMBO_BAR))
            blit(bar, bmp, 0, 100 - ic, 33, 219 - ic, 16, ic);
        shown = p->al;
    } else if (reward_time > 0) {
        // With the combo over, its final count stays up for as long as the reward timer runs;
        // after that neither box nor number is drawn.
        shown = p->last_combo;
    } else {
        return;
    }
    sprite(bmp, OBJ_COMBO_BOX, -8, 210);
    textprintf_centre_ex(bmp, draw_font(OBJ_FONT_COMBO), 42, 210, -1, -1, "%d", shown);
}

void draw_clock(BITMAP* bmp)
{
    // Near the end of the hurry-up banner's way down the clock shakes.
    const int lc = logic_count;
    const bool face_shakes = hurry_y >= 251 && hurry_y <= 479;
    // The hand starts shaking 50 pixels of banner travel before the face. Each offset is -1, 0 or
    // 1, taken from logic_count at different phases: at tick 4 the face moves by (0, 1) and the
    // hand by (-1, 0).
    const bool hand_shakes = hurry_y >= 201 && hurry_y <= 479;
    sprite(bmp, OBJ_CLOCK_FACE, 6 + (face_shakes ? lc % 3 - 1 : 0), 10 + (face_shakes ? (lc + 1) % 3 - 1 : 0));
    BITMAP* hand = draw_bitmap(OBJ_CLOCK_HAND);
    if (!hand)
        return;
    const int dx = hand_shakes ? (lc + 2) % 3 - 1 : 0;
    const int dy = hand_shakes ? (lc + 3) % 3 - 1 : 0;
    // One turn per 1500 ticks.
    fixed angle = 0;
    // The factor is about 256 / 1500, as a full turn is 256 units: 375 ticks give 64, a quarter
    // turn. The remainder keeps the angle below one turn.
    if (clock_angle != 0)
        angle = ftofix(x87_to_f64(x87_mul(x87_from_i32(clock_angle % 1500), x87_from_f64(0.1706666))));
    rotate_sprite(bmp, hand, 34 + dx, 28 + dy, angle);
}

}  // namespace

void draw_frame(BITMAP* bmp)
{
    // Counted before the null check, so a call without a bitmap still counts as a frame.
    ++frame_count;
    if (!bmp)
        return;
    // Must come before the first object lookup, since the lookups rely on its count of the
    // datafile's objects.
    draw_objects_refresh();
    player_t* p = cur_player();
    const int off = map.off;

    choose_stripes(off, p ? p->lvl : 0);
    draw_stripes(bmp, off);
    // Outside -99 to 479 the banner is skipped, as it is when play_eyecandy is 2.
    if (hurry_y >= -99 && hurry_y <= 479 && play_eyecandy != 2)
        if (BITMAP* h = draw_bitmap(OBJ_HURRY))
            draw_sprite(bmp, h, 320 - h->w / 2, hurry_y);
    draw_floors(bmp, off);
    draw_sparks(swap_screen ? swap_screen : bmp);
    if (p)
        draw_character(bmp, p, off);
    draw_walls(bmp, off);
    if (p)
        draw_combo(bmp, p);
    draw_clock(bmp);
    if (reward_time > 0)
        draw_reward(swap_screen ? swap_screen : bmp);
    // Each level is worth ten points on top of sc: level 120 with sc at 500 shows 1700.
    if (p)
        textprintf_ex(bmp, draw_font(OBJ_FONT_SCORE), 8, 440, -1, -1, "score: %d", 10 * p->lvl + p->sc);
    // The overlay reads demo without checking it, so this test has to stay in front of the call.
    if (!recording && demo)
        draw_replay_overlay(bmp);
}
