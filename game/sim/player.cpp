#include "game/sim/player.h"

#include <cstdlib>
#include <cstring>

#include "game/sim/control.h"
#include "game/sim/rand.h"
#include "x87/x87.h"

player_t* ply[PLAYER_SLOTS];
int player_id = 0;
int rejump = 0;
int any11 = 0;

player_t* cur_player() { return ply[player_id]; }

bool init_player_slot()
{
    player_id = hist_rand() % PLAYER_SLOTS;
    ply[player_id] = static_cast<player_t*>(std::calloc(1, sizeof(player_t)));
    return ply[player_id] != nullptr;
}

void free_player_slot()
{
    std::free(ply[player_id]);
    ply[player_id] = nullptr;
}

namespace {

// The constants of the steering and the motion, built once rather than on
// every tick (the same values, so the same bits).
const x87_t K_BRAKE = x87_from_f64(0.7);
const x87_t K_PUSH = x87_from_f64(0.3);
const x87_t K_GLIDE = x87_from_f64(0.9);
const x87_t K_BOUNCE = x87_from_f64(-0.9);
const x87_t K_ZERO = x87_from_i32(0);
const x87_t K_FLOOR_LIMIT = x87_from_i32(1000);
const x87_t K_RIGHT_WALL = x87_from_i32(555);
const x87_t K_LEFT_WALL = x87_from_i32(85);
const x87_t K_LOUD_BOUNCE = x87_from_i32(4);
// The pull of each gravity setting: 0.8 plus its modifier, added in
// extended precision as every tick did.
const x87_t K_PULL[3] = {x87_add(x87_from_f64(0.8), x87_from_f64(gravity_modifier[0])),
                         x87_add(x87_from_f64(0.8), x87_from_f64(gravity_modifier[1])),
                         x87_add(x87_from_f64(0.8), x87_from_f64(gravity_modifier[2]))};

}  // namespace

void reset_player(player_t* p)
{
    p->sx = p->sy = p->takeoff = 0;
    p->lvl = p->sc = p->bc = p->st = 0;
    // The spin angle too: it is traced, and a game must not start with the
    // angle the previous one ended with.
    p->frame = p->ic = p->al = p->aj = p->dead = p->rot = p->ang = 0;
    // Everything from the edge flag to the end of the record.
    std::memset(reinterpret_cast<char*>(p) + offsetof(player_t, edge), 0, sizeof(player_t) - offsetof(player_t, edge));
    p->jk = 1;
}

int jump_player(player_t* p, int power)
{
    if (power != 0) {
        p->st = 1;
        p->sy = -12 * power;
        return -1;
    }
    if (p->st != 0)
        return 0;
    p->st = 1;
    // Plain double arithmetic: a sum, sign changes and comparisons, all
    // exact, so no extended step is needed.
    double d = p->sx + p->sx;
    if (d >= 0)
        d = -d;
    if (d > -PLAYER_MAX_SPEED)
        d = -PLAYER_MAX_SPEED;
    p->sy = d;
    p->takeoff = p->sx;
    if (d < -22)
        p->rot = 1;
    p->ang = 0;
    return -1;
}

void player_steer(player_t* p, uint8_t flags)
{
    x87_t s = x87_from_f64(p->sx);
    if (flags & CONTROL_LEFT) {
        if (p->sx > 0) {
            s = x87_mul(s, K_BRAKE);
            p->sx = x87_to_f64(s);
        }
        p->sx = x87_to_f64(x87_sub(s, K_PUSH));
    } else if (flags & CONTROL_RIGHT) {
        if (p->sx < 0) {
            s = x87_mul(s, K_BRAKE);
            p->sx = x87_to_f64(s);
        }
        p->sx = x87_to_f64(x87_add(s, K_PUSH));
    } else {
        p->sx = x87_to_f64(x87_mul(s, K_GLIDE));
    }
}

void update_player(player_t* p, int gravity)
{
    const double m = PLAYER_MAX_SPEED;
    if (p->sy < -100)
        p->sy = -100;
    if (p->sy > m)
        p->sy = m;
    if (p->sx < -m)
        p->sx = -m;
    if (p->sx > m)
        p->sx = m;

    const x87_t x = x87_add(x87_from_f64(p->sx), x87_from_f64(p->x));
    p->x = x87_to_f64(x);
    const x87_t y = x87_add(x87_from_f64(p->sy), x87_from_f64(p->y));
    p->y = x87_to_f64(y);
    if (x87_gt(y, K_FLOOR_LIMIT))
        p->y = 1000;

    // Walls, tested on the unrounded position.
    const bool right_wall = x87_gt(x, K_RIGHT_WALL);
    if (right_wall || x87_lt(x, K_LEFT_WALL)) {
        p->x = right_wall ? 555 : 85;
        const x87_t bounced = x87_mul(K_BOUNCE, x87_from_f64(p->sx));
        p->sx = x87_to_f64(bounced);
        if (x87_gt(x87_abs(bounced), K_LOUD_BOUNCE))
            p->bounce = right_wall ? -20 : 20;
    }

    if (p->st != 0) {
        const int g = gravity >= 0 && gravity <= 2 ? gravity : 1;
        const x87_t pull = K_PULL[g];
        const x87_t s = x87_add(pull, x87_from_f64(p->sy));
        p->sy = x87_to_f64(s);
        if (p->st == 1 && x87_gt(s, K_ZERO))
            p->st = 2;
    }
}

int player_pan(const player_t* p)
{
    // x / 640 rounded to single precision, then * 192 + 32 in extended steps.
    const float share = x87_to_f32(x87_div(x87_from_f64(p->x), x87_from_i32(640)));
    const x87_t pan = x87_add(x87_mul(x87_from_f32(share), x87_from_i32(192)), x87_from_i32(32));
    any11 = x87_to_i32_trunc(pan);
    return any11;
}
