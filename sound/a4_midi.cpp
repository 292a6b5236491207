// MIDI is not supported: the game's music is sampled. The entry points exist
// so that code calling them runs, silently.
#include "sound/a4_sound.h"

MIDI* load_midi(const char*) { return nullptr; }

void destroy_midi(MIDI*) {}

int play_midi(MIDI* midi, int) { return midi ? -1 : 0; }

void stop_midi() {}
