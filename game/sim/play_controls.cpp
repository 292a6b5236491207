// The controls of a game besides the character's, read once a tick.
#include "game/sim/play_controls.h"

#include <algorithm>

#include "game/records/replay.h"
#include "game/glue/log2file.h"
#include "game/sim/calendar.h"
#include "game/sim/control.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "game/sim/player.h"

namespace {

bool key(int code) { return !play_check_mode && play_hooks.key && play_hooks.key(code); }

}  // namespace

void screenshot_on_key(play_loop_state& s)
{
    if (screenshot_key(key) && play_hooks.screenshot) {
        s.paused_seconds += play_hooks.screenshot();
        sample_refs_restart(s);
    }
}

bool watch_controls(play_loop_state& s, const player_t* p)
{
    // The viewer's own control record, so the replay's byte stays as it was.
    poll_control(&s.view_ctrl, 0);
    if (p->dead) {
        log2file("  replay ended after death");
        return true;
    }
    if (key(KEY_ESC)) {
        log2file("  quit from replay");
        s.quit = true;
        return true;
    }
    if (key(KEY_SPACE)) {
        log2file("  replay paused");
        if (play_hooks.viewer_pause)
            play_hooks.viewer_pause();
        fast_forward = fast_fast_forward = 0;
        log2file("  replay unpaused");
    }
    if (is_right(&s.view_ctrl)) {
        fast_forward += 1;
        fast_fast_forward = 0;
    } else {
        fast_forward = 0;
    }
    // Up skips ahead to the next hundred floors, but stops ten floors short
    // of where the replay ends so its end is seen at normal speed.
    if (is_up(&s.view_ctrl)) {
        if (p->lvl < demo->floor - 10) {
            fast_fast_forward += 1;
            fast_forward = 0;
            s.skip_target = std::min((p->lvl / 100 + 1) * 100, demo->floor - 10);
        } else {
            fast_fast_forward = 0;
            s.skip_target = -1;
        }
    } else if (!(p->lvl < s.skip_target && !p->dead)) {
        fast_fast_forward = 0;
        s.skip_target = -1;
    }
    return false;
}

bool recording_controls(play_loop_state& s, const player_t* p)
{
    const bool esc = key(KEY_ESC);
    if (esc && p->dead) {
        log2file("  player quit after dying");
        return true;
    }
    const int kind = esc ? 0 : (is_pause(&ctrl) && !p->dead ? 1 : -1);
    if (kind < 0 || p->dead)
        return false;
    // The hurry clock stands still while paused, and the paused time is left
    // out of the play time and the timing samples.
    const int64_t paused_at = sim_calendar_seconds();
    const int saved_fall = fall_count, saved_clock = clock_angle;
    log2file(kind == 0 ? "  game paused with esc" : "  game paused with pause key");
    const int quit = play_hooks.pause_screen ? play_hooks.pause_screen(kind) : 0;
    if (kind == 0 && quit) {
        log2file("  game quit from esc pause");
        s.death_time = sim_calendar_seconds();
        s.quit = true;
        return true;
    }
    clock_angle = saved_clock;
    fall_count = saved_fall;
    log2file("  game unpaused");
    s.paused_seconds += static_cast<int>(sim_calendar_seconds() - paused_at);
    sample_refs_restart(s);
    s.since_sample = 0;
    return false;
}
