// Spoken lines. With espeak-ng installed the words are spoken by it at
// generation time and brightened into a cartoon voice; without it a sung
// phrase of synthesised syllables takes their place, so the set is complete
// either way.
#pragma once

#include <string>

#include "tools/datagen/synth.h"

bool voice_available();
// `pitch` > 1 raises and quickens the voice; `syllables` shapes the fallback.
audio speak(const std::string& text, float pitch, int syllables);
