// SDL scancodes to key codes, the modifier word and the character of a key.
#include <SDL3/SDL_keyboard.h>

#include <array>

#include "platform/input_sdl.h"

namespace {

// Translates SDL's scancodes and modifier state into the game's key codes, modifier word and
// characters. Key codes come from a table built at compile time, computed for the regular runs and
// listed pair by pair for the other keys, so a lookup is one bounds check and one read. Characters
// are worked out separately: a few keys have fixed ones, and the rest depend on the keyboard
// layout and the modifiers held.
struct scancode_pair {
    int scancode;
    int code;
};

// Keys beyond the letter, digit, function-key and keypad-digit runs (those
// are computed in input_key_from_scancode).
constexpr scancode_pair SINGLE_KEYS[] = {
    {SDL_SCANCODE_0, KEY_0},           {SDL_SCANCODE_RETURN, KEY_ENTER},       {SDL_SCANCODE_ESCAPE, KEY_ESC},
    {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},   {SDL_SCANCODE_TAB, KEY_TAB},          {SDL_SCANCODE_SPACE, KEY_SPACE},
    {SDL_SCANCODE_MINUS, KEY_MINUS},       {SDL_SCANCODE_EQUALS, KEY_EQUALS},       {SDL_SCANCODE_LEFTBRACKET, KEY_OPENBRACE},
    {SDL_SCANCODE_RIGHTBRACKET, KEY_CLOSEBRACE}, {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},   {SDL_SCANCODE_SEMICOLON, KEY_COLON},
    {SDL_SCANCODE_APOSTROPHE, KEY_QUOTE},  {SDL_SCANCODE_GRAVE, KEY_TILDE},        {SDL_SCANCODE_COMMA, KEY_COMMA},
    {SDL_SCANCODE_PERIOD, KEY_STOP},      {SDL_SCANCODE_SLASH, KEY_SLASH},        {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK},
    {SDL_SCANCODE_PRINTSCREEN, KEY_PRTSCR}, {SDL_SCANCODE_SCROLLLOCK, KEY_SCRLOCK},  {SDL_SCANCODE_PAUSE, KEY_PAUSE},
    {SDL_SCANCODE_INSERT, KEY_INSERT},      {SDL_SCANCODE_HOME, KEY_HOME},         {SDL_SCANCODE_PAGEUP, KEY_PGUP},
    {SDL_SCANCODE_DELETE, KEY_DEL},      {SDL_SCANCODE_END, KEY_END},          {SDL_SCANCODE_PAGEDOWN, KEY_PGDN},
    {SDL_SCANCODE_RIGHT, KEY_RIGHT},       {SDL_SCANCODE_LEFT, KEY_LEFT},         {SDL_SCANCODE_DOWN, KEY_DOWN},
    {SDL_SCANCODE_UP, KEY_UP},          {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK}, {SDL_SCANCODE_KP_DIVIDE, KEY_SLASH_PAD},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_ASTERISK}, {SDL_SCANCODE_KP_MINUS, KEY_MINUS_PAD},     {SDL_SCANCODE_KP_PLUS, KEY_PLUS_PAD},
    {SDL_SCANCODE_KP_ENTER, KEY_ENTER_PAD},    {SDL_SCANCODE_KP_0, KEY_0_PAD},         {SDL_SCANCODE_KP_PERIOD, KEY_DEL_PAD},
    {SDL_SCANCODE_NONUSBACKSLASH, KEY_BACKSLASH2}, {SDL_SCANCODE_APPLICATION, KEY_MENU}, {SDL_SCANCODE_INTERNATIONAL2, KEY_KANA},
    {SDL_SCANCODE_INTERNATIONAL3, KEY_YEN}, {SDL_SCANCODE_LCTRL, KEY_LCONTROL},    {SDL_SCANCODE_LSHIFT, KEY_LSHIFT},
    {SDL_SCANCODE_LALT, KEY_ALT},       {SDL_SCANCODE_LGUI, KEY_LWIN},        {SDL_SCANCODE_RCTRL, KEY_RCONTROL},
    {SDL_SCANCODE_RSHIFT, KEY_RSHIFT},     {SDL_SCANCODE_RALT, KEY_ALTGR},        {SDL_SCANCODE_RGUI, KEY_RWIN},
    // The back key of handheld systems acts as Esc.
    {SDL_SCANCODE_AC_BACK, KEY_ESC},
};

// Bounds both the table and the check in input_key_from_scancode; a listed scancode at or above it
// would not fit.
constexpr int TABLE_SIZE = 512;

// Entries that nothing fills stay 0, which means "not mapped". Codes are stored as bytes, so a key
// code must not exceed 255.
constexpr std::array<unsigned char, TABLE_SIZE> build_table()
{
    std::array<unsigned char, TABLE_SIZE> t{};
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_Z; ++sc)
        t[sc] = static_cast<unsigned char>(KEY_A + (sc - SDL_SCANCODE_A));
    // SDL places the digit 0 after 9, while the key codes place it before 1, so the run covers 1
    // to 9 and 0 is listed singly. SDL_SCANCODE_3 becomes KEY_0 + 1 + 2, that is KEY_0 + 3.
    for (int sc = SDL_SCANCODE_1; sc <= SDL_SCANCODE_9; ++sc)
        t[sc] = static_cast<unsigned char>(KEY_0 + 1 + (sc - SDL_SCANCODE_1));
    for (int sc = SDL_SCANCODE_F1; sc <= SDL_SCANCODE_F12; ++sc)
        t[sc] = static_cast<unsigned char>(KEY_F1 + (sc - SDL_SCANCODE_F1));
    for (int sc = SDL_SCANCODE_KP_1; sc <= SDL_SCANCODE_KP_9; ++sc)
        t[sc] = static_cast<unsigned char>(KEY_0_PAD + 1 + (sc - SDL_SCANCODE_KP_1));
    // Runs last, so a listed pair would override a computed entry for the same scancode.
    for (const scancode_pair& p : SINGLE_KEYS)
        t[p.scancode] = static_cast<unsigned char>(p.code);
    return t;
}

constexpr std::array<unsigned char, TABLE_SIZE> SCANCODE_TO_KEY = build_table();
// AC_BACK is the highest scancode in the list, so if it fits, the other pairs do too.
static_assert(SDL_SCANCODE_AC_BACK < TABLE_SIZE);

}  // namespace

int input_key_from_scancode(int scancode)
{
    if (scancode < 0 || scancode >= TABLE_SIZE)
        return 0;
    return SCANCODE_TO_KEY[scancode];
}

// The shift, control and alt masks match either the left or the right key; the num and caps bits
// tell that the lock is on, not that its key is held.
int input_shifts_from_mod(unsigned mod)
{
    int s = 0;
    if (mod & SDL_KMOD_SHIFT)
        s |= KB_SHIFT_FLAG;
    if (mod & SDL_KMOD_CTRL)
        s |= KB_CTRL_FLAG;
    if (mod & SDL_KMOD_ALT)
        s |= KB_ALT_FLAG;
    if (mod & SDL_KMOD_NUM)
        s |= KB_NUMLOCK_FLAG;
    if (mod & SDL_KMOD_CAPS)
        s |= KB_CAPSLOCK_FLAG;
    return s;
}

int input_key_character(int scancode, int code, unsigned mod)
{
    // Decided by key code before the modifiers are looked at, so Ctrl+Enter still gives 13, and
    // keys mapped to the same code, such as the back key and Esc, give the same character.
    switch (code) {
    case KEY_ESC:
        return 27;
    case KEY_BACKSPACE:
        return 8;
    case KEY_TAB:
        return 9;
    case KEY_ENTER:
    case KEY_ENTER_PAD:
        return 13;
    case KEY_DEL:
        return 127;
    default:
        break;
    }
    auto sc = static_cast<SDL_Scancode>(scancode);
    if (mod & (SDL_KMOD_CTRL | SDL_KMOD_ALT)) {
        // Looked up without modifiers so that Shift or Caps Lock cannot turn the letter into a
        // capital and miss the a-z test: Ctrl+C and Ctrl+Shift+C both give 3. With Alt alone the
        // result is 0.
        SDL_Keycode k = SDL_GetKeyFromScancode(sc, SDL_KMOD_NONE, false);
        if ((mod & SDL_KMOD_CTRL) && k >= 'a' && k <= 'z')
            return static_cast<int>(k - 'a' + 1);
        return 0;
    }
    SDL_Keycode k = SDL_GetKeyFromScancode(sc, static_cast<SDL_Keymod>(mod), false);
    // Keys without a character, such as the arrows, have keycodes far above 255 and give 0. The
    // upper limit also fits the low byte that input_keybuf_push keeps for the character.
    return (k >= 32 && k <= 255) ? static_cast<int>(k) : 0;
}
