// Sound effects, jingles and the characters' sounds, made in code.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/synth.h"

audio sfx_milestone();       // sfx15 0: bright chime
audio sfx_fanfare();         // 4: qualified for the high scores
audio sfx_select();          // 11: confirm
audio sfx_move();            // 12: selection moved
audio sfx_speed_up();        // 13: alarm whoosh
audio sfx_crash();           // 14: thud
audio sfx_land();            // 16: soft thump
audio sfx_combo(int level);  // combo praise 0..9: jingle plus a spoken word
audio sfx_hurry();           // 10: "hurry up!"
audio sfx_oh_no();           // 7: far fall / did not qualify
audio sfx_bye();             // 19: outro
std::vector<std::string> sfx_voice_lines();  // the words spoken by the above

// Character sounds; `pitch` sets the character's register.
audio char_jump(int height, float pitch);  // 0 low, 1 medium, 2 high
audio char_fall(float pitch);
audio char_edge(float pitch);
audio char_line(const char* text, float pitch, int syllables);  // greeting, pause
