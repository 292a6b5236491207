// The game's options: eye candy, rejump, fullscreen, the five settings of a
// custom game, volumes, the replay list's order, the last profile, a start
// counter and advertisement fields that nothing reads. Stored as the first
// 632 bytes of "hopper.cfg" with a checksum; a record that fails its check
// is replaced by the defaults.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

struct PACKFILE;

inline constexpr size_t OPTIONS_SIZE = 632;

struct OPTIONS {
    int32_t eyecandy;  // 0 "Lots", 1 "Some", 2 "None"
    int32_t checksum;
    int32_t rejump;      // non-zero: on (the menu stores -1)
    int32_t fullscreen;  // non-zero: fullscreen
    // The custom game's settings, in the order replays store them.
    int32_t floor_shrink;
    int32_t floor_size;      // 0 "Wide" .. 4 "Tiny"
    int32_t start_speed;     // 0 "Insane" .. 5 "Normal"
    int32_t speed_increase;
    int32_t gravity;         // 0 "Helium", 1 "Normal", 2 "Heavy"
    int32_t music_volume;    // 0 to 250
    int32_t sound_volume;    // 0 to 250
    int32_t sort_method;     // the replay list's order
    char ad_date1[16];
    char ad_date2[16];
    char ad_link[256];
    char ad_image[256];
    int32_t ad_image_size;
    char profile_name[32];
    int32_t times_started;
};
// The file holds the record byte for byte, so its layout is the file's.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(OPTIONS) == OPTIONS_SIZE);
static_assert(offsetof(OPTIONS, checksum) == 4);
static_assert(offsetof(OPTIONS, floor_shrink) == 16);
static_assert(offsetof(OPTIONS, gravity) == 32);
static_assert(offsetof(OPTIONS, sort_method) == 44);
static_assert(offsetof(OPTIONS, ad_date1) == 48);
static_assert(offsetof(OPTIONS, ad_date2) == 64);
static_assert(offsetof(OPTIONS, ad_link) == 80);
static_assert(offsetof(OPTIONS, ad_image) == 336);
static_assert(offsetof(OPTIONS, ad_image_size) == 592);
static_assert(offsetof(OPTIONS, profile_name) == 596);
static_assert(offsetof(OPTIONS, times_started) == 628);

extern OPTIONS options;

void reset_options(OPTIONS* o);
uint32_t generate_options_checksum(const OPTIONS* o);

// Reads the record from an open packfile and checks it; sets the replay
// list's order from it.
void load_options(OPTIONS* o, PACKFILE* f);
// Takes the replay list's order, sets the checksum and writes the record.
// False when the write failed.
bool save_options(OPTIONS* o, PACKFILE* f);

// The record from `size` bytes of a file: true when it passed its check,
// otherwise *o holds the defaults. The profile name of a record that passes
// is kept only when it may name a profile, else it becomes "guest".
bool options_from_bytes(OPTIONS* o, const uint8_t* bytes, size_t size);
