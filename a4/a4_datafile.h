// Datafiles: archives of typed objects (bitmaps, fonts, samples, palettes,
// nested datafiles, raw data), normally stored as a packed packfile. A
// loaded datafile is an array of entries ending with an entry of type -1;
// the game addresses objects by index.
//
// Deliberate limit: datafiles nest at most A4_DAT_MAX_DEPTH levels deep
// (the file's own body and 15 datafiles one inside another). Every level
// is a recursion of the loader, so without a bound a small hostile file
// could exhaust the stack. A deeper file fails as a whole with the error
// code ELOOP (too many levels), which no other datafile failure reports.
#pragma once

#include <cstdint>

struct BITMAP;
struct FONT;
struct PACKFILE;
struct SAMPLE;

struct DATAFILE_PROPERTY {
    char* dat;  // owned text
    int type;   // -1 ends a list
};

struct DATAFILE {
    void* dat;
    int type;  // four letters, big-endian; -1 ends the array
    int size;  // data size as stored, after decompression
    DATAFILE_PROPERTY* prop;
};

constexpr int a4_dat_id(char a, char b, char c, char d)
{
    return static_cast<int>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                            static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

inline constexpr int DAT_MAGIC = a4_dat_id('A', 'L', 'L', '.');
inline constexpr int DAT_OLD_MAGIC = a4_dat_id('a', 'l', 'l', '.');
inline constexpr int DAT_FILE = a4_dat_id('F', 'I', 'L', 'E');
inline constexpr int DAT_FONT = a4_dat_id('F', 'O', 'N', 'T');
inline constexpr int DAT_SAMPLE = a4_dat_id('S', 'A', 'M', 'P');
inline constexpr int DAT_MIDI = a4_dat_id('M', 'I', 'D', 'I');
inline constexpr int DAT_BITMAP = a4_dat_id('B', 'M', 'P', ' ');
inline constexpr int DAT_PALETTE = a4_dat_id('P', 'A', 'L', ' ');
inline constexpr int DAT_DATA = a4_dat_id('D', 'A', 'T', 'A');
inline constexpr int DAT_FLI = a4_dat_id('F', 'L', 'I', 'C');
inline constexpr int DAT_PROPERTY = a4_dat_id('p', 'r', 'o', 'p');
inline constexpr int DAT_NAME = a4_dat_id('N', 'A', 'M', 'E');

// Levels of datafile bodies one load accepts (see the limit above).
inline constexpr int A4_DAT_MAX_DEPTH = 16;

using a4_dat_load_fn = void* (*)(PACKFILE* f, int size);
using a4_dat_destroy_fn = void (*)(void* dat);
using a4_dat_callback = void (*)(DATAFILE* d);

DATAFILE* load_datafile(const char* filename);
DATAFILE* load_datafile_callback(const char* filename, a4_dat_callback callback);
// The same on an open packed stream positioned at the file magic (memory
// images, fuzzing); the stream stays open.
DATAFILE* a4_load_datafile_pf(PACKFILE* f, a4_dat_callback callback);
void unload_datafile(DATAFILE* d);
void register_datafile_object(int type, a4_dat_load_fn load, a4_dat_destroy_fn destroy);

// Object readers (the size argument of the table's loaders is the object's
// size after decompression).
DATAFILE* load_file_object(PACKFILE* f);
BITMAP* load_bitmap_object(PACKFILE* f);
BITMAP* a4_read_bitmap_object(PACKFILE* f);
FONT* load_font_object(PACKFILE* f);
SAMPLE* load_sample_object(PACKFILE* f);
void* load_midi_object(PACKFILE* f, int size);
DATAFILE* read_old_datafile(PACKFILE* f, a4_dat_callback callback);

// A bitmap body (w, h, pixels) of the given bits (negative: alpha stored),
// converted to the load depth when allow_conversion is set.
BITMAP* a4_read_bitmap_body(PACKFILE* f, int bits, bool allow_conversion);

// The object's property of the given type, or null.
const char* get_datafile_property(const DATAFILE* d, int type);

// Internals shared by the datafile sources.
struct a4_dat_type {
    int type;
    a4_dat_load_fn load;
    a4_dat_destroy_fn destroy;
};
const a4_dat_type* a4_dat_find_type(int type);
// Frees one loaded object by its type's destroy function (or free).
void a4_dat_destroy_object(int type, void* dat);
// Exactly n bytes in a malloc'd block of at least one byte, grown as they
// arrive so a size read from a file never reserves more than the file
// holds; null on a short read or no memory. Raw objects are such blocks.
unsigned char* a4_dat_read_block(PACKFILE* f, int64_t n);
// Fonts of the old datafile format: 95 characters from 32, fixed 8x8 or
// proportional 8-bit glyphs.
FONT* a4_load_old_font(PACKFILE* f, bool proportional);
// Bytes still to come from f, or -1 when the stream cannot tell.
int64_t a4_pack_remaining(const PACKFILE* f);
