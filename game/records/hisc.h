// The fifteen local high-score tables, five entries each, one per result
// category. Stored in "hopper.cfg" after the options, each entry followed
// by a check value that shows whether it was edited.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/records/results.h"

struct PACKFILE;

inline constexpr int HISC_TABLE_COUNT = RESULT_COUNT;
inline constexpr int HISC_ENTRIES = 5;
inline constexpr size_t HISC_STORED_ENTRY = 40;  // name, score, check value
inline constexpr size_t HISC_STORED_TABLE = HISC_ENTRIES * HISC_STORED_ENTRY;

struct HISC_ENTRY {
    char name[32];
    uint32_t score;  // 0: the entry is empty
};
static_assert(sizeof(HISC_ENTRY) == 36);
static_assert(offsetof(HISC_ENTRY, score) == 32);

struct HISC_TABLE {
    char name[32];  // the title
    HISC_ENTRY entries[HISC_ENTRIES];  // best first
};

// The titles, in category order, and the tables the game keeps.
extern const char* const hisc_names[HISC_TABLE_COUNT];
extern HISC_TABLE* hisc_tables[HISC_TABLE_COUNT];

HISC_TABLE* make_hisc_table(const char* title);
void destroy_hisc_table(HISC_TABLE* t);
// Start-up's tables: all fifteen made with their titles and reset with the
// name "Rodney". False (and none kept) when one cannot be made.
bool make_hisc_tables();
void destroy_hisc_tables();

// 0 when `score` does not enter the table, else the place (1 to 5) it takes.
int qualify_hisc_table(const HISC_TABLE* t, uint32_t score);
// Replaces the lowest entry (the first of equal lowest ones) and sorts.
void enter_hisc_table(HISC_TABLE* t, uint32_t score, const char* name);
// Largest score first; equal scores keep their order.
void sort_hisc_table(HISC_TABLE* t);
// Five empty entries carrying `name`.
void reset_hisc_table(HISC_TABLE* t, const char* name);

// The check value of an entry: its score, then at most the 32 bytes of its
// name up to the terminator.
uint32_t generate_checksum(const HISC_ENTRY* e);

// 1 when all five stored check values match, else 0; the entries are taken
// as read either way (names terminated).
int load_hisc_table(HISC_TABLE* t, PACKFILE* f);
// False when the write failed.
bool save_hisc_table(const HISC_TABLE* t, PACKFILE* f);
// The same on the 200 stored bytes of one table.
int hisc_table_from_bytes(HISC_TABLE* t, const uint8_t* bytes, size_t size);
void hisc_table_to_bytes(const HISC_TABLE* t, uint8_t out[HISC_STORED_TABLE]);
