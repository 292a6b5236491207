// "hopper.cfg": the options followed by the fifteen high-score tables, as
// one packed file that start-up reads and every save of the game's state
// replaces.
#pragma once

struct PACKFILE;

// Writes `options` and the tables. The old file stays as it was unless the
// whole new one was written; false (and "    *** failed" in the log) then.
bool save_config();

// Reads `options` and the tables from an open packfile (packed reading). A
// table that fails its check is reset with the name "QBT".
void read_config(PACKFILE* f);

// Start-up: reads `options` and the tables. A table that fails its check is
// reset with the name "QBT"; a file that cannot be opened leaves the tables
// as they are and gives the options their defaults. True when the file was
// read.
bool load_config();
