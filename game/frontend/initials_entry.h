// The three initials a guest enters on the results screen when the game
// made the high-score tables: typed, or chosen with left, right and fire
// from an alphabet that ends with a delete mark.
#pragma once

inline constexpr int INITIALS_LETTERS = 29;
// The last entry is the delete mark, a glyph of the game's font.
inline constexpr char INITIALS_ALPHABET[INITIALS_LETTERS + 1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ .\xA4";
inline constexpr int INITIALS_DELETE = 28;
// The results screen's closing countdown while nothing closes it.
inline constexpr int COUNTDOWN_IDLE = 20;

struct initials_state {
    int cursor = 0;  // the initial being chosen; 3 once all are entered
    int letter = 0;  // index into INITIALS_ALPHABET
    int delay = 0;   // frames before held controls act again
    char initials[4] = {'.', '.', '.', '\0'};
};

// One frame's input: the character of a key press read this frame (0 when
// none was waiting or the countdown was running), the polled controls and
// whether Delete or Backspace is held.
struct initials_input {
    int typed = 0;
    bool left = false, right = false, fire = false;
    bool any_control = false;
    bool erase_held = false;
};

// One frame of the entry. Sets *countdown to 19 when the third initial is
// entered (the screen closes then).
void initials_step(initials_state* s, const initials_input& in, int* countdown);
