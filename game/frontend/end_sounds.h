// Sounds of the end of a game: played once at the middle, at the sound
// volume of the options, and not at all at volume 0.
#pragma once

struct SAMPLE;

void play_end_sound(SAMPLE* s, int pan = 128);
