// The touch controls as input, presentation and the settings file reach
// them. Until the touch module is built, touch_absent.cpp answers for it:
// no finger is ever seen, so there is no touch input, nothing to redraw and
// no overlay; the settings are kept so that the settings file round-trips.
#pragma once

struct SDL_Renderer;

void touch_init();
// True when the overlay changed since the last call (never before a touch).
bool touch_take_dirty();
// Control bits from the fingers (0x1 left, 0x2 right, 0x10 fire, 0x40 pause).
int touch_control_flags();
void touch_overlay_draw(SDL_Renderer* renderer);

void touch_set_scheme(int scheme);
int touch_scheme();
const char* touch_scheme_name(int scheme);
// 0..3 for "zones", "slide", "tilt", "off" in any case; -1 otherwise.
int touch_scheme_from_name(const char* text);
void touch_set_opacity(float value);
float touch_opacity();
void touch_set_left_handed(bool on);
bool touch_left_handed();
