// The game's own drawing on the generated data set and a shipped
// character: one full game frame drawn into the back buffer at each
// eye-candy level, on a bot game a few hundred ticks in (floors, sparks, a
// combo and its banner), and a bot-recorded game played back headless with
// the drawing hooks the shell installs, in ticks per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "a4/a4_bitmap.h"
#include "a4/a4_blend.h"
#include "a4/a4_blit.h"
#include "a4/a4_datafile.h"
#include "a4/a4_dl.h"
#include "a4/a4_packfile.h"
#include "a4/a4_system.h"
#include "config/skyhop_passwords.h"
#include "game/records/custom.h"
#include "game/records/loadpng.h"
#include "game/records/profile.h"
#include "game/records/replay.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "game/sim/player.h"
#include "platform/plat_sdl.h"
#include "tools/replaybot/bot.h"

#include "bench_game_data.h"

namespace {

PROFILE bench_profile;

bool set_up_once()
{
    static const bool ok = [] {
        if (!bench_open_game_data("skyhop_game_frame_bench", &data))
            return false;
        swap_screen = create_bitmap(640, 480);
        if (!swap_screen)
            return false;
        std::strcpy(bench_profile.name, "Bench");
        profile = &bench_profile;
        return cur_player() || init_player_slot();
    }();
    return ok;
}

// The character's frames stay loaded from set-up; a game's preparation
// only resets the drawing state (the shell also reloads the character,
// which is start-up cost, not per tick).
int prepare_hook()
{
    draw_new_game();
    return 1;
}

// The shell's frame: draw, shift up while the screen shakes, show. The
// headless scheduler's wait returns at once, so it is left out.
int frames_drawn = 0;
int most_ops = 0;
void shell_frame(int shaking, int shake_offset)
{
    draw_frame(swap_screen);
    // How long the back buffer's draw list has grown: every operation
    // recorded is compared with the earlier ones, so its length is cost.
    if (const draw_list* l = a4_dl_get(swap_screen); l && l->count > most_ops)
        most_ops = l->count;
    if (shaking && shake_offset > 0)
        blit(swap_screen, swap_screen, 0, shake_offset, 0, 0, 640, 480 - shake_offset);
    blit_to_screen(swap_screen);
    ++frames_drawn;
}

void install_drawing_hooks(void (*frame)(int, int))
{
    play_hooks = play_hooks_t{};
    play_hooks.prepare_game = prepare_hook;
    play_hooks.reward = draw_start_reward;
    play_hooks.frame = frame;
}

// A back buffer as start-up makes it. Its draw list grows with the frames
// drawn into it, and what it has grown to changes what a frame costs, so
// every game starts with a fresh one, as the program's first game does.
void fresh_back_buffer()
{
    destroy_bitmap(swap_screen);
    swap_screen = create_bitmap(640, 480);
}

int live_sparks()
{
    int n = 0;
    for (const particle_t& p : stars)
        n += p.life > 0;
    return n;
}

// The frame benchmark runs its timing loop from inside the play loop's
// frame hook, at the first moment with everything on screen: the tower
// scrolling, a combo running, the last combo's banner grown, sparks flying.
benchmark::State* frame_state = nullptr;
int frame_level = 0;
bool frame_timed = false;

void timing_frame(int, int)
{
    if (frame_timed)
        return;
    draw_frame(swap_screen);
    if (!(map.off > 0 && reward_bmp && reward_time > 0 && reward_time <= 60 && cur_player()->ic > 0 &&
          live_sparks() > 0))
        return;
    frame_timed = true;
    play_eyecandy = frame_level;
    const int tick = frame_count;
    for (auto _ : *frame_state) {
        draw_frame(swap_screen);
        benchmark::DoNotOptimize(swap_screen->line[240][320]);
    }
    frame_state->counters["sparks"] = live_sparks();
    frame_state->counters["combo_timer"] = cur_player()->ic;
    frame_state->counters["tick"] = tick;
    frame_state->counters["ops"] = a4_dl_get(swap_screen) ? a4_dl_get(swap_screen)->count : 0;
    // The rest of the game is played as recorded, with the sparks the
    // simulation makes at full eye candy.
    play_eyecandy = 0;
}

void BM_GameFrame(benchmark::State& state)
{
    if (!set_up_once()) {
        state.SkipWithError("set-up failed");
        return;
    }
    frame_state = &state;
    frame_level = static_cast<int>(state.range(0));
    frame_timed = false;
    frame_count = 0;
    fresh_back_buffer();
    // Sparks and the spinning banner only come at full eye candy, so the
    // game is played at level 0 and only the timed frames use the level.
    play_eyecandy = 0;
    install_drawing_hooks(timing_frame);
    REPLAY* r = bot_record_game(bot_params{.time_seed = 1, .give_up_ticks = 1500});
    destroy_replay(r);
    play_hooks = play_hooks_t{};
    if (!frame_timed)
        state.SkipWithError("the bot's game never showed a banner with sparks");
}

// A bot game of several thousand ticks, recorded without drawing.
const std::vector<uint8_t>& playback_replay()
{
    static const std::vector<uint8_t> bytes = [] {
        play_hooks = play_hooks_t{};
        play_eyecandy = 0;
        REPLAY* r = bot_record_game(bot_params{.time_seed = 1, .give_up_ticks = 6000});
        if (!r)
            return std::vector<uint8_t>{};
        r->checksum = 0;
        r->checksum = static_cast<int32_t>(calc_replay_checksum(r));
        std::vector<uint8_t> b = replay_to_bytes(r, r->num_entries);
        destroy_replay(r);
        return b;
    }();
    return bytes;
}

void BM_HeadlessPlayback(benchmark::State& state)
{
    if (!set_up_once() || playback_replay().empty()) {
        state.SkipWithError("set-up failed");
        return;
    }
    play_eyecandy = static_cast<int>(state.range(0));
    install_drawing_hooks(shell_frame);
    frames_drawn = 0;
    most_ops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fresh_back_buffer();
        state.ResumeTiming();
        demo = replay_from_bytes(playback_replay(), "bench");
        if (!demo || !new_game()) {
            state.SkipWithError("the replay did not start");
            break;
        }
        play();
        destroy_replay(demo);
        demo = nullptr;
    }
    state.counters["most_ops"] = most_ops;
    play_hooks = play_hooks_t{};
    play_eyecandy = 0;
    recording = 1;
    // Every tick of a playback but its last is drawn once.
    state.counters["ticks"] = state.iterations() ? frames_drawn / static_cast<double>(state.iterations()) : 0;
    state.counters["ticks_per_s"] = benchmark::Counter(frames_drawn, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_GameFrame)->ArgName("eyecandy")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessPlayback)->ArgName("eyecandy")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
