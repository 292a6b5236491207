// The port's own settings file ("skyhopper-port.ini"): display, renderer,
// audio output and touch settings, with command-line overrides. The game's
// options, profiles and replays live elsewhere and are never touched here.
#pragma once

#include <string>
#include <string_view>

struct port_audio_settings {
    int rate;           // output rate in Hz, 8000..192000
    int master_volume;  // percent, 0..100
};

// Chooses the path, writes the default file when none exists (not in
// headless runs), reads it, hands the audio settings on and applies the
// command-line overrides.
void port_config_load(int argc, char** argv);
// Rewrites the file with the current display mode and touch scheme.
bool port_config_save();
void port_config_set_fullscreen(bool on);
void port_config_set_touch_scheme(int scheme);
bool port_config_fullscreen();
// [display] pause_on_focus_loss: a game being played pauses when the window
// loses the focus (default on).
bool port_config_pause_on_focus_loss();
const char* port_config_path();
const port_audio_settings& port_audio_cfg();

// ---- pieces exposed for tests ------------------------------------------------
std::string_view port_config_default_text();
// Applies one setting; names and fixed words ignore letter case.
void port_config_apply(const char* section, const char* key, const char* value);
// Reads settings text (the file's content).
void port_config_read_text(std::string_view text);
// Applies the overrides among the arguments after the program name.
void port_config_apply_overrides(int argc, char** argv);
// The file's text after a save's replacements of the mode and touch-scheme
// lines.
std::string port_config_rewrite(std::string_view old_text);
// Tests: every setting (render configuration, audio, touch) back to its
// default; the path forgotten.
void port_config_reset_for_test();

// State shared by the settings files. Private to platform/.
struct port_config_state {
    char path[2048] = {};
    bool path_ok = false;  // false: no usable path, nothing is ever written
    port_audio_settings audio = {44100, 100};
    bool pause_on_focus_loss = true;
};
extern port_config_state g_port_config;
