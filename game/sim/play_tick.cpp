// One pass of the play loop: input, motion, scrolling, new rows,
// collision, the books of floors, combos and jump sequences, death, and
// (outside check mode) the effects, viewing controls and the drawn frame.
#include "game/sim/play_tick.h"

#include <algorithm>
#include <ctime>

#include "game/records/game_data.h"
#include "game/records/replay.h"
#include "game/glue/log2file.h"
#include "game/sim/collision.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "game/sim/rand.h"
#include "game/sim/sim_trace.h"
#include "x87/x87.h"
#include "platform/plat_sdl.h"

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

bool key(int code) { return !play_check_mode && play_hooks.key && play_hooks.key(code); }

double add_px(double y, x87_t s) { return x87_to_f64(x87_add(x87_from_f64(y), s)); }

int trunc_int(double v) { return x87_to_i32_trunc(x87_from_f64(v)); }

void landed(const player_t* p)
{
    if (play_check_mode)
        return;
    const int r = new_rand();
    sound(PSND_LAND, player_pan(p), 925 + r % 300);
}

void close_sequences(player_t* p)
{
    for (int k = 0; k < 5; ++k) {
        p->best_seq[k] = std::max(p->best_seq[k], p->cur_seq[k]);
        p->cur_seq[k] = 0;
    }
}

// Tick step 4: a timing sample every 1000 ticks of a recording.
void timing_sample(play_loop_state& s, const player_t* p)
{
    double e = static_cast<double>(std::clock() - s.sample_clock) * 1000.0 / CLOCKS_PER_SEC * 50 / 1000;
    const double clk = e > 0 ? ((1000 * e) / e) / 20 : -0.05;
    const double freq = static_cast<double>(plat_perf_frequency());
    const double qpc = ((static_cast<double>(plat_perf_counter() - s.sample_counter)) * 50 / freq) / 20;
    const double tme = (static_cast<double>(std::time(nullptr) - s.sample_time) * 50) / 20;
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

// Step 16: the books of a standing character.
void floor_bookkeeping(play_loop_state& s, player_t* p)
{
    const int f = (get_level(&map, trunc_int(p->y)) - 1) / 5;
    const int prev = p->lvl;
    const int d = f - prev;
    if (d != 0) {
        if (d == gdLastJumpDiff) {
            jumpSequence.count += 1;
        } else {
            jumpSequence.dist = gdLastJumpDiff;
            add_jump_sequence(gameData, jumpSequence);
            jumpSequence.count = 1;
            jumpSequence.start = prev;
        }
        gdLastJumpDiff = d;
        if (f < prev) {
            if (p->ic > 0)
                p->ic = 1;
            close_sequences(p);
            s.last_seq_dist = 0;
        } else {
            const int g = d;
            if (g != s.last_seq_dist) {
                close_sequences(p);
                s.last_seq_dist = 0;
            }
            if (g <= 5)
                p->cur_seq[g - 1] += 1;
            if (g == 1) {
                // A one-floor jump ends a running combo.
                if (p->ic > 0)
                    p->ic = 1;
                else
                    gdComboStart = f;
                s.last_seq_dist = 1;
            } else {
                if (p->ic <= 0) {
                    p->al = g;
                    p->aj = 1;
                } else {
                    p->al += g;
                    p->aj += 1;
                }
                p->ic = COMBO_TICKS;
                s.last_seq_dist = g;
            }
        }
    }
    if (d == 0 && p->ic <= 0)
        gdComboStart = f;
    p->lvl = f;
    if (s.completed_combos == 0 && p->no_combo_floor < p->lvl)
        p->no_combo_floor = gdComboStart;
}

void combo_end(play_loop_state& s, player_t* p)
{
    if (p->ic <= 0)
        return;
    p->ic -= 1;
    if (p->ic != 0 || p->aj <= 1)
        return;
    p->sc += p->al * p->al;
    const int level = start_reward(p->al);
    if (recording && !is_playing_custom_game && !play_check_mode && play_hooks.count_combo)
        play_hooks.count_combo(level);
    s.completed_combos += 1;
    s.combo_floors += p->al;
    add_combo(gameData, COMBO_ENTRY{gdComboStart, gdComboStart + p->al, p->al});
    p->last_combo = p->al;
    p->bc = std::max(p->bc, p->al);
}

void die(play_loop_state& s, player_t* p)
{
    if (p->ic > 0 && p->aj > 1)
        p->lost_combo = p->al;
    p->ic = 0;
    p->dead = 1;
    sound(PSND_FALLING, player_pan(p));
    s.death_time = std::time(nullptr);
    close_sequences(p);
    jumpSequence.dist = gdLastJumpDiff;
    add_jump_sequence(gameData, jumpSequence);
    if (s.completed_combos == 0 && p->no_combo_floor < p->lvl)
        p->no_combo_floor = p->lvl;
    s.game_over = 1;
    s.last_seq_dist = 0;
}

void milestone(play_loop_state& s, const player_t* p)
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

// Step 26 while a replay is watched. Returns true when the loop ends.
bool watch_controls(play_loop_state& s, const player_t* p)
{
    poll_control(&s.view_ctrl, 0);
    if (p->dead) {
        log2file("  replay ended after death");
        return true;
    }
    if (key(PKEY_ESC)) {
        log2file("  quit from replay");
        s.quit = true;
        return true;
    }
    if (key(PKEY_SPACE)) {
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

// Step 26 while recording. Returns true when the loop ends.
bool recording_controls(play_loop_state& s, const player_t* p)
{
    const bool esc = key(PKEY_ESC);
    if (esc && p->dead) {
        log2file("  player quit after dying");
        return true;
    }
    const int kind = esc ? 0 : (is_pause(&ctrl) && !p->dead ? 1 : -1);
    if (kind < 0 || p->dead)
        return false;
    const std::time_t paused_at = std::time(nullptr);
    const int saved_fall = fall_count, saved_clock = clock_angle;
    log2file(kind == 0 ? "  game paused with esc" : "  game paused with pause key");
    const int quit = play_hooks.pause_screen ? play_hooks.pause_screen(kind) : 0;
    if (kind == 0 && quit) {
        log2file("  game quit from esc pause");
        s.death_time = std::time(nullptr);
        s.quit = true;
        return true;
    }
    clock_angle = saved_clock;
    fall_count = saved_fall;
    log2file("  game unpaused");
    s.paused_seconds += static_cast<int>(std::time(nullptr) - paused_at);
    sample_refs_restart(s);
    s.since_sample = 0;
    return false;
}

}  // namespace

void sample_refs_restart(play_loop_state& s)
{
    s.sample_time = std::time(nullptr);
    s.sample_clock = std::clock();
    s.sample_counter = plat_perf_counter();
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

    // 2. Counters.
    s.ticks += 1;
    s.odd = !s.odd;
    s.since_sample += 1;
    fall_count += 1;
    cycle_count = 0;
    logic_count = logic_count + 1;

    // 3. Focus and the beat measurement.
    if (!play_check_mode && play_hooks.focus_and_beat)
        play_hooks.focus_and_beat();

    // 4. Timing sample.
    if (recording && map.off > 100 && !p->dead && s.since_sample == 1000)
        timing_sample(s, p);

    // 5. Input and motion.
    const int x0 = trunc_int(p->x);
    int y0 = trunc_int(p->y);
    handle_player_input(&ctrl);
    update_player(p, demo->gravity);

    // 6. Sparks of a spinning jump in a combo.
    if (!play_check_mode) {
        if (p->rot && p->ic && play_eyecandy == 0)
            create_particle(stars, trunc_int(p->x), x87_to_i32_trunc(x87_sub(x87_from_f64(p->y), x87_from_i32(16))));
        for (particle_t& star : stars) {
            if (star.life > 0)
                update_particle(&star);
        }
    }

    const int off_before = map.off;
    // 7. The view follows a character high on the screen.
    if (p->y < 160) {
        const double y = p->y;
        const int h = 1 + (y < 140) + (y < 120) + (y < 100) + (y < 80) + (y < 60) + 2 * (y < 40) + 2 * (y < 20) +
                      3 * (y < 0);
        map.off += h;
        p->y = add_px(p->y, x87_from_i32(h));
        y0 += h;
    }

    // 8. Autoscroll, once the character has climbed past 100 pixels.
    if (!p->dead) {
        clock_angle += 1;
        if (map.off <= 100) {
            clock_angle = 0;
            fall_count = 0;
        } else {
            if (s.speed < 0)
                s.speed = start_speeds[demo->start_speed];
            if (s.speed == 0) {
                if (s.odd) {
                    p->y = add_px(p->y, x87_from_f64(1.0));
                    map.off += 1;
                    y0 += 1;
                }
            } else {
                p->y = add_px(p->y, x87_from_i32(s.speed));
                map.off += s.speed;
                y0 += s.speed;
            }
        }
    }

    // 9. Hurry-up banner and this tick's scroll.
    if (hurry_y >= -99 && hurry_y <= 479)
        hurry_y -= 2;
    any13 = map.off - off_before;

    // 10. Speed-ups.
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

    // 11. Top speed.
    if (s.speed == 5) {
        fall_count -= 45;
        if (!p->dead)
            clock_angle -= 45;
    }

    // 12. A new row for every 16 pixels scrolled.
    if (off_before % 16 > map.off % 16 || map.off - off_before > 15)
        add_floor(&map, demo->floor_shrink, demo->floor_size);

    // 13. Collision.
    handle_player_collision_vector(p, &map, x0, y0, landed);

    // 14. Spin.
    if (p->rot)
        p->ang = static_cast<int32_t>(static_cast<uint32_t>(p->ang) + 0x80000u);

    // 15, 16. Combos and floors.
    combo_end(s, p);
    if (p->st == 0)
        floor_bookkeeping(s, p);

    // 17. Death.
    bool end = false;
    if (p->y > 540 && !p->dead) {
        die(s, p);
        if (play_check_mode)
            end = true;
    }

    // 18. Far fall.
    if (!s.far_fall && p->y > 900) {
        s.far_fall = true;
        sound(PSND_FAR_FALL);
    }

    // 19. The crash some time after death.
    if (s.game_over) {
        s.game_over += 1;
        if (s.game_over > 5 * p->lvl || s.game_over >= 251) {
            sound(PSND_CRASH, player_pan(p));
            stop(PSND_FALLING);
            p->shake = 24;
            s.game_over = 0;
        }
    }

    // 20. Floor milestones.
    milestone(s, p);

    // 21. Balancing on an edge.
    if (p->edge == 0)
        p->edge_timer = 0;
    if (p->edge_timer == 11 && !play_check_mode && p->st == 0) {
        const int r = new_rand();
        sound(PSND_EDGE, player_pan(p), 925 + r % 300);
    }
    if (p->edge_timer >= 50)
        p->edge_timer = 0;

    // 22. End of a recording; screenshots.
    if (recording && p->dead >= 101)
        end = true;
    if (key(PKEY_F1) && play_hooks.screenshot) {
        s.paused_seconds += play_hooks.screenshot();
        sample_refs_restart(s);
    }

    // 23. Screen shake.
    if (p->shake != 0) {
        p->shake -= 1;
        s.shake_offset = new_rand() % 8;
    }

    // 24.
    update_frame();
    port_sim_trace_tick();

    // A replay whose input is used up cannot steer its character any more;
    // one that still lives after the grace period would run forever.
    if (!recording && replay_runs_used_up(demo, rec_pos) && !p->dead) {
        s.grace += 1;
        if (s.grace > REPLAY_GRACE_TICKS) {
            log2file("  replay input used up, character still alive");
            s.unfinished = true;
            s.quit = true;
            return PLAY_END;
        }
    }
    if (end)
        return PLAY_END;

    // 25.
    if (closeButtonClicked) {
        s.quit = true;
        return PLAY_END;
    }
    if (play_check_mode)
        return PLAY_GO_ON;

    // 26. Viewing and pausing.
    if (recording ? recording_controls(s, p) : watch_controls(s, p))
        return PLAY_END;

    // 27. The drawn frame; ticks that are not drawn are not waited for.
    s.draw_count += 1;
    const int every = fast_fast_forward ? 32 : (fast_forward ? 4 : 1);
    if (s.draw_count % every == 0 && play_hooks.frame)
        play_hooks.frame(p->shake != 0, s.shake_offset);
    return PLAY_GO_ON;
}
