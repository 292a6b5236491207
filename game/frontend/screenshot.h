// F1 screenshots: "screenshots/skyhopper_%04d.png" in the user folder.
#pragma once

struct BITMAP;

// Saves bmp under the next free number, then waits for F1's release. A
// failed save is only logged; the number is used up all the same.
void take_screenshot(BITMAP* bmp);
// Rests until F1 is released or the program is asked to quit, so that no
// run (headless ones included) can hang on a held key.
void wait_for_f1_release();
