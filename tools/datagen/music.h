// The music loops, composed in code: a step sequencer over chord
// progressions with bass, arpeggio, lead and drums. Every loop is rendered
// with its tails wrapped round to the start, so it repeats without a seam.
#pragma once

#include "tools/datagen/synth.h"

audio music_game();    // sfx15 2: the game loop, 44000 Hz
audio music_menu();    // sfx15 3: the menu loop
audio music_rodney();  // Rodney's own game music
