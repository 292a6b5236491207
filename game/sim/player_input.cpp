// The input step of a tick: the control byte is recorded or replayed, then
// it steers the character and may start a jump.
#include "game/records/replay.h"
#include "game/sim/control.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "game/sim/player.h"
#include "game/sim/rand.h"
#include "game/glue/log2file.h"

namespace {

void play_jump_sound(const player_t* p)
{
    if (play_check_mode)
        return;
    const int id = p->sy < -22 ? PSND_JUMP_HI : (p->sy < -15 ? PSND_JUMP_MED : PSND_JUMP_LO);
    // Drawn even when the sound is missing or muted.
    const int r = new_rand();
    if (play_hooks.play_sound)
        play_hooks.play_sound(id, player_pan(p), fast_freq(925 + r % 300));
}

void jumped(const player_t* p)
{
    play_jump_sound(p);
    if (!play_check_mode && play_hooks.count_jump)
        play_hooks.count_jump();
}

}  // namespace

void handle_player_input(control_t* c)
{
    if (!c)
        return;
    player_t* p = cur_player();
    if (recording) {
        poll_control(c, 0);
        if (!replay_record_tick(demo, &rec_pos, c->flags, p->dead != 0))
            log2file("*** out of memory for the replay, input not recorded");
    } else {
        replay_playback_tick(demo, &rec_pos, &c->flags);
    }

    player_steer(p, c->flags);

    const bool fire = (c->flags & CONTROL_FIRE) != 0;
    if (rejump) {
        if (fire && jump_player(p, 0))
            jumped(p);
    } else {
        if (fire && p->jk == 0 && jump_player(p, 0)) {
            p->jk = -1;
            jumped(p);
        }
        if (!fire)
            p->jk = 0;
    }
}
