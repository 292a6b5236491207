/*
 * Keeps the high-score tables in memory and turns each into a fixed 200-byte form and back.
 * make_hisc_tables fills the shared hisc_tables array, which the other functions receive one table
 * at a time. A new result goes first through qualify_hisc_table and, if it earns a place, through
 * enter_hisc_table, which sorts again so that entries stay best first. Loading and saving wrap the
 * byte conversions, and generate_checksum ties each stored name to its score.
 */
#include "game/records/hisc.h"

#include <cstring>
#include <new>

#include "a4/a4_packfile.h"
#include "game/records/record_name.h"

// The index is the result category and also the index into hisc_tables, so reordering titles would
// mislabel the scores.
const char* const hisc_names[HISC_TABLE_COUNT] = {
    "Best Scores",          "Best Combos",          "Highest Floors",       "Biggest Lost Combos",
    "Top Floors, No Combos", "Clock Challenge 1",   "Clock Challenge 2",    "Clock Challenge 3",
    "Clock Challenge 4",    "Clock Challenge 5",    "Single Jump Sequence", "Double Jump Sequence",
    "Triple Jump Sequence", "Quadruple Jump Sequence", "Quintuple Jump Sequence"};

HISC_TABLE* hisc_tables[HISC_TABLE_COUNT] = {};

namespace {

// Odd, so each step of the fold keeps every earlier difference.
constexpr uint32_t CHECK_MULTIPLIER = 0x01000193u;

void put_u32(uint8_t* b, uint32_t v)
{
    b[0] = uint8_t(v);
    b[1] = uint8_t(v >> 8);
    b[2] = uint8_t(v >> 16);
    b[3] = uint8_t(v >> 24);
}

uint32_t get_u32(const uint8_t* b)
{
    // Each byte is widened before its shift; a plain int shifted by 24 would push a byte of 0x80
    // or more into the sign bit.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

}  // namespace

HISC_TABLE* make_hisc_table(const char* title)
{
    auto* t = new (std::nothrow) HISC_TABLE{};
    if (t)
        copy_name_field(t->name, sizeof t->name, title);
    return t;
}

void destroy_hisc_table(HISC_TABLE* t) { delete t; }

bool make_hisc_tables()
{
    // Tables from an earlier call are released first, so calling this again leaks nothing.
    destroy_hisc_tables();
    for (int i = 0; i < HISC_TABLE_COUNT; ++i) {
        hisc_tables[i] = make_hisc_table(hisc_names[i]);
        if (!hisc_tables[i]) {
            destroy_hisc_tables();
            return false;
        }
        reset_hisc_table(hisc_tables[i], "Rodney");
    }
    return true;
}

void destroy_hisc_tables()
{
    for (HISC_TABLE*& t : hisc_tables) {
        destroy_hisc_table(t);
        t = nullptr;
    }
}

int qualify_hisc_table(const HISC_TABLE* t, uint32_t score)
{
    if (score == 0)
        return 0;
    for (int k = 0; k < HISC_ENTRIES; ++k) {
        // The strict comparison places a tie below its equals: against 90, 70, 50, 0, 0 a score of
        // 70 takes place 3.
        if (t->entries[k].score < score)
            return k + 1;
    }
    return 0;
}

// Does not test whether the score is good enough: a lower one still replaces the lowest entry, so
// callers ask qualify_hisc_table first. If all five scores are above 9999999, nothing is replaced.
void enter_hisc_table(HISC_TABLE* t, uint32_t score, const char* name)
{
    // The first entry is the candidate unless its score is out of reach of
    // any game; then only a lower one further down can be replaced.
    int candidate = 0;
    uint32_t lowest = t->entries[0].score;
    if (lowest > 9999999) {
        candidate = -1;
        lowest = 10000000;
    }
    for (int k = 1; k < HISC_ENTRIES; ++k) {
        if (t->entries[k].score < lowest) {
            candidate = k;
            lowest = t->entries[k].score;
        }
    }
    if (candidate >= 0) {
        t->entries[candidate].score = score;
        copy_name_field(t->entries[candidate].name, sizeof t->entries[candidate].name, name);
    }
    sort_hisc_table(t);
}

void sort_hisc_table(HISC_TABLE* t)
{
    for (int i = 1; i < HISC_ENTRIES; ++i) {
        const HISC_ENTRY moving = t->entries[i];
        int k = i;
        for (; k > 0 && t->entries[k - 1].score < moving.score; --k)
            t->entries[k] = t->entries[k - 1];
        t->entries[k] = moving;
    }
}

void reset_hisc_table(HISC_TABLE* t, const char* name)
{
    for (HISC_ENTRY& e : t->entries) {
        copy_name_field(e.name, sizeof e.name, name);
        e.score = 0;
    }
}

uint32_t generate_checksum(const HISC_ENTRY* e)
{
    uint32_t v = e->score;
    // The size bound matters for names fresh from a file, which may fill all 32 bytes without a
    // terminator. For score 5 and name "A" the value is 5 * 0x01000193 + 65 = 0x05000820.
    for (size_t i = 0; i < sizeof e->name && e->name[i]; ++i)
        v = v * CHECK_MULTIPLIER + static_cast<unsigned char>(e->name[i]);
    return v;
}

int hisc_table_from_bytes(HISC_TABLE* t, const uint8_t* bytes, size_t size)
{
    int all_match = 1;
    for (int k = 0; k < HISC_ENTRIES; ++k) {
        HISC_ENTRY& e = t->entries[k];
        const size_t at = k * HISC_STORED_ENTRY;
        // A partly present entry counts as absent: with 100 bytes, entries 0 and 1 are read, and
        // entry 2, which needs bytes 80 to 119, is emptied.
        if (!bytes || size < at + HISC_STORED_ENTRY) {
            // What the file does not hold reads as an empty entry that
            // fails its check.
            e = HISC_ENTRY{};
            all_match = 0;
            continue;
        }
        std::memcpy(e.name, bytes + at, sizeof e.name);
        e.score = get_u32(bytes + at + 32);
        if (generate_checksum(&e) != get_u32(bytes + at + 36))
            all_match = 0;
        // Terminated only after the check, because the stored value may cover all 32 bytes;
        // cutting the name earlier would make such an entry fail.
        e.name[sizeof e.name - 1] = '\0';
    }
    return all_match;
}

void hisc_table_to_bytes(const HISC_TABLE* t, uint8_t out[HISC_STORED_TABLE])
{
    for (int k = 0; k < HISC_ENTRIES; ++k) {
        const HISC_ENTRY& e = t->entries[k];
        uint8_t* b = out + k * HISC_STORED_ENTRY;
        std::memcpy(b, e.name, sizeof e.name);
        put_u32(b + 32, e.score);
        // Computed from the entry at each save, so changes made in memory need no separate update
        // of the check value.
        put_u32(b + 36, generate_checksum(&e));
    }
}

int load_hisc_table(HISC_TABLE* t, PACKFILE* f)
{
    uint8_t bytes[HISC_STORED_TABLE];
    const int got = f ? pack_fread(bytes, sizeof bytes, f) : 0;
    return hisc_table_from_bytes(t, bytes, got > 0 ? static_cast<size_t>(got) : 0);
}

bool save_hisc_table(const HISC_TABLE* t, PACKFILE* f)
{
    uint8_t bytes[HISC_STORED_TABLE];
    hisc_table_to_bytes(t, bytes);
    return pack_fwrite(bytes, sizeof bytes, f) == static_cast<int>(sizeof bytes);
}
