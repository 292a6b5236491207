// Preparing a game and running its tick loop. One loop serves recording,
// watching a replay and check mode; check mode skips everything that is
// drawn, heard or waited for.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/records/game_data.h"
#include "game/records/replay.h"
#include "game/glue/log2file.h"
#include "game/sim/calendar.h"
#include "game/sim/collision.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "game/sim/play_tick.h"
#include "game/sim/rand.h"
#include "game/sim/sim_trace.h"
#include "x87/x87.h"

// Readies the globals that play() runs on. `demo` chooses the mode: a replay there is played back,
// while null means a new recording, which leaves its own replay in `demo`, so it must be null
// again before the next recording. Returns 0 when an allocation or the prepare hook fails; play()
// must not follow then.
int new_game()
{
    log2file(" init new game");
    collision_type = 2;
    rec_pos = 0;
    jumpSequence = JUMP_SEQUENCE{0, 0, 0};
    gdLastJumpDiff = 0;
    destroy_game_data(gameData);
    gameData = create_game_data();
    if (!gameData) {
        log2file("*** failed to allocate memory for gameData, prepare for crash");
        return 0;
    }

    if (demo) {
        log2file(" preparing to show replay");
        recording = 0;
        ctrl.flags = 0;
        rejump = demo->rejump;
        is_playing_custom_game = is_custom_replay(demo);
        rand_seed_game(false, 0, demo->seed);
    } else {
        log2file(" setting up for replay recording");
        recording = 1;
        demo = create_replay(REPLAY_RECORD_RUNS);
        if (!demo) {
            log2file("*** failed to allocate memory for the replay");
            return 0;
        }
        const new_game_settings& s = recording_settings;
        std::memcpy(demo->name, s.name, sizeof demo->name);
        demo->name[sizeof demo->name - 1] = '\0';
        demo->floor_shrink = s.floor_shrink;
        demo->floor_size = s.floor_size;
        demo->start_speed = s.start_speed;
        demo->speed_increase = s.speed_increase;
        demo->gravity = s.gravity;
        rejump = s.rejump;
        is_playing_custom_game = is_custom_replay(demo);
        // The seed returned here is kept in the replay, so playback can seed from it instead of
        // the clock. Both branches seed before the map is built, because add_floor draws from
        // hist_rand.
        demo->seed = rand_seed_game(true, s.fixed_time_seed ? s.time_seed : rand_time_seed(), 0);
    }
    gameData->replay = demo;

    std::memset(new_personal_best, 0, sizeof new_personal_best);
    log2file(" creating map layout");
    reset_map(&map);
    // Each call shifts the rows down by one, so after 30 calls the first floor, which spans the
    // full width, lies in row 2 and rows 0 and 1 stay empty.
    for (int i = 0; i < 30; ++i)
        add_floor(&map, demo->floor_shrink, demo->floor_size);

    player_t* p = cur_player();
    reset_player(p);
    reward_time = 0;
    hurry_y = 480;
    p->x = 200;
    // This stands on that first floor: y 431 falls in row 29 - (432 >> 4) = 2, whose surface is at
    // 432.
    p->y = 431;
    p->st = 0;
    p->sx = 0.001;

    if (play_check_mode)
        return 1;
    reset_particles(stars);
    if (got_joystick)
        ctrl.use_joy = 1;
    // Drawing state, the renderer's discontinuity, the start floors and the
    // character's frames and sounds.
    return play_hooks.prepare_game ? play_hooks.prepare_game() : 1;
}

namespace {

void clear_samples(REPLAY* r)
{
    r->num_samples = 0;
    std::memset(r->clk, 0, sizeof r->clk);
    std::memset(r->qpc, 0, sizeof r->qpc);
    std::memset(r->tme, 0, sizeof r->tme);
    std::memset(r->dns, 0, sizeof r->dns);
    std::memset(r->flr, 0, sizeof r->flr);
}

// Path A of the end of a game: the fresh run's results and key presses go
// into the statistics record.
void book_played_back(GAME_DATA* d, const player_t* p, const REPLAY* r)
{
    // Taken from the character as the run left it, not from the results the replay claims.
    int32_t v[RESULT_COUNT];
    player_results(p, v);
    store_results(d, v);
    game_data_count_keys(d, r);
}

}  // namespace

// Needs a successful new_game() first, since it uses `demo` and `gameData` unchecked. Returns the
// end hook's result, or 0 in check mode or without that hook.
int play()
{
    play_loop_state s{};
    s.view_ctrl = ctrl;
    if (recording)
        clear_samples(demo);

    log2file(" setting up play data");
    fall_count = clock_angle = 0;
    map.off = 0;
    fast_forward = fast_fast_forward = 0;
    update_frame();
    if (!play_check_mode && play_hooks.start)
        play_hooks.start();

    // Reset only after the start hook, so ticks counted during the first picture and fade-in are
    // dropped; the start time below leaves them out as well.
    cycle_count = 0;
    log2file(" play started");
    s.start_time = sim_calendar_seconds();
    sample_refs_restart(s);
    port_sim_trace_begin();

    while (play_tick(s) == PLAY_GO_ON) {
    }
    port_sim_trace_end();

    if (!recording) {
        book_played_back(gameData, cur_player(), demo);
        gameData->unfinished = s.unfinished ? 1 : 0;
        // The return value is 0 whatever the run did, so its outcome is read from the printed
        // report.
        if (play_check_mode) {
            const std::string report = getGameDataXML(gameData);
            std::fputs(report.c_str(), stdout);
            std::fflush(stdout);
            return 0;
        }
    }
    log2file(" play ended");
    // A replay can end while it is being sped up; left set, these would keep raising the
    // frequencies fast_freq gives.
    fast_forward = fast_fast_forward = 0;
    // The loop state ends with this call, so the end hook gets its own copy of what it needs.
    play_summary summary{};
    summary.quit = s.quit ? 1 : 0;
    summary.died = cur_player()->dead != 0;
    summary.start_time = s.start_time;
    summary.end_time = s.death_time;
    summary.paused_seconds = s.paused_seconds;
    summary.completed_combos = s.completed_combos;
    summary.combo_floors = s.combo_floors;
    summary.unfinished = s.unfinished ? 1 : 0;
    summary.game_over = s.game_over;
    return play_hooks.end ? play_hooks.end(&summary) : 0;
}
