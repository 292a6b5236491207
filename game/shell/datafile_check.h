// The game addresses the objects of its datafiles by index, so a file is
// checked for its object count and kinds before any object is used: a
// wrong or short file then fails start-up with its message instead of
// reading past the objects.
#pragma once

struct DATAFILE;

inline constexpr int MAIN_DATAFILE_OBJECTS = 131;

int datafile_object_count(const DATAFILE* d);
// data/data.dat: the palette at 0, the five fonts at 50 to 54, bitmaps
// everywhere else.
bool main_datafile_usable(const DATAFILE* d);
// data/loading.dat: the palette at 0 and the logo at 1.
bool loader_datafile_usable(const DATAFILE* d);
