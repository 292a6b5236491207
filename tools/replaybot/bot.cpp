/*
 * Plays a game without a person and hands back its recording. bot_record_game loads the settings
 * into file-level state, installs bot_source as the control source and runs play(), which leaves
 * the replay in demo. bot_source turns each tick into key bits: it counts time, applies the limits
 * and the skill roll, then asks bot_decide for warm-up, ground or air keys. Because that state is
 * shared, only one recording can run at a time.
 */
#include "tools/replaybot/bot.h"

#include <cmath>
#include <cstring>

#include "game/records/replay.h"
#include "game/sim/control.h"
#include "game/sim/map.h"
#include "game/sim/play.h"
#include "game/sim/player.h"

namespace {

bot_params g_params;
int64_t g_ticks = 0;
// 1 runs right, -1 left; kept between ticks so the run survives moments of little speed.
int g_dir = 1;
uint32_t g_noise = 1;

struct floor_span {
    int fy = NO_FLOOR_Y, x1 = 0, x2 = 0;
    static constexpr int NO_FLOOR_Y = -12345678;
};

floor_span floor_at(int y)
{
    floor_span f;
    getFloorData(&map, y, &f.fy, &f.x1, &f.x2);
    return f;
}

// Where x will be when the character, falling, reaches surface fy, if it
// holds `keys` all the way (no collision, walls included). A large value
// when it never gets there within the horizon.
double predict_x(const player_t& start, uint8_t keys, int fy, int gravity)
{
    // Steps a copy through the game's own movement code, so the guess follows its physics and the
    // real player stays untouched.
    player_t p = start;
    for (int t = 0; t < 90; ++t) {
        const double before = p.y;
        player_steer(&p, keys);
        update_player(&p, gravity);
        if (p.st != 1 && p.sy > 0 && before <= fy - 1 && p.y >= fy - 1)
            return p.x;
        if (p.y > 600)
            break;
    }
    return 1e9;
}

// The apex of the current flight.
double apex(const player_t& p, int gravity)
{
    if (p.sy >= 0)
        return p.y;
    const double g = 0.8 + gravity_modifier[gravity];
    // Rise is speed squared over twice gravity, and y grows downwards: with a modifier of 0, sy =
    // -16 peaks 256 / 1.6 = 160 above p.y.
    return p.y - p.sy * p.sy / (2 * g);
}

uint8_t air_keys(const player_t& p, int gravity)
{
    const double top = apex(p, gravity);
    // Candidate floors from the highest reachable down to just below.
    const uint8_t options[3] = {static_cast<uint8_t>(p.sx >= 0 ? CONTROL_RIGHT : CONTROL_LEFT), 0,
                                static_cast<uint8_t>(p.sx >= 0 ? CONTROL_LEFT : CONTROL_RIGHT)};
    // The first hit wins, so the highest floor is preferred, and on it keeping direction comes
    // before coasting, and coasting before turning back.
    for (int y = static_cast<int>(top) + 4; y < 470; y += 16) {
        const floor_span f = floor_at(y);
        if (f.fy == floor_span::NO_FLOOR_Y || f.fy < top + 2)
            continue;
        // Full-width floors are always reachable.
        for (uint8_t keys : options) {
            const double x = predict_x(p, keys, f.fy, gravity);
            // The landing must be 14 inside either end; the 1e9 of a failed prediction is rejected
            // here too.
            if (x > f.x1 + 14 && x < f.x2 - 14)
                return keys;
        }
    }
    return options[0];
}

uint8_t ground_keys(const player_t& p)
{
    const floor_span f = floor_at(static_cast<int>(p.y) + 1);
    const double speed = std::fabs(p.sx);
    if (f.fy == floor_span::NO_FLOOR_Y)
        return g_dir > 0 ? CONTROL_RIGHT : CONTROL_LEFT;
    const bool wide = f.x1 < 85 && f.x2 > 555;
    if (p.sx > 0.5)
        g_dir = 1;
    else if (p.sx < -0.5)
        g_dir = -1;
    const double edge = g_dir > 0 ? f.x2 - 12 - p.x : p.x - (f.x1 + 12);
    if (!wide && speed < 5 && edge < 40) {
        // Too slow to jump far: run the other way to gain speed.
        g_dir = -g_dir;
    }
    const uint8_t run = g_dir > 0 ? CONTROL_RIGHT : CONTROL_LEFT;
    // A wide floor has no edge to wait for, so speed decides. Otherwise the jump comes about one
    // tick before the edge: running right at speed 9 with x2 = 400, once x passes 378.
    const bool jump_now = wide ? speed > 11.5 : edge < speed + 1;
    // The jump key must be released between jumps unless rejump is on.
    if (jump_now && p.jk == 0)
        return static_cast<uint8_t>(run | CONTROL_FIRE);
    if (jump_now && g_params.rejump)
        return static_cast<uint8_t>(run | CONTROL_FIRE);
    return run;
}

uint8_t bot_source(const control_t*, int, const int32_t*)
{
    ++g_ticks;
    if (g_ticks > g_params.max_ticks)
        closeButtonClicked = 1;
    // Zero turns giving up off; otherwise the keys stay released from then on.
    if (g_params.give_up_ticks && g_ticks > g_params.give_up_ticks)
        return 0;
    g_noise = g_noise * 1103515245u + 12345u;
    // Skill is a percentage: at 70, rolls 0 to 69 act and 70 to 99 release all keys for that tick.
    if (static_cast<int>((g_noise >> 16) % 100) >= g_params.skill)
        return 0;
    return bot_decide();
}

uint8_t warmup_keys(const player_t& p)
{
    if (p.st != 0)
        return 0;
    if (p.x > 540)
        g_dir = -1;
    else if (p.x < 100)
        g_dir = 1;
    const uint8_t run = g_dir > 0 ? CONTROL_RIGHT : CONTROL_LEFT;
    // Slow hops reach floor 1 at most, so the view never scrolls.
    const double speed = std::fabs(p.sx);
    if (p.lvl == 0 && speed > 3 && speed < 5 && p.jk == 0 && g_ticks % 7 == 0)
        return static_cast<uint8_t>(run | CONTROL_FIRE);
    return run;
}

}  // namespace

uint8_t bot_decide()
{
    const player_t& p = *cur_player();
    if (p.dead)
        return 0;
    if (g_ticks <= g_params.warmup_ticks)
        return warmup_keys(p);
    if (p.st == 0)
        return ground_keys(p);
    return air_keys(p, demo ? demo->gravity : 1);
}

REPLAY* bot_record_game(const bot_params& params)
{
    g_params = params;
    g_ticks = 0;
    g_dir = 1;
    // Seeding from time_seed makes the missed ticks repeat for equal parameters.
    g_noise = params.time_seed * 2654435761u + 1;

    new_game_settings& s = recording_settings;
    s = new_game_settings{params.floor_shrink, params.floor_size, params.start_speed, params.speed_increase,
                          params.gravity, params.rejump, "Bot", true, params.time_seed};
    destroy_replay(demo);
    demo = nullptr;
    if (!cur_player() && !init_player_slot())
        return nullptr;
    set_control_source(bot_source);
    if (!new_game()) {
        set_control_source(nullptr);
        return nullptr;
    }
    play();
    set_control_source(nullptr);
    // The caller now owns the replay; clearing demo keeps the next call from destroying it.
    REPLAY* r = demo;
    demo = nullptr;
    // A game stopped by max_ticks is discarded, and the flag is reset so it can't end the next
    // one.
    if (closeButtonClicked) {
        closeButtonClicked = 0;
        destroy_replay(r);
        return nullptr;
    }
    replay_claim_results(r, cur_player(), params.rejump);
    r->num_entries = rec_pos + 2;
    return r;
}
