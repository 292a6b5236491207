// The character's pose: which of its fifteen frames shows the moment, and
// where. Speeds are compared in the simulation's own arithmetic so that a
// threshold means the same on every machine.
#include "a4/a4_bitmap.h"
#include "game/records/custom.h"
#include "game/sim/draw.h"
#include "game/sim/player.h"
#include "x87/x87.h"

namespace {

bool below(double v, double limit) { return x87_lt(x87_abs(x87_from_f64(v)), x87_from_f64(limit)); }

int width_of(int frame)
{
    const BITMAP* b = custom.frames[frame];
    return b ? b->w : 0;
}

enum : int {
    FRAME_STAND = 0,
    FRAME_RUN = 1,
    FRAME_RISE = 5,
    FRAME_AIR = 6,
    FRAME_FALL = 7,
    FRAME_JUMP_STRAIGHT = 8,
    FRAME_IDLE = 9,
    FRAME_LOW = 11,
    FRAME_SPIN = 12,
    FRAME_EDGE_A = 13,
    FRAME_EDGE_B = 14,
};

}  // namespace

character_pose choose_character_pose(player_t* p, int off, int logic)
{
    const int X = x87_to_i32_trunc(x87_from_f64(p->x));
    const int Y = x87_to_i32_trunc(x87_from_f64(p->y));
    const int h0 = custom.frames[0] ? custom.frames[0]->h : 0;
    character_pose pose{FRAME_STAND, 0, Y + 1 - h0, false, false, 0};
    // Drawn as stored when moving right, mirrored otherwise (also at rest).
    pose.mirrored = !x87_gt(x87_from_f64(p->sx), x87_from_i32(0));

    if (p->st == 0 && below(p->sx, 0.02)) {
        p->frame = 0;
        if (p->edge != 0) {
            pose.frame = (logic & 8) ? FRAME_EDGE_A : FRAME_EDGE_B;
            // The foot on the floor stays put whichever way he faces.
            pose.mirrored = p->edge == 2;
            pose.x = p->edge == 2 ? X + 11 - width_of(pose.frame) : X - 11;
            return pose;
        }
        if (off > 200 && x87_gt(x87_from_f64(p->y), x87_from_i32(400)))
            pose.frame = FRAME_LOW;
        else
            pose.frame = logic <= 11 ? FRAME_IDLE : FRAME_STAND;
        pose.x = X - width_of(pose.frame) / 2;
        return pose;
    }

    if (p->st == 0) {
        if (below(p->sx, 0.2)) {
            p->frame = 0;
            pose.frame = FRAME_RUN;
        } else {
            // The counter also goes negative only if something scribbled on
            // it; either way it must stay within the four running frames.
            if (p->frame > 3 || p->frame < 0)
                p->frame = 0;
            pose.frame = FRAME_RUN + p->frame;
        }
    } else {
        if (p->st == 1)
            pose.frame = x87_lt(x87_from_f64(p->sy), x87_from_i32(-3)) ? FRAME_RISE : FRAME_AIR;
        else
            pose.frame = x87_gt(x87_from_f64(p->sy), x87_from_i32(3)) ? FRAME_FALL : FRAME_AIR;
        if (below(p->sx, 0.01))
            pose.frame = FRAME_JUMP_STRAIGHT;
        p->frame = 0;
    }
    pose.x = X - width_of(pose.frame) / 2;
    if (p->rot) {
        pose.frame = FRAME_SPIN;
        pose.rotated = true;
        pose.mirrored = false;
        pose.angle = p->ang;
        pose.x = X - width_of(FRAME_SPIN) / 2;
        pose.y = Y - h0 - 8;
    }
    return pose;
}
