// The names the controls menu shows for key codes.
#include <cstdio>

#include "game/frontend/menu.h"
#include "platform/keycodes.h"

namespace {

struct key_name {
    int code;
    const char* name;
};

// The keys that are neither letters, digits nor function keys. Both
// backslash keys read the same, as on the keyboards the game grew up on.
constexpr key_name named_keys[] = {
    {KEY_ESC, "ESC"},          {KEY_TILDE, "TILDE"},        {KEY_MINUS, "-"},
    {KEY_EQUALS, "="},         {KEY_BACKSPACE, "Backspace"}, {KEY_TAB, "Tab"},
    {KEY_OPENBRACE, "{"},      {KEY_CLOSEBRACE, "}"},       {KEY_ENTER, "Enter"},
    {KEY_COLON, ":"},          {KEY_QUOTE, "'"},            {KEY_BACKSLASH, "\\"},
    {KEY_BACKSLASH2, "\\"},    {KEY_COMMA, ","},            {KEY_STOP, "."},
    {KEY_SLASH, "/"},          {KEY_SPACE, "Space"},        {KEY_INSERT, "Insert"},
    {KEY_DEL, "Delete"},       {KEY_HOME, "Home"},          {KEY_END, "End"},
    {KEY_PGUP, "Pg Up"},       {KEY_PGDN, "Pg Down"},       {KEY_LEFT, "Left"},
    {KEY_RIGHT, "Right"},      {KEY_UP, "Up"},              {KEY_DOWN, "Down"},
    {KEY_SLASH_PAD, "/ (Pad)"}, {KEY_ASTERISK, "*"},        {KEY_MINUS_PAD, "- (Pad)"},
    {KEY_PLUS_PAD, "+ (Pad)"}, {KEY_DEL_PAD, "Del (Pad)"},  {KEY_ENTER_PAD, "Enter (Pad)"},
    {KEY_PRTSCR, "Print Screen"}, {KEY_PAUSE, "Pause"},     {KEY_YEN, "Yen"},
    {KEY_KANA, "Kana"},        {105, ";"},                  {KEY_LSHIFT, "L Shift"},
    {KEY_RSHIFT, "R Shift"},   {KEY_LCONTROL, "L Ctrl"},    {KEY_RCONTROL, "R Ctrl"},
    {KEY_ALT, "Alt"},          {KEY_ALTGR, "Alt Gr"},       {KEY_LWIN, "Left Win"},
    {KEY_RWIN, "Right Win"},   {KEY_MENU, "Menu"},          {KEY_SCRLOCK, "Scroll Lock"},
    {KEY_NUMLOCK, "Num Lock"}, {KEY_CAPSLOCK, "Caps Lock"},
};

}  // namespace

void key_to_str(int code, char* out, int size)
{
    if (!out || size <= 0)
        return;
    // The code comes from a profile's control record, which its checksum
    // does not cover: any value must give a name, never an index outside.
    if (code >= KEY_A && code <= KEY_Z) {
        // R has always been shown in small letter.
        std::snprintf(out, size, "%c", code == KEY_R ? 'r' : 'A' + (code - KEY_A));
    } else if (code >= KEY_0 && code <= KEY_9) {
        std::snprintf(out, size, "%d", code - KEY_0);
    } else if (code >= KEY_0_PAD && code <= KEY_9_PAD) {
        std::snprintf(out, size, "%d (Pad)", code - KEY_0_PAD);
    } else if (code >= KEY_F1 && code <= KEY_F12) {
        std::snprintf(out, size, "F%d", code - KEY_F1 + 1);
    } else {
        const char* name = "undefined";
        for (const key_name& k : named_keys) {
            if (k.code == code) {
                name = k.name;
                break;
            }
        }
        std::snprintf(out, size, "%s", name);
    }
}
