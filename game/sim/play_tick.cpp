// One pass of the play loop: input, motion, scrolling, new rows,
// collision, death, and (outside check mode) the effects and the drawn
// frame. The books of floors, combos and jump sequences are kept in
// play_books.cpp, the controls besides the character's in play_controls.cpp.
#include "game/sim/play_tick.h"

#include <algorithm>
#include <ctime>

#include "game/records/replay.h"
#include "game/glue/log2file.h"
#include "game/sim/calendar.h"
#include "game/sim/collision.h"
#include "game/sim/play.h"
#include "game/sim/play_books.h"
#include "game/sim/play_controls.h"
#include "game/sim/play_hooks.h"
#include "game/sim/rand.h"
#include "game/sim/sim_trace.h"
#include "x87/x87.h"

namespace {

void sound(int id, int pan = 128, int freq = 1000)
{
    if (!play_check_mode && play_hooks.play_sound)
        play_hooks.play_sound(id, pan, fast_freq(freq));
}

void stop(int id)
{
    if (!play_check_mode && play_hooks.stop_sound)
        play_hooks.stop_sound(id);
}

double add_px(double y, x87_t s) { return x87_to_f64(x87_add(x87_from_f64(y), s)); }

int trunc_int(double v) { return x87_to_i32_trunc(x87_from_f64(v)); }

void landed(const player_t* p)
{
    if (play_check_mode)
        return;
    const int r = new_rand();
    sound(PSND_LAND, player_pan(p), 925 + r % 300);
}

// Where the character stood before this tick's input, in whole pixels.
// Collision sweeps from there, so every scroll of the tick moves it too.
struct tick_start {
    int x, y;
};

void advance_counters(play_loop_state& s)
{
    s.ticks += 1;
    s.odd = !s.odd;
    s.since_sample += 1;
    fall_count += 1;
    cycle_count = 0;
    logic_count = logic_count + 1;
}

// Comes before the timing sample, which stores the beat measured so far.
void check_focus_and_beat()
{
    if (!play_check_mode && play_hooks.focus_and_beat)
        play_hooks.focus_and_beat();
}

// Every 1000 ticks of a recording, once the tower scrolls, the replay keeps
// what three clocks measured for those ticks and the floor reached, so the
// speed the game ran at can be judged later.
void take_timing_sample(play_loop_state& s, const player_t* p)
{
    if (!(recording && map.off > 100 && !p->dead && s.since_sample == 1000))
        return;
    double e = static_cast<double>(std::clock() - s.sample_clock) * 1000.0 / CLOCKS_PER_SEC * 50 / 1000;
    const double clk = e > 0 ? ((1000 * e) / e) / 20 : -0.05;
    const double freq = static_cast<double>(play_perf_frequency());
    const double qpc = ((static_cast<double>(play_perf_counter() - s.sample_counter)) * 50 / freq) / 20;
    const double tme = (static_cast<double>(sim_calendar_seconds() - s.sample_time) * 50) / 20;
    const int slot = demo->num_samples;
    demo->clk[slot] = static_cast<float>(clk);
    demo->qpc[slot] = static_cast<float>(qpc);
    demo->tme[slot] = static_cast<float>(tme);
    demo->flr[slot] = static_cast<float>(p->lvl);
    double sum = 0;
    const int count = play_hooks.take_beat_measure ? play_hooks.take_beat_measure(&sum) : 0;
    if (count > 0)
        demo->dns[slot] = static_cast<float>(sum * 50 / count);
    demo->num_samples = std::min(demo->num_samples, 98) + 1;
    sample_refs_restart(s);
}

tick_start move_player(player_t* p)
{
    const tick_start from{trunc_int(p->x), trunc_int(p->y)};
    handle_player_input(&ctrl);
    update_player(p, demo->gravity);
    return from;
}

// A spinning jump in a combo trails sparks. Stars are only seen, so check
// mode neither makes nor moves them.
void move_stars(const player_t* p)
{
    if (play_check_mode)
        return;
    if (p->rot && p->ic && play_eyecandy == 0)
        create_particle(stars, trunc_int(p->x), x87_to_i32_trunc(x87_sub(x87_from_f64(p->y), x87_from_i32(16))));
    for (particle_t& star : stars) {
        if (star.life > 0)
            update_particle(&star);
    }
}

// The view follows a character high on the screen, the faster the higher
// it is, so the character stays in sight.
void follow_high_player(player_t* p, tick_start& from)
{
    if (p->y < 160) {
        const double y = p->y;
        const int h = 1 + (y < 140) + (y < 120) + (y < 100) + (y < 80) + (y < 60) + 2 * (y < 40) + 2 * (y < 20) +
                      3 * (y < 0);
        map.off += h;
        p->y = add_px(p->y, x87_from_i32(h));
        from.y += h;
    }
}

// The tower scrolls by itself once the character has climbed past 100
// pixels; until then the hurry clock stays at zero. The first scroll takes
// the game's start speed; speed 0 scrolls a pixel every other tick.
void autoscroll(play_loop_state& s, player_t* p, tick_start& from)
{
    if (p->dead)
        return;
    clock_angle += 1;
    if (map.off <= 100) {
        clock_angle = 0;
        fall_count = 0;
        return;
    }
    if (s.speed < 0)
        s.speed = start_speeds[demo->start_speed];
    if (s.speed == 0) {
        if (s.odd) {
            p->y = add_px(p->y, x87_from_f64(1.0));
            map.off += 1;
            from.y += 1;
        }
    } else {
        p->y = add_px(p->y, x87_from_i32(s.speed));
        map.off += s.speed;
        from.y += s.speed;
    }
}

// The hurry-up banner rises while it is on the screen.
void move_hurry_banner()
{
    if (hurry_y >= -99 && hurry_y <= 479)
        hurry_y -= 2;
}

// Each time the hurry clock passes the next threshold the tower speeds up
// by one, at most five times and never past speed 5; the results keep the
// floor of each speed-up.
void speed_ups(play_loop_state& s, player_t* p)
{
    if (demo->speed_increase && !p->dead && s.speedups < 5 && fall_count > speedup_thresholds[s.speedups] &&
        s.speed < 5) {
        hurry_y = 479;
        p->clock_floors[s.speedups] = p->lvl;
        if (!play_check_mode && play_hooks.has_sound && play_hooks.has_sound(PSND_HURRY))
            sound(PSND_HURRY);
        sound(PSND_SPEEDUP);
        s.speedups += 1;
        s.speed += 1;
    }
}

// At top speed there is no speed-up left to count towards: the hurry clock
// runs backwards.
void top_speed_clock(const play_loop_state& s, const player_t* p)
{
    if (s.speed == 5) {
        fall_count -= 45;
        if (!p->dead)
            clock_angle -= 45;
    }
}

// A new row for every 16 pixels scrolled.
void add_rows(int off_before)
{
    if (off_before % 16 > map.off % 16 || map.off - off_before > 15)
        add_floor(&map, demo->floor_shrink, demo->floor_size);
}

void spin(player_t* p)
{
    // Unsigned, so that the angle wraps without overflow.
    if (p->rot)
        p->ang = static_cast<int32_t>(static_cast<uint32_t>(p->ang) + 0x80000u);
}

void die(play_loop_state& s, player_t* p)
{
    if (p->ic > 0 && p->aj > 1)
        p->lost_combo = p->al;
    p->ic = 0;
    p->dead = 1;
    sound(PSND_FALLING, player_pan(p));
    s.death_time = sim_calendar_seconds();
    close_books_at_death(s, p);
    s.game_over = 1;
    s.last_seq_dist = 0;
}

// A character that falls below the screen dies. Returns true when the loop
// ends with this tick: check mode has its results at the death; a
// recording goes on to show the fall.
bool fall_to_death(play_loop_state& s, player_t* p)
{
    if (p->y > 540 && !p->dead) {
        die(s, p);
        return play_check_mode != 0;
    }
    return false;
}

// Once a game, when the fall goes far below the screen.
void far_fall(play_loop_state& s, const player_t* p)
{
    if (!s.far_fall && p->y > 900) {
        s.far_fall = true;
        sound(PSND_FAR_FALL);
    }
}

// The crash comes later the higher the character fell from, five ticks a
// floor but at most 250, and shakes the screen.
void crash_after_death(play_loop_state& s, player_t* p)
{
    if (s.game_over) {
        s.game_over += 1;
        if (s.game_over > 5 * p->lvl || s.game_over >= 251) {
            sound(PSND_CRASH, player_pan(p));
            stop(PSND_FALLING);
            p->shake = 24;
            s.game_over = 0;
        }
    }
}

// Every 50 floors (every 500 past floor 1000), a sound and a rain of stars.
void celebrate_milestone(play_loop_state& s, const player_t* p)
{
    if (p->lvl < s.next_milestone)
        return;
    sound(PSND_MILESTONE);
    if (!play_check_mode && play_eyecandy == 0) {
        for (int i = 0; i < s.next_milestone / 2; ++i) {
            const int x = new_rand() % 600 + 20;
            const int k = create_particle(stars, x, 480);
            stars[k].vy = -(((new_rand() % 200) * 65536) / 10);
        }
    }
    s.next_milestone += s.next_milestone > 999 ? 500 : 50;
}

// A character standing on an edge sounds its balancing once every 50 ticks
// of it.
void balance_on_edge(player_t* p)
{
    if (p->edge == 0)
        p->edge_timer = 0;
    if (p->edge_timer == 11 && !play_check_mode && p->st == 0) {
        const int r = new_rand();
        sound(PSND_EDGE, player_pan(p), 925 + r % 300);
    }
    if (p->edge_timer >= 50)
        p->edge_timer = 0;
}

// A recording ends once the death counter, which counts up while the
// character falls, has passed 100.
bool recording_over(const player_t* p) { return recording && p->dead >= 101; }

// The shake offset is only seen, so it comes from the effects generator.
void shake_screen(play_loop_state& s, player_t* p)
{
    if (p->shake != 0) {
        p->shake -= 1;
        s.shake_offset = new_rand() % 8;
    }
}

// A replay whose input is used up cannot steer its character any more;
// one that still lives after the grace period would run forever. Returns
// true when the loop ends.
bool replay_input_used_up(play_loop_state& s, const player_t* p)
{
    if (!recording && replay_runs_used_up(demo, rec_pos) && !p->dead) {
        s.grace += 1;
        if (s.grace > REPLAY_GRACE_TICKS) {
            log2file("  replay input used up, character still alive");
            s.unfinished = true;
            s.quit = true;
            return true;
        }
    }
    return false;
}

// A window closed while the tick ran quits the game. Returns true when the
// loop ends.
bool window_closed(play_loop_state& s)
{
    if (closeButtonClicked) {
        s.quit = true;
        return true;
    }
    return false;
}

// Fast-forward draws one tick in 4, skipping ahead one in 32; the ticks
// that are not drawn are not waited for either, which is what makes them
// fast.
void draw_frame_if_due(play_loop_state& s, const player_t* p)
{
    s.draw_count += 1;
    const int every = fast_fast_forward ? 32 : (fast_forward ? 4 : 1);
    if (s.draw_count % every == 0 && play_hooks.frame)
        play_hooks.frame(p->shake != 0, s.shake_offset);
}

}  // namespace

void sample_refs_restart(play_loop_state& s)
{
    s.sample_time = sim_calendar_seconds();
    s.sample_clock = std::clock();
    s.sample_counter = play_perf_counter();
}

int start_reward(int n)
{
    reward_time = 80;
    reward_scale = 0;
    const int level = reward_level(n);
    if (play_check_mode)
        return level;
    if (play_hooks.reward)
        play_hooks.reward(level);
    if (level >= 3 && play_eyecandy == 0) {
        for (int i = 0; i < 16 * (level - 2); ++i) {
            const int k = create_particle(stars, 320, 360);
            stars[k].vy = -(((new_rand() % 500 + 500) * 65536) / 100);
            stars[k].vx = (((new_rand() % 1000 - 500) * 65536) * (level - 2)) / 100;
        }
    }
    sound(PSND_COMBO_0 + level);
    return level;
}

play_step play_tick(play_loop_state& s)
{
    if (closeButtonClicked)
        return PLAY_END;
    player_t* p = cur_player();

    advance_counters(s);
    check_focus_and_beat();
    take_timing_sample(s, p);
    tick_start from = move_player(p);
    move_stars(p);

    const int off_before = map.off;
    follow_high_player(p, from);
    autoscroll(s, p, from);
    move_hurry_banner();
    any13 = map.off - off_before;  // this tick's scroll
    speed_ups(s, p);
    top_speed_clock(s, p);
    add_rows(off_before);

    handle_player_collision_vector(p, &map, from.x, from.y, landed);
    spin(p);
    end_combo(s, p);
    keep_floor_books(s, p);
    bool end = fall_to_death(s, p);
    far_fall(s, p);
    crash_after_death(s, p);
    celebrate_milestone(s, p);
    balance_on_edge(p);
    if (recording_over(p))
        end = true;
    screenshot_on_key(s);
    shake_screen(s, p);
    update_frame();
    // After everything the tick changed, so the trace covers the last tick
    // of a game too.
    port_sim_trace_tick();

    if (replay_input_used_up(s, p))
        return PLAY_END;
    if (end)
        return PLAY_END;
    if (window_closed(s))
        return PLAY_END;
    // Check mode neither reads the controls besides the character's nor
    // draws.
    if (play_check_mode)
        return PLAY_GO_ON;
    if (recording ? recording_controls(s, p) : watch_controls(s, p))
        return PLAY_END;
    draw_frame_if_due(s, p);
    return PLAY_GO_ON;
}
