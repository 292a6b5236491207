// Writing datafiles in the format load_datafile reads: the data generator
// makes the game's data files with it.
#pragma once

#include <cstdint>
#include <vector>

struct DATAFILE;
struct PACKFILE;

struct a4_dat_write_options {
    // LZSS-pack each object on its own (negative data length). Pointless
    // inside a packed file ("wp"), useful in an unpacked one.
    bool pack_objects = false;
};

// Writes every entry of d up to the terminator, in index order, each
// preceded by its properties. Objects are encoded by type: BMP from a
// BITMAP, FONT from a FONT, SAMP from a SAMPLE, FILE from a nested
// DATAFILE array, anything else as its size bytes. The file is written
// with pack_fopen(filename, mode) (normally "wp"), so the current password
// applies. False when an object cannot be encoded or a write fails; the
// previous file then stays as it was.
bool a4_save_datafile(const char* filename, const DATAFILE* d, const char* mode,
                      const a4_dat_write_options& options = {});

// The datafile magic and body into an open write stream.
bool a4_write_datafile_pf(PACKFILE* f, const DATAFILE* d, const a4_dat_write_options& options = {});

// One object's payload as it is stored (before any per-object packing).
bool a4_encode_datafile_object(const DATAFILE* entry, std::vector<uint8_t>* out);
