// Screenshots (F1 or Print Screen): "screenshots/skyhopper_%04d.png" in the
// user folder.
#pragma once

struct BITMAP;

// True while F1 or Print Screen is held.
bool screenshot_key_held();
// Saves bmp under the next free number, then waits for the key's release.
// A failed save is only logged; the number is used up all the same.
void take_screenshot(BITMAP* bmp);
// Rests until both keys are released or the program is asked to quit, so
// that no run (headless ones included) can hang on a held key.
void wait_for_screenshot_key_release();
