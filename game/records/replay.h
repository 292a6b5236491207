// A recorded game: seed, settings, claimed results, timing samples and the
// run-length coded key bytes of every tick, plus the recorder's cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr char REPLAY_HEADER[7] = "QZR140";
// Runs a new recording has room for; the recorder grows the array when a
// very long game needs more.
inline constexpr int REPLAY_RECORD_RUNS = 64000;
// The entry array always has this many entries beyond the requested count,
// so the end marker fits behind the last run.
inline constexpr int REPLAY_SPARE_RUNS = 4;
inline constexpr int REPLAY_SAMPLES = 100;
// Bytes of a file before its key runs, and per run.
inline constexpr size_t REPLAY_FILE_HEAD = 2212;
inline constexpr size_t REPLAY_FILE_RUN = 5;
// Bytes of the header fields from the format tag through `gravity`.
inline constexpr size_t REPLAY_HEAD_FIELDS_SIZE = 154;
// Loading refuses files claiming more runs than this (about nine days of
// ticks), so a forged count can never ask for an absurd allocation.
inline constexpr int REPLAY_MAX_RUNS = 1 << 24;

// Bits of a key byte that are recorded, and the end marker.
inline constexpr uint8_t REPLAY_KEY_MASK = 0x93;
inline constexpr uint8_t REPLAY_END_MARKER = 0x80;

struct KEY_RUN {
    uint8_t keys;    // masked control byte; bit 7 marks the end
    int32_t repeat;  // further ticks the byte lasts
};

struct REPLAY {
    char header[6];
    int32_t num_entries;
    char name[32];
    char date[32];
    int32_t checksum;
    int32_t score;
    int32_t floor;
    int32_t combo;
    int32_t no_combo_floor;
    int32_t lost_combo;
    int32_t ccc[5];
    int32_t js[5];
    int32_t floor_shrink;
    int32_t floor_size;
    int32_t start_speed;
    int32_t speed_increase;
    int32_t gravity;
    int32_t rejump;
    int32_t seed;
    char comment[42];
    int32_t num_samples;
    float clk[REPLAY_SAMPLES];
    float qpc[REPLAY_SAMPLES];
    float tme[REPLAY_SAMPLES];
    float dns[REPLAY_SAMPLES];
    float flr[REPLAY_SAMPLES];
    KEY_RUN* entries;
    // Entries allocated (requested count plus the spare ones); not stored.
    int32_t capacity;
};

// The recorder's globals: the replay being recorded or played, the mode,
// the index of the current run and the profile's replay folder.
extern REPLAY* demo;
extern int recording;
extern int rec_pos;
extern char replay_directory[1024];

REPLAY* create_replay(int count);
void destroy_replay(REPLAY* r);
int is_custom_replay(const REPLAY* r);

// The settings index tables; a replay whose values lie outside them is
// refused when loaded.
bool replay_settings_valid(const REPLAY* r);

// One tick of recording: the polled control byte and whether the character
// has died. Grows the run array when a long game fills it; false only when
// memory ran out (the tick is then not recorded).
bool replay_record_tick(REPLAY* r, int* pos, uint8_t control, bool dead);
// One tick of playback: updates *control from the runs (consuming their
// counts) and the cursor.
void replay_playback_tick(REPLAY* r, int* pos, uint8_t* control);
// True once playback has used every run (end marker included).
bool replay_runs_used_up(const REPLAY* r, int pos);

// Checksum over the record (everything but the header and the checksum).
uint32_t calc_replay_checksum(const REPLAY* r);

// Files. The byte image of a record with `count` runs, as written to disk.
std::vector<uint8_t> replay_to_bytes(const REPLAY* r, int count);
// Parses and checks a file image; none for a foreign header, a short or
// inconsistent file, invalid settings or a failed checksum. `name` only
// names the file in the log.
REPLAY* replay_from_bytes(std::span<const uint8_t> bytes, const char* name);
// Reads a file's bytes through `read` (fills up to n bytes of buf and
// returns how many, 0 at the end, -1 on a read error) and parses them as
// replay_from_bytes does. Bytes past the largest replay that can be loaded
// are not read.
using replay_read_fn = long (*)(void* ctx, uint8_t* buf, size_t n);
REPLAY* replay_read(replay_read_fn read, void* ctx, const char* name);
// get_replay_property on a file's first bytes: `head` holds
// REPLAY_HEAD_FIELDS_SIZE bytes, of which the first `got` were read (the rest
// zero). 2 score, 3 combo, 4 floor; negative for a foreign or short file.
int replay_head_property(const uint8_t* head, int got, const char* path, int which);
// Files through the file layer (replay_disk.cpp).
int save_replay(const char* dir, const char* filename, REPLAY* r, int count, int new_date);
REPLAY* load_replay(const char* path);
int get_replay_property(const char* path, int which);

// The "%2d %3s %4d" date text of a calendar day.
void replay_format_date(char out[32], int day, int month0, int year);
