// The whole data set: which object goes at which index of which file, and
// the character folders. This is the one place that knows the layout the
// game expects; the art, font and sound modules only make the pieces.
#pragma once

#include <string>
#include <vector>

struct data_set_options {
    std::string out_dir;     // receives data/ and characters/
    std::string sheets_dir;  // contact sheets (PNG) go here when not empty
    bool verbose = false;
};

// Writes every file of the set. Returns false (with a message on stderr) on
// any failure.
bool write_data_set(const data_set_options& o);

// Every line the set has spoken (sfx15's voices and the characters' lines).
std::vector<std::string> data_set_voice_lines();

// The data password as the game holds it: unscrambled from the stored form
// of the shared configuration header.
std::string data_password();
std::string loader_password();
