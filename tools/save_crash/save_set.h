// The four files of the player's that the game replaces while it runs,
// each saved through the game's own save path with content that carries a
// generation number, and read back through the game's own loaders.
#pragma once

#include <cstdint>
#include <string>

enum save_kind : int {
    SAVE_PROFILE,   // profiles/crash/crash.qzp and its statistics text
    SAVE_CONFIG,    // hopper.cfg: options and the fifteen tables
    SAVE_REPLAY,    // replays/last_game.qzr
    SAVE_SETTINGS,  // skyhopper-port.ini
    SAVE_KINDS
};

const char* save_kind_name(int kind);

// Starts the platform headless on `dir` as the user folder and prepares
// the records every save needs. False when the platform cannot start.
bool save_set_open(const std::string& dir);
void save_set_close();

// For checking the check: the replay is then written in place (truncated,
// then written in two halves with a flush to disk between), as a save
// without the temporary and rename would, so kills can cut it.
void save_set_unsafe_replay(bool on);

// Saves generation `gen` of one file through the game's save path; true
// when the save reported success.
bool save_set_save(int kind, int32_t gen);

// Reads one file back as the game would. Returns the generation it holds,
// or -1 (with the reason in *why) when the file does not load or holds no
// generation in `allowed`. The profile's statistics text, written after
// the record, may also still be the one of *stats_gen (the generation it
// was last found to hold), which receives the generation it holds now.
int32_t save_set_load(int kind, const int32_t* allowed, int n_allowed, int32_t* stats_gen, std::string* why);

// Every file of the set as it is on disk now, concatenated with their
// names (for "the old file stayed byte for byte" checks).
std::string save_set_snapshot(int kind);

// The size of the largest file of the set.
size_t save_set_largest_file(int kind);

// Temporaries that saves left beside their targets; removed when `remove`.
int save_set_count_temporaries(bool remove);
