// The text of the settings file written when none exists.
#include "platform/port_config.h"

namespace {

// This text is written out and then read back by port_config_load, so its values should agree with
// the defaults in code, or a first run would differ from one without a file. Keep "mode" and
// "touch_scheme" at the start of their lines: port_config_rewrite matches them there and would
// otherwise append a second entry. It compares only the beginning of a line, so a new key starting
// with either word would be overwritten on save. Explanations need a leading # on every line, and
// the reader drops whatever exceeds 511 characters.
constexpr char DEFAULT_TEXT[] = R"ini(# Sky Hopper portable build - port settings.
# This file only holds settings of the SDL3 port.  Game options, profiles,
# high scores and replays stay in their historical files (hopper.cfg,
# profiles/) and are not affected by anything here.
# Delete this file to restore the defaults.

[display]
# windowed | fullscreen | borderless
#   fullscreen = exclusive display mode change (uses width/height)
#   borderless = desktop-resolution fullscreen window
mode = windowed
# initial window size in desktop units (high-DPI screens get more pixels)
width = 1280
height = 720
resizable = true
# wait for the display refresh when presenting
vsync = true
# frame cap in frames per second, 0 = no cap
max_fps = 0
# render at the full pixel density of high-DPI displays
high_dpi = true
# pause a game being played when the window loses the focus
# (replays being watched play on)
pause_on_focus_loss = true

[render]
# modern   = resolution-independent renderer: sprites drawn at output
#            resolution, widescreen camera, anchored HUD, interpolation
# faithful = the historical 640x480 frame, scaled to the window
renderer = modern
# modern renderer: show extra tower surroundings on wide screens
# (false = keep the historical 4:3 view, pillar-boxed)
widescreen = true
# nearest | linear | pixelart (sharp pixels at any scale)
texture_filter = nearest
# smooth movement between the 50 Hz simulation ticks (presentation only;
# never affects gameplay, scores or replays)
interpolation = true
# HUD/menu scale: auto or a number such as 1.0, 1.5, 2
ui_scale = auto
# faithful renderer: scale the 640x480 frame by whole multiples only
integer_scaling = false

[audio]
# mixer output rate in Hz
frequency = 44100
# 0..100, applied on top of the in-game sound and music volumes
master_volume = 100

[input]
# touch controls during gameplay (also in the game: Options > Controls > Touch)
#   zones = left side: left / right zones, right side: jump
#   slide = left side: drag left / right, right side: jump
#   tilt  = tilt the device to run, tap anywhere to jump
#   off   = keyboard or gamepad only
touch_scheme = zones
# strength of the on-screen controls, 0.05 .. 1
touch_opacity = 0.35
# mirror the touch layout (jump on the left)
touch_left_handed = false
)ini";

}  // namespace

// The array's size counts the terminating zero, and subtracting 1 keeps that byte out of the
// written file. The view refers to static storage, so it stays valid for the whole run.
std::string_view port_config_default_text() { return {DEFAULT_TEXT, sizeof DEFAULT_TEXT - 1}; }
