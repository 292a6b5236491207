// Spoken lines. With espeak-ng installed the words are spoken by it at
// generation time and brightened into a cartoon voice; without it a sung
// phrase of synthesised syllables takes their place, so the set is complete
// either way. The generator refuses a set in which a line fell back while
// espeak-ng is installed (take_stand_ins), and says so when it is missing.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/synth.h"

bool voice_available();
// `pitch` > 1 raises and quickens the voice; `syllables` shapes the fallback.
audio speak(const std::string& text, float pitch, int syllables);
// The lines that got the sung stand-in since the last call (the speaker is
// missing, refused the line or failed), in order; clears the list.
std::vector<std::string> take_stand_ins();
