// Custom characters: every folder under "characters/" (in the user folder
// or a data folder) whose description file "<folder>/<folder>.txt" names
// fifteen animation frames, from one picture or from a datafile, and
// optional sounds and music.
//
// At start-up check_characters builds the list of usable characters with a
// preview (first frame) each; for every game the chosen one is loaded into
// `custom` (init_custom, load_frames, load_sounds) and released again by
// destroy_custom_data. Broken characters are reported through the alert
// hook below and in the log; they never stop the others from loading.
#pragma once

#include "a4/a4_bitmap.h"

struct DATAFILE;
struct SAMPLE;
struct MIDI;

// The name fields hold a folder name and its terminator; longer names are
// skipped, never cut (a cut name would name another folder).
inline constexpr int CUSTOM_NAME_SIZE = 128;
inline constexpr int CUSTOM_FRAME_COUNT = 15;

// Palette entry 0 of a character's frames: the mask colour for pictures
// (index 0 is their transparent colour), black for datafile characters.
inline constexpr RGB CUSTOM_PINK = {63, 0, 63, 0};
inline constexpr RGB CUSTOM_BLACK = {0, 0, 0, 0};

struct CHARACTER_INFO {
    BITMAP* preview;  // the first frame on a mask-coloured background
    int has_preview;
    char name[CUSTOM_NAME_SIZE];  // the folder name
    int uses_datafile;            // 1 when the description names a datafile
    PALETTE palette;              // of the frames
};

struct CUSTOM_DATA {
    char name[CUSTOM_NAME_SIZE];  // the folder name; "none" when released
    BITMAP* frames[CUSTOM_FRAME_COUNT];
    PALETTE palette;
    SAMPLE* jump_lo;
    SAMPLE* jump_med;
    SAMPLE* jump_hi;
    SAMPLE* death;
    SAMPLE* edge;
    SAMPLE* greeting;
    SAMPLE* pause;
    SAMPLE* bg_music;
    MIDI* bg_midi;
    int uses_datafile;
    DATAFILE* datafile;  // the loaded datafile of a datafile character
};

// The current game's character.
extern CUSTOM_DATA custom;

// The list of usable characters, built once at start-up.
extern CHARACTER_INFO* characters;
extern int num_chars;
extern int curr_char;

// Builds the list; 1 when at least one character is usable. The profile's
// chosen character (compared without regard to case; the last match wins)
// becomes curr_char; when none matches curr_char keeps its value, or 0 when
// that is outside the new list. The caller sets the character menu's range
// and value from num_chars and curr_char.
int check_characters(const char* profile_character);
// Destroys every preview and releases the list.
void destroy_characters();

// True when `path` (a listed entry "characters/<folder>") is a character
// folder: a folder whose name does not begin with '.', fits the name field,
// is a plain name, and holds "<folder>.txt".
int check_dir(const char* path, int attributes);

// The preview of the character in folder `name`, or null when it is not
// usable (the reason has been reported). uses_datafile and palette receive
// the character's kind and palette.
BITMAP* load_character_bmp(const char* name, int* uses_datafile, RGB* palette);

// Empties the record and names the character to load.
void init_custom(CUSTOM_DATA* c, const char* name, int uses_datafile);
// The fifteen frames: 1, or 0 (reported; nothing stays loaded) when the
// game cannot start with this character.
int load_frames(CUSTOM_DATA* c);
// The sounds and music: 1, or 0 when the description file cannot be
// opened or a datafile character's datafile is not loaded. Missing sounds
// only leave their slot empty.
int load_sounds(CUSTOM_DATA* c);
// Releases everything the record holds and empties it.
void destroy_custom_data(CUSTOM_DATA* c);

// How broken characters are reported: an alert titled "CUSTOM CHARACTER"
// with two lines. The front end registers its own; without one the
// layer's standard alert is shown. Null restores that default.
using custom_alert_fn = void (*)(const char* line1, const char* line2);
void custom_set_alert(custom_alert_fn fn);
void custom_report(const char* line1, const char* line2);
// The same with a first line made of `format` and one file name ("%s").
void custom_report_file(const char* format, const char* file, const char* line2);
