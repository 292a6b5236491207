// In-game drawing: the picture of one moment of play, the results panel,
// the combo reward banner, the hand-over of a finished picture to the
// screen and the fades between screens. Drawing reads the simulation and
// never changes what the simulation or its trace reads.
#pragma once

#include <cstdint>

struct BITMAP;
struct DATAFILE;

// The main datafile, its objects addressed by index, and the 640 x 480 back
// buffer every screen is drawn into. Start-up fills both.
extern DATAFILE* data;
extern BITMAP* swap_screen;

// Frames drawn; +1 at the start of every draw_frame (the one-second timer
// reads and resets it).
extern int frame_count;

// The game picture into bmp (always swap_screen).
void draw_frame(BITMAP* bmp);
// The results panel: `panel` centred with its top at y, three rows of the
// fifteen results in category order, with the personal-best and
// high-score marks when `marks` is set.
void draw_results(BITMAP* bmp, BITMAP* panel, int y, const int* places, const int* results, int marks);
// The combo reward banner.
void draw_reward(BITMAP* bmp);
// Shows a finished 640 x 480 picture.
void blit_to_screen(BITMAP* bmp);
// Fades from black to bmp, and from the screen to black, in 256 / step frames.
void fadeIn(BITMAP* bmp, int step);
void fadeOut(int step);
