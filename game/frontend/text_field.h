// The editing rules of the one-line text field, apart from its drawing and
// its wait, so that they can be checked key by key.
#pragma once

struct FONT;

// What the field takes: letters, space, digits, full stop, exclamation
// mark, underscore.
extern const char text_field_allowed[];

inline constexpr int TEXT_FIELD_EDITING = 1;
inline constexpr char TEXT_FIELD_CURSOR = '|';

struct text_field {
    char* text;  // max_len bytes; holds the text without the cursor between keys
    int max_len;
    int width;
    const FONT* font;
    int cursor;
};

// Starts editing text with the cursor at its end. A text longer than the
// field holds (max_len - 2 characters, leaving room for the cursor and the
// terminator) is cut there. False when the field cannot hold any text.
bool text_field_open(text_field* f, char* text, int width, int max_len, const FONT* font);
// Acts on one keyboard-buffer entry (key code * 256 + character):
// GET_STRING_OK, GET_STRING_CANCEL or GET_STRING_LEAVE when the field ends,
// TEXT_FIELD_EDITING otherwise. The text never holds the cursor afterwards.
int text_field_key(text_field* f, int entry);
// The text as drawn in frame `frame`: the cursor blinks every 8 frames.
void text_field_show_cursor(text_field* f, int frame);
// The cursor taken out again.
void text_field_hide_cursor(text_field* f);
