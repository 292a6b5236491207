// Statistics of the game being played: results, every combo and run of
// equal-distance jumps, and key presses; read by the check report.
#pragma once

#include <cstdint>
#include <string>

struct REPLAY;

inline constexpr int GAME_DATA_MAX_ENTRIES = 5000;

struct COMBO_ENTRY {
    int32_t start;   // floor where the combo began
    int32_t end;     // start + length
    int32_t length;  // floors
};

struct JUMP_SEQUENCE {
    int32_t start;  // floor where the sequence began
    int32_t dist;   // floors gained by each jump
    int32_t count;  // jumps
};

struct GAME_DATA {
    REPLAY* replay;
    int32_t score, floor, combo, no_combo_floor, lost_combo;
    int32_t ccc[5];
    int32_t js[5];
    int32_t num_combos;
    COMBO_ENTRY combos[GAME_DATA_MAX_ENTRIES];
    int32_t num_sequences;
    JUMP_SEQUENCE sequences[GAME_DATA_MAX_ENTRIES];
    int32_t left, right, jump;
    // Set when a replay ran out of input while its character still lived
    // and the run was ended after the grace period.
    int32_t unfinished;
};

// The statistics of the current game.
extern GAME_DATA* gameData;

// Flags of the check report, in this order: jumps, combos, sd, keys, tiny.
enum { CMD_JUMPS, CMD_COMBOS, CMD_SD, CMD_KEYS, CMD_TINY };
extern int cmdline[5];

GAME_DATA* create_game_data();
void destroy_game_data(GAME_DATA* d);
void add_combo(GAME_DATA* d, COMBO_ENTRY c);
void add_jump_sequence(GAME_DATA* d, JUMP_SEQUENCE s);

// Counts the presses of left, right and jump over the replay's runs.
void game_data_count_keys(GAME_DATA* d, const REPLAY* r);

// The check report for the given flags (or for `cmdline`).
std::string game_data_report(const GAME_DATA* d, const int flags[5]);
std::string getGameDataXML(const GAME_DATA* d);

// Text made safe for XML character data and attribute values.
std::string xml_escape(const char* text, size_t max_len);
