// Copying the play state into a game snapshot. The copy is flat: the
// character's frames, the reward banner and the datafile are referenced,
// and the store forgets each the moment the game lets go of it.
#include "game/shell/snapshot_capture.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "a4/a4_bitmap.h"
#include "a4/a4_dl.h"
#include "game/records/custom.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/draw_labels.h"
#include "game/sim/map.h"
#include "game/sim/particle.h"
#include "game/sim/play.h"
#include "game/sim/player.h"
#include "platform/plat_sdl.h"
#include "platform/sched.h"
#include "render/snapshot_store.h"

namespace {

// Kept from before the drawing to the capture after it.
int g_pre_frame_count = 0;
int g_pre_scroll_count = 0;
// The working record: big enough not to live on the stack of every frame.
game_snapshot g_work;

void copy_text(char* dst, size_t size, const char* src, size_t src_size)
{
    std::snprintf(dst, size, "%.*s", static_cast<int>(src_size), src);
}

void capture_player(game_snapshot& s)
{
    s.frame = -1;
    player_t* p = cur_player();
    if (!p)
        return;
    s.x = p->x;
    s.y = p->y;
    s.sx = p->sx;
    s.sy = p->sy;
    s.angle = p->ang;
    s.dead = p->dead;
    if (!custom.frames[0])
        return;
    // The pose the game's own picture just used; worked out on a copy, since
    // choosing a pose may reset the animation counter of the record.
    player_t copy = *p;
    const character_pose pose = choose_character_pose(&copy, map.off, logic_count);
    const int X = static_cast<int>(std::trunc(p->x)), Y = static_cast<int>(std::trunc(p->y));
    s.frame = pose.frame;
    s.mirrored = pose.mirrored ? 1 : 0;
    s.picture_dx = pose.x - X;
    s.picture_dy = pose.y - Y;
    s.rotating = pose.rotated ? 1 : 0;
}

void capture_replay(game_snapshot& s)
{
    s.replay = !recording ? 1 : 0;
    if (!s.replay || !demo)
        return;
    const player_t* p = cur_player();
    const bool alive = p && !p->dead;
    s.replay_left = alive && (ctrl.flags & CONTROL_LEFT) ? 1 : 0;
    s.replay_fire = alive && (ctrl.flags & CONTROL_FIRE) ? 1 : 0;
    s.replay_right = alive && (ctrl.flags & CONTROL_RIGHT) ? 1 : 0;
    s.replay_position = rec_pos;
    s.replay_length = demo->num_entries;
    s.scroll_count = g_pre_scroll_count;
    copy_text(s.replay_name, sizeof s.replay_name, demo->name, sizeof demo->name);
    copy_text(s.replay_comment, sizeof s.replay_comment, demo->comment, sizeof demo->comment);
    s.custom_game = is_playing_custom_game;
    if (!is_playing_custom_game)
        return;
    if (const char* l = label_of(floor_size_labels, demo->floor_size))
        std::snprintf(s.floors_text, sizeof s.floors_text, "%s Floors", l);
    if (const char* l = label_of(scroll_speed_labels, demo->start_speed))
        std::snprintf(s.speed_text, sizeof s.speed_text, "%s Speed", l);
    if (const char* l = label_of(gravity_labels, demo->gravity))
        std::snprintf(s.gravity_text, sizeof s.gravity_text, "%s", l);
}

}  // namespace

void port_snapshot_pre()
{
    g_pre_scroll_count = scroll_count;
    g_pre_frame_count = frame_count + 1;
}

void port_snapshot_post()
{
    game_snapshot& s = g_work;
    std::memset(&s, 0, sizeof s);
    s.tick = sched_ticks();
    s.time = plat_ticks_ns();
    s.datafile = data;
    for (int i = 0; i < SNAPSHOT_FRAMES; ++i)
        s.frames[i] = custom.frames[i];
    s.scroll = map.off;
    for (int i = 0; i < SNAPSHOT_ROWS; ++i) {
        const map_row_t& r = map.rows[i];
        s.rows[i] = snapshot_row{r.type, r.left, r.right, r.number, r.label, r.level};
    }
    for (int i = 0; i < 5; ++i)
        s.stripes[i] = bg_stripe_ids[i];
    s.hurry_y = hurry_y;
    s.hurry_visible = hurry_y >= -99 && hurry_y <= 479 && play_eyecandy != 2;
    // As the game's picture: a start floor from a damaged profile stays
    // within the tile sets and signs.
    const int start = profile ? (profile->start_floor < 0 ? 0 : profile->start_floor > 9 ? 9 : profile->start_floor) : 0;
    s.floor_tile_base = 17 + 3 * start;
    s.sign_base = 101 + start;
    capture_player(s);
    for (int i = 0; i < SNAPSHOT_PARTICLES && i < MAX_PARTICLES; ++i)
        s.particles[i] = snapshot_particle{stars[i].x, stars[i].y, stars[i].frame, stars[i].life};
    if (const player_t* p = cur_player()) {
        s.score = p->sc + 10 * p->lvl;
        s.combo_timer = p->ic;
        s.combo_shown = p->ic != 0 ? p->al : reward_time != 0 ? p->last_combo : -1;
    } else {
        s.combo_shown = -1;
    }
    s.reward_time = reward_time;
    s.reward_scale = reward_scale;
    s.reward_bitmap = reward_bmp;
    s.eye_candy = play_eyecandy;
    s.clock_angle = clock_angle;
    const int lc = logic_count;
    if (hurry_y >= 251 && hurry_y <= 479) {
        s.clock_shake[0] = lc % 3 - 1;
        s.clock_shake[1] = (lc + 1) % 3 - 1;
    }
    if (hurry_y >= 201 && hurry_y <= 479) {
        s.clock_shake[2] = (lc + 2) % 3 - 1;
        s.clock_shake[3] = (lc + 3) % 3 - 1;
    }
    s.frame_count = g_pre_frame_count;
    s.logic_count = lc;
    capture_replay(s);
    snapshot_push(s);
    // The frame's own drawing stays in pixels (the faithful frame and
    // captures show it); the list keeps one underlay that the renderer
    // draws from this snapshot. This also keeps the list at one frame.
    a4_dl_set_underlay(swap_screen, snapshot_generation());
}
