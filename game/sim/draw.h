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

// The background: the stripe kind of each of the five visible stripes (top
// first) and how many 256-pixel steps of the scroll have been given one.
extern int bg_stripe_ids[5];
extern int last_stripe_y;
// The replay-name ticker: its position (half-pixels) and start delay.
extern int scroll_count;
extern int scroll_delay;
// The combo reward banner of the current reward (scale and timer are the
// play loop's reward_scale and reward_time).
extern BITMAP* reward_bmp;

// A new game's drawing state: the stripes all kind 0, the ticker at its
// start with its delay of 100 frames, no banner. The game's preparation
// (new_game's prepare hook) calls it.
void draw_new_game();
// The banner of a reward level (0 to 9), for the play loop's reward hook.
void draw_start_reward(int level);

// The character's pose for one frame: which of the fifteen frames, where
// its top left corner goes, and how it is drawn. Resets the character's
// animation counter whenever the running animation is not shown, as the
// picture needs.
struct character_pose {
    int frame;     // 0 to 14
    int x, y;      // top left corner
    bool mirrored; // drawn flipped left to right
    bool rotated;  // frame 12 spun by `angle`
    int angle;     // 16.16, 256 per turn
};
struct player_t;
character_pose choose_character_pose(player_t* p, int off, int logic);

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
// What the fades wait with between their frames: the tick wait. Tools and
// tests that watch every frame of a fade put their own function here.
extern void (*fade_wait)();
