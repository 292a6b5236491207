// Platform services: the one owner of SDL start-up, the per-user and data
// folders, the event pump, the clock, dialogs and the audio output stream.
#pragma once

#include <cstddef>
#include <cstdint>

union SDL_Event;

// Start-up and shutdown.
bool plat_init(int argc, char** argv);
void plat_shutdown();
bool plat_started();
bool plat_headless();
// Tests: switches the headless behaviour of a started or stopped platform
// (the clock is left alone; see plat_set_virtual_clock).
void plat_set_headless_for_test(bool headless);

// Time. In headless runs (and whenever the virtual clock is on) the clock
// only moves when something waits: plat_sleep_ns and plat_advance_virtual_ns
// advance it and return at once, so a run depends only on the waits made.
uint64_t plat_ticks_ns();
void plat_sleep_ns(uint64_t ns);
uint64_t plat_perf_counter();
uint64_t plat_perf_frequency();
bool plat_virtual_clock();
void plat_set_virtual_clock(bool on);
void plat_advance_virtual_ns(uint64_t ns);

// Test seam: replaces the real clock and sleep (both null restores them).
using plat_clock_fn = uint64_t (*)();
using plat_sleep_fn = void (*)(uint64_t ns);
void plat_set_clock_for_test(plat_clock_fn clock, plat_sleep_fn sleep);

// Events.
using plat_event_handler = void (*)(const SDL_Event* ev);
using plat_focus_fn = void (*)();
void plat_add_event_handler(plat_event_handler fn);
void plat_set_focus_callbacks(plat_focus_fn on_in, plat_focus_fn on_out);
void plat_pump_events();
bool plat_quit_requested();
void plat_request_quit();
void plat_clear_quit_request();
bool plat_has_focus();

// Frame capture may end a run (exit-after limits); it registers its test here.
using plat_exit_check_fn = bool (*)();
void plat_set_exit_check(plat_exit_check_fn fn);

// Dialogs and the desktop.
void plat_message_box(const char* title, const char* message);
int plat_choice_box(const char* title, const char* message, const char* first_button,
                    const char* second_button);
bool plat_open_url(const char* url);

// Folders and paths. '/' and '\' both count as separators on input.
const char* plat_user_dir();
int plat_asset_dir_count();
const char* plat_asset_dir(int i);
bool plat_is_absolute(const char* path);
bool plat_resolve_read(const char* name, char* out, size_t out_size);
bool plat_resolve_write(const char* name, char* out, size_t out_size);
bool plat_mkdir_p(const char* path);

// Audio output: interleaved stereo float frames, mixed into silence.
using plat_mix_fn = void (*)(float* buffer, int frames, int rate);
bool plat_audio_open(int rate, plat_mix_fn mix);
void plat_audio_close();
void plat_audio_lock();
void plat_audio_unlock();
int plat_audio_freq();
