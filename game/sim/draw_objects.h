// Access to the main datafile's objects by index for the drawing code. An
// object that is missing or of another kind reads as null and is left out
// of the picture: a short or foreign datafile must not crash a frame.
#pragma once

struct BITMAP;
struct FONT;

// Object indexes of the main datafile used by the game picture.
enum draw_object_index : int {
    OBJ_STRIPE = 1,       // + stripe kind 0 to 4
    OBJ_CLOCK_FACE = 12,
    OBJ_CLOCK_HAND = 13,
    OBJ_COMBO_BOX = 14,
    OBJ_COMBO_BAR = 15,
    OBJ_COMBO_FRAME = 16,
    OBJ_FLOOR = 17,       // + 3 * theme: left end, middle, right end
    OBJ_FONT_COMBO = 50,
    OBJ_FONT_SCORE = 52,
    OBJ_FONT_SMALL = 53,
    OBJ_FONT_FLOOR = 54,
    OBJ_HURRY = 67,
    OBJ_PLACE_MARK = 68,
    OBJ_BEST_MARK = 69,
    OBJ_REWARD = 90,      // + reward level 0 to 9
    OBJ_WALL = 100,
    OBJ_SIGN = 101,       // + theme, 101 to 111
    OBJ_SPARK = 117,      // + particle frame 0 to 7
    OBJ_REPLAY_BOX = 127,
    OBJ_LAMP_LEFT = 128,
    OBJ_LAMP_RIGHT = 129,
    OBJ_LAMP_JUMP = 130,
};

// Counts the objects of `data` again; every drawing entry point calls it
// first.
void draw_objects_refresh();
// Bitmap object `index` of `data`, or null.
BITMAP* draw_bitmap(int index);
// Font object `index` of `data`; the built-in font when it is missing, so
// that text still shows.
const FONT* draw_font(int index);
// Colour (r, g, b) in the depth of `bmp`.
int draw_colour(const BITMAP* bmp, int r, int g, int b);

// The layer shown only while a replay is watched: the blinking "REPLAY",
// the settings of a custom replay, the box with the control lamps, the
// name ticker and the progress line.
void draw_replay_overlay(BITMAP* bmp);
