#include "game/frontend/text_field.h"

#include <cstring>

#include "a4/a4_font.h"
#include "game/frontend/text_entry.h"
#include "platform/keycodes.h"

const char text_field_allowed[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz 0123456789.!_";

namespace {

// The last position the cursor may take: the cursor and the terminator
// behind it must both fit in max_len bytes.
int last_position(const text_field* f) { return f->max_len - 2; }

bool allowed(int c)
{
    // Character 0 (function keys, keys named without a character) is not
    // typed; strchr would find the terminator for it.
    return c != 0 && std::strchr(text_field_allowed, c) != nullptr;
}

// Whether the text as drawn (with the cursor) leaves room for another
// character.
bool fits_another(text_field* f)
{
    f->text[f->cursor] = TEXT_FIELD_CURSOR;
    f->text[f->cursor + 1] = '\0';
    const bool fits = text_length(f->font, f->text) < f->width - 9;
    f->text[f->cursor] = '\0';
    return fits;
}

}  // namespace

bool text_field_open(text_field* f, char* text, int width, int max_len, const FONT* font)
{
    if (!text || !font || max_len < 2)
        return false;
    *f = text_field{text, max_len, width, font, 0};
    // The caller's text need not be terminated within the field.
    const char* end = static_cast<const char*>(std::memchr(text, '\0', static_cast<size_t>(max_len)));
    const int length = end ? static_cast<int>(end - text) : max_len;
    f->cursor = length < last_position(f) ? length : last_position(f);
    text[f->cursor] = '\0';
    return true;
}

int text_field_key(text_field* f, int entry)
{
    const int code = (entry >> 8) & 0xFF;
    const int c = entry & 0xFF;
    f->text[f->cursor] = '\0';
    switch (code) {
    case KEY_ESC:
        return GET_STRING_CANCEL;
    case KEY_ENTER:
        return GET_STRING_OK;
    case KEY_TAB:
    case KEY_UP:
    case KEY_DOWN:
        return GET_STRING_LEAVE;
    case KEY_BACKSPACE:
        if (f->cursor > 0)
            f->text[--f->cursor] = '\0';
        return TEXT_FIELD_EDITING;
    default:
        break;
    }
    if (f->cursor >= last_position(f) || !allowed(c) || (c == ' ' && f->cursor == 0))
        return TEXT_FIELD_EDITING;
    if (fits_another(f)) {
        f->text[f->cursor++] = static_cast<char>(c);
        f->text[f->cursor] = '\0';
    }
    return TEXT_FIELD_EDITING;
}

void text_field_show_cursor(text_field* f, int frame)
{
    f->text[f->cursor] = ((frame + 1) & 8) ? TEXT_FIELD_CURSOR : ' ';
    f->text[f->cursor + 1] = '\0';
}

void text_field_hide_cursor(text_field* f) { f->text[f->cursor] = '\0'; }
