// A player's profile: lifetime statistics, personal bests, the names of the
// replays that set them, character, start floor, eye candy, rejump, volumes
// and dates. Stored as "profiles/<name>/<name>.qzp": the record, then the
// game's control record, which the record's checksum does not cover.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "a4/a4_printf.h"
#include "game/records/control_record.h"

inline constexpr char PROFILE_HEADER[7] = "QZP140";
inline constexpr int PROFILE_REPLAY_SLOTS = 32;
inline constexpr size_t PROFILE_RECORD_SIZE = 1360;
inline constexpr size_t PROFILE_FILE_SIZE = PROFILE_RECORD_SIZE + sizeof(control_t);

struct PROFILE {
    char header[6];  // "QZP140", no terminator
    char name[34];
    int32_t checksum;
    int32_t games_played;  // classic games
    int32_t custom_games_played;
    int32_t games_quit;
    int32_t time_played;  // seconds
    int32_t floors_jumped;
    int32_t total_score;
    int32_t combos_jumped;
    int32_t total_combo_floors;
    int32_t best_floor;
    int32_t best_combo;
    int32_t best_score;
    int32_t best_no_combo_floor;
    int32_t best_lost_combo;
    int32_t cc_games[5];  // Clock Challenge 1 to 5
    int32_t cc_total[5];
    int32_t best_cc[5];
    int32_t best_js[5];  // Single to Quintuple Jump Sequence
    int32_t combo_counts[10];
    int32_t total_jumps;
    // Slots 0 to 14: the replays that set the bests, in result order.
    char best_replay[PROFILE_REPLAY_SLOTS][32];
    int32_t eyecandy;
    int32_t rejump;
    char character[64];
    int32_t start_floor;
    int32_t music_volume;
    int32_t sound_volume;
    char created[16];
    char last_updated[16];
};
// The file holds the record byte for byte, so its layout is the file's.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(PROFILE) == PROFILE_RECORD_SIZE);
static_assert(offsetof(PROFILE, name) == 6);
static_assert(offsetof(PROFILE, checksum) == 40);
static_assert(offsetof(PROFILE, games_played) == 44);
static_assert(offsetof(PROFILE, best_lost_combo) == 92);
static_assert(offsetof(PROFILE, cc_games) == 96);
static_assert(offsetof(PROFILE, cc_total) == 116);
static_assert(offsetof(PROFILE, best_cc) == 136);
static_assert(offsetof(PROFILE, best_js) == 156);
static_assert(offsetof(PROFILE, combo_counts) == 176);
static_assert(offsetof(PROFILE, total_jumps) == 216);
static_assert(offsetof(PROFILE, best_replay) == 220);
static_assert(offsetof(PROFILE, eyecandy) == 1244);
static_assert(offsetof(PROFILE, rejump) == 1248);
static_assert(offsetof(PROFILE, character) == 1252);
static_assert(offsetof(PROFILE, start_floor) == 1316);
static_assert(offsetof(PROFILE, music_volume) == 1320);
static_assert(offsetof(PROFILE, sound_volume) == 1324);
static_assert(offsetof(PROFILE, created) == 1328);
static_assert(offsetof(PROFILE, last_updated) == 1344);

// The current profile; its owner releases it with destroy_profile.
extern PROFILE* profile;

// The game's control record, which every saved profile stores and a loaded
// profile replaces, and how its defaults are made (for a new profile). The
// layer that owns the record registers both at start-up; until then the
// profiles keep a zero-filled record of their own.
void profile_use_controls(control_t* controls, void (*defaults)(control_t*));
control_t* profile_controls();
void profile_default_controls(control_t* out);

// A new record with the defaults of a new profile, dated `today`.
PROFILE* new_profile_record(const char* name, const char* today);
void destroy_profile(PROFILE* p);

// Tamper checksum of the record, with the checksum field taken as 0.
uint32_t calc_profile_checksum(const PROFILE* p);

// The file image: the record as it is (checksum included), then controls.
std::vector<uint8_t> profile_to_bytes(const PROFILE* p, const control_t* controls);
// Parses a file image. None for an image shorter than the record, a failed
// checksum or a name that may not become a path. A loaded record has every
// text field terminated and every best-replay name that fails the name
// check emptied. *controls receives the control record only when the
// profile loads and the image holds all of it; *got_controls says which.
PROFILE* profile_from_bytes(std::span<const uint8_t> bytes, control_t* controls, bool* got_controls);

// Files.
PROFILE* create_profile(const char* name, int overwrite);
PROFILE* load_profile(const char* name);
int save_profile(PROFILE* p);
void delete_profile(const char* name);
// "profiles/<name>/<name>.qzp" and "profiles/<name>/<name>_stats.txt";
// false when the name fails the check or the path does not fit.
bool profile_file_path(char* out, size_t size, const char* name);
bool profile_stats_path(char* out, size_t size, const char* name);

// Today's date as the profile keeps it: "%d-%s%d-%s%d", e.g. 2025-03-07.
void profile_date_text(char out[16], int year, int month, int day);
void profile_today(char out[16]);

// A best-replay file name in a 32-byte slot: the pattern formatted with the
// values, after as much of `name` as leaves the whole within 31 bytes.
void port_best_replay_name(char dest[32], const char* name, const char* pattern, ...) A4_PRINTF(3, 4);
