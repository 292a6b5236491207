#include "game/shell/play_shell.h"

#include <ctime>

#include "a4/a4_bitmap.h"
#include "a4/a4_blit.h"
#include "a4/a4_datafile.h"
#include "a4/a4_draw.h"
#include "a4/a4_input.h"
#include "a4/a4_text.h"
#include "game/glue/log2file.h"
#include "game/glue/port_game.h"
#include "game/records/custom.h"
#include "game/records/custom_release.h"
#include "game/records/options.h"
#include "game/records/profile.h"
#include "game/frontend/end_of_game.h"
#include "game/frontend/game_sounds.h"
#include "game/frontend/screenshot.h"
#include "game/sim/control.h"
#include "game/sim/draw.h"
#include "game/sim/play.h"
#include "game/sim/play_hooks.h"
#include "game/sim/player.h"
#include "game/shell/snapshot_capture.h"
#include "platform/input_sdl.h"
#include "platform/plat_sdl.h"
#include "platform/port_config.h"
#include "platform/touch.h"
#include "render/snapshot_store.h"
#include "sound/a4_sound.h"

namespace {

constexpr int FONT_MENU = 51;
constexpr int FONT_SMALL = 54;

// The beat runs silently under every game; its play position measures how
// the sound device keeps time against the ticks.
int beat_voice = -1;
int beat_ticks = 0;
int beat_last_pos = 0;
int beat_count = 0;
double beat_sum = 0;

SAMPLE* sample_of(int id)
{
    if (id >= PSND_COMBO_0 && id < PSND_COMBO_0 + COMBO_SOUNDS)
        return combo_sound[id - PSND_COMBO_0];
    switch (id) {
    case PSND_JUMP_LO: return custom.jump_lo;
    case PSND_JUMP_MED: return custom.jump_med;
    case PSND_JUMP_HI: return custom.jump_hi;
    case PSND_LAND: return sounds[8];
    case PSND_MILESTONE: return sounds[2];
    case PSND_SPEEDUP: return sounds[4];
    case PSND_CRASH: return sounds[6];
    case PSND_HURRY: return speaker[0];
    case PSND_FAR_FALL: return speaker[1];
    case PSND_FALLING: return custom.death;
    case PSND_EDGE: return custom.edge;
    case PSND_WAZUP: return custom.pause;
    default: return nullptr;
    }
}

bool play_sound(int id, int pan, int freq)
{
    SAMPLE* s = sample_of(id);
    if (!s || options.sound_volume == 0)
        return false;
    return play_sample(s, options.sound_volume, pan, freq, 0) >= 0;
}

void stop_sound(int id) { stop_sample(sample_of(id)); }
bool has_sound(int id) { return sample_of(id) != nullptr; }

void count_jump()
{
    if (profile)
        ++profile->total_jumps;
}

void count_combo(int level)
{
    if (profile && level >= 0 && level < 10)
        ++profile->combo_counts[level];
}

// The character of this game: the list's current entry, frames and sounds.
int prepare_game()
{
    // The drawing state (stripes, ticker) starts afresh with every game, and
    // the modern renderer must not blend the last game into this one.
    draw_new_game();
    snapshot_discontinuity();
    if (num_chars <= 0 || curr_char < 0 || curr_char >= num_chars)
        return 0;
    // "Watch Replay" in the after-game menu starts a game while the
    // finished game's character is still held; it is let go first.
    if (custom_holds_data(&custom)) {
        log2file(" freeing custom data");
        destroy_custom_data(&custom);
    }
    const CHARACTER_INFO& c = characters[curr_char];
    log2file(" loading custom character: %s", c.name);
    init_custom(&custom, c.name, c.uses_datafile);
    if (!load_frames(&custom))
        return 0;
    load_sounds(&custom);
    log2file(" cc done");
    if (got_joystick)
        ctrl.use_joy = 1;
    return 1;
}

void restart_beat_measure()
{
    beat_ticks = 0;
    beat_last_pos = 0;
    beat_count = 0;
    beat_sum = 0;
}

void start_beat()
{
    beat_voice = bg_beat ? play_sample(bg_beat, 0, 128, 1000, 1) : -1;
    restart_beat_measure();
}

void stop_beat()
{
    if (beat_voice >= 0)
        voice_stop(beat_voice);
    beat_voice = -1;
}

void start()
{
    draw_frame(swap_screen);
    fadeIn(swap_screen, 16);
    if (custom.greeting && options.sound_volume > 0)
        play_sample(custom.greeting, options.sound_volume, 128, 1000, 0);
    startGameMusic();
    start_beat();
}

void focus_and_beat()
{
    ++beat_ticks;
    if (hasFocus != lastFocus) {
        if (!hasFocus) {
            stop_beat();
            stopGameMusic();
            // A game being played stops for the player the pause key's way
            // (its screen, its log line, its bit in the replay, the paused
            // time), on this tick's control poll. Watched replays play on;
            // a headless run has no window whose focus could matter.
            if (recording && port_config_pause_on_focus_loss() && !plat_headless())
                input_request_pause();
        } else {
            startGameMusic();
            start_beat();
        }
        lastFocus = hasFocus;
    }
    if (beat_voice < 0)
        return;
    const int pos = voice_get_position(beat_voice);
    if (pos < 0)
        return;
    if (pos < beat_last_pos)
        beat_ticks = 0;
    beat_last_pos = pos;
    const float seconds = static_cast<float>(pos) / 44000.0f;
    if (seconds > 0.01f) {
        ++beat_count;
        beat_sum += (beat_ticks / 50.0) / seconds;
    }
}

int take_beat_measure(double* sum)
{
    const int n = beat_count;
    *sum = beat_sum;
    beat_count = 0;
    beat_sum = 0;
    return n;
}

void frame(int shaking, int shake_offset)
{
    port_snapshot_pre();
    draw_frame(swap_screen);
    port_snapshot_post();
    // Fingers steer only while game frames come (a watched replay shows
    // its own controls instead).
    touch_note_gameplay(!recording);
    if (shaking && shake_offset > 0)
        blit(swap_screen, swap_screen, 0, shake_offset, 0, 0, 640, 480 - shake_offset);
    blit_to_screen(swap_screen);
    port_wait_tick();
}

bool key(int code) { return code > 0 && code < 128 && a4_key_state()[code] != 0; }

int screenshot()
{
    const std::time_t t0 = std::time(nullptr);
    take_screenshot(swap_screen);
    wait_for_screenshot_key_release();
    return static_cast<int>(std::time(nullptr) - t0);
}

// Polling waits look once a tick (the scheduler's wait pumps the platform
// and keeps the screen shown) and give up on a close request, so no run can
// hang in them.
template <typename Pred>
void wait_while(Pred still_waiting)
{
    while (still_waiting() && !closeButtonClicked)
        port_wait_tick();
}

FONT* data_font(int index) { return static_cast<FONT*>(data[index].dat); }

void darken(BITMAP* b)
{
    const int black = makecol(0, 0, 0);
    for (int x = 0; x < b->w; x += 2)
        vline(b, x, 0, b->h - 1, black);
    for (int y = 0; y < b->h; y += 2)
        hline(b, 0, y, b->w - 1, black);
}

int pause_screen(int kind)
{
    const bool question = kind == 0;
    darken(swap_screen);
    if (question) {
        textout_centre_ex(swap_screen, data_font(FONT_MENU), "DO YOU REALLY WANT TO EXIT?", 320, 160, -1, -1);
        textout_centre_ex(swap_screen, data_font(FONT_SMALL), "Press any key to resume", 320, 210, -1, -1);
        textout_centre_ex(swap_screen, data_font(FONT_SMALL), "Press ESC to exit", 320, 240, -1, -1);
    } else {
        textout_centre_ex(swap_screen, data_font(FONT_MENU), "Game Paused", 320, 160, -1, -1);
        textout_centre_ex(swap_screen, data_font(FONT_SMALL), "Press any key to resume", 320, 210, -1, -1);
    }
    blit_to_screen(swap_screen);
    play_sound(PSND_WAZUP, 128, 1000);

    wait_while([&] {
        poll_control(&ctrl, 0);
        return is_any(&ctrl) || (question && key(KEY_ESC));
    });
    clear_keybuf();
    wait_while([&] {
        poll_control(&ctrl, 0);
        return !keypressed() && !is_any(&ctrl) && !key(KEY_ESC);
    });
    const bool quit = question && key(KEY_ESC);
    wait_while([&] {
        poll_control(&ctrl, 0);
        return is_pause(&ctrl) || (!question && key(KEY_ESC));
    });
    if (quit) {
        if (profile)
            ++profile->games_quit;
        return 1;
    }
    clear_keybuf();
    restart_beat_measure();
    return 0;
}

void viewer_pause()
{
    wait_while([] { return key(KEY_SPACE); });
    wait_while([] {
        if (screenshot_key(key))
            screenshot();
        return !key(KEY_SPACE) && !key(KEY_RIGHT) && !key(KEY_ESC) && !key(KEY_UP);
    });
    wait_while([] { return key(KEY_SPACE); });
}

// The silent beat only measures the game's ticks; the game music plays on
// under the results screen and is stopped by the end of the game.
int end(const play_summary* s)
{
    stop_beat();
    return end_of_game(s);
}

}  // namespace

void install_play_hooks()
{
    play_hooks.prepare_game = prepare_game;
    play_hooks.play_sound = play_sound;
    play_hooks.stop_sound = stop_sound;
    play_hooks.has_sound = has_sound;
    play_hooks.count_jump = count_jump;
    play_hooks.count_combo = count_combo;
    play_hooks.start = start;
    play_hooks.focus_and_beat = focus_and_beat;
    play_hooks.take_beat_measure = take_beat_measure;
    play_hooks.reward = draw_start_reward;
    play_hooks.frame = frame;
    play_hooks.key = key;
    play_hooks.screenshot = screenshot;
    play_hooks.pause_screen = pause_screen;
    play_hooks.viewer_pause = viewer_pause;
    play_hooks.end = end;
    play_hooks.perf_counter = plat_perf_counter;
    play_hooks.perf_frequency = plat_perf_frequency;
}
