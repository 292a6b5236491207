// The loader screen: "please wait", the maker's logo, the progress bar with
// the last log line under it, and the welcome wait.
#pragma once

struct DATAFILE;

// One more step of the bar, drawn straight onto the screen and shown at
// once. Nothing in check mode.
void progress_bar();
// Per-object callbacks of the datafile loads: every object of the sound
// datafile, every 16th of the main one.
void datafile_callback(DATAFILE* d);
void datafile_callback_slow(DATAFILE* d);
// "please wait" on the bare screen.
void draw_please_wait();
// The loader's palette and the logo centred on a white screen. False when
// "data/loading.dat" cannot be used.
bool show_loader_logo(const char* password);
// Waits until a key is pressed, 150 counts of 20 ms pass or the program is
// asked to quit, redrawing the bar every 10 counts.
void welcome_wait();
