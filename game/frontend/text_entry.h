// The one-line text field and the name filter.
#pragma once

struct BITMAP;
struct FONT;

inline constexpr int GET_STRING_OK = 0;
inline constexpr int GET_STRING_CANCEL = -1;
inline constexpr int GET_STRING_LEAVE = -2;  // tab, up or down

// Edits text (max_len bytes, terminator included) in place; back_colour -1
// draws no box behind the text.
int get_string(BITMAP* bmp, char* text, int width, int max_len, FONT* font, int x, int y, int text_colour,
               int back_colour);
// Every character that is not a letter or digit becomes replacement;
// returns the text's length.
int replaceBadCharacters(char* text, char replacement);
