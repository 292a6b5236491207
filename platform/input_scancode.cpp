// SDL scancodes to key codes, the modifier word and the character of a key.
#include <SDL3/SDL_keyboard.h>

#include <array>

#include "platform/input_sdl.h"

namespace {

struct scancode_pair {
    int scancode;
    int code;
};

// Keys beyond the letter, digit, function-key and keypad-digit runs (those
// are computed in input_key_from_scancode).
constexpr scancode_pair SINGLE_KEYS[] = {
    {SDL_SCANCODE_0, 27},           {SDL_SCANCODE_RETURN, 67},       {SDL_SCANCODE_ESCAPE, 59},
    {SDL_SCANCODE_BACKSPACE, 63},   {SDL_SCANCODE_TAB, 64},          {SDL_SCANCODE_SPACE, 75},
    {SDL_SCANCODE_MINUS, 61},       {SDL_SCANCODE_EQUALS, 62},       {SDL_SCANCODE_LEFTBRACKET, 65},
    {SDL_SCANCODE_RIGHTBRACKET, 66}, {SDL_SCANCODE_BACKSLASH, 70},   {SDL_SCANCODE_SEMICOLON, 68},
    {SDL_SCANCODE_APOSTROPHE, 69},  {SDL_SCANCODE_GRAVE, 60},        {SDL_SCANCODE_COMMA, 72},
    {SDL_SCANCODE_PERIOD, 73},      {SDL_SCANCODE_SLASH, 74},        {SDL_SCANCODE_CAPSLOCK, 126},
    {SDL_SCANCODE_PRINTSCREEN, 92}, {SDL_SCANCODE_SCROLLLOCK, 124},  {SDL_SCANCODE_PAUSE, 93},
    {SDL_SCANCODE_INSERT, 76},      {SDL_SCANCODE_HOME, 78},         {SDL_SCANCODE_PAGEUP, 80},
    {SDL_SCANCODE_DELETE, 77},      {SDL_SCANCODE_END, 79},          {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_RIGHT, 83},       {SDL_SCANCODE_LEFT, 82},         {SDL_SCANCODE_DOWN, 85},
    {SDL_SCANCODE_UP, 84},          {SDL_SCANCODE_NUMLOCKCLEAR, 125}, {SDL_SCANCODE_KP_DIVIDE, 86},
    {SDL_SCANCODE_KP_MULTIPLY, 87}, {SDL_SCANCODE_KP_MINUS, 88},     {SDL_SCANCODE_KP_PLUS, 89},
    {SDL_SCANCODE_KP_ENTER, 91},    {SDL_SCANCODE_KP_0, 37},         {SDL_SCANCODE_KP_PERIOD, 90},
    {SDL_SCANCODE_NONUSBACKSLASH, 71}, {SDL_SCANCODE_APPLICATION, 123}, {SDL_SCANCODE_INTERNATIONAL2, 96},
    {SDL_SCANCODE_INTERNATIONAL3, 95}, {SDL_SCANCODE_LCTRL, 117},    {SDL_SCANCODE_LSHIFT, 115},
    {SDL_SCANCODE_LALT, 119},       {SDL_SCANCODE_LGUI, 121},        {SDL_SCANCODE_RCTRL, 118},
    {SDL_SCANCODE_RSHIFT, 116},     {SDL_SCANCODE_RALT, 120},        {SDL_SCANCODE_RGUI, 122},
    // The back key of handheld systems acts as Esc.
    {SDL_SCANCODE_AC_BACK, 59},
};

constexpr int TABLE_SIZE = 512;

constexpr std::array<unsigned char, TABLE_SIZE> build_table()
{
    std::array<unsigned char, TABLE_SIZE> t{};
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_Z; ++sc)
        t[sc] = static_cast<unsigned char>(sc - 3);
    for (int sc = SDL_SCANCODE_1; sc <= SDL_SCANCODE_9; ++sc)
        t[sc] = static_cast<unsigned char>(sc - 2);
    for (int sc = SDL_SCANCODE_F1; sc <= SDL_SCANCODE_F12; ++sc)
        t[sc] = static_cast<unsigned char>(sc - 11);
    for (int sc = SDL_SCANCODE_KP_1; sc <= SDL_SCANCODE_KP_9; ++sc)
        t[sc] = static_cast<unsigned char>(sc - 51);
    for (const scancode_pair& p : SINGLE_KEYS)
        t[p.scancode] = static_cast<unsigned char>(p.code);
    return t;
}

constexpr std::array<unsigned char, TABLE_SIZE> SCANCODE_TO_KEY = build_table();
static_assert(SDL_SCANCODE_AC_BACK < TABLE_SIZE);

}  // namespace

int input_key_from_scancode(int scancode)
{
    if (scancode < 0 || scancode >= TABLE_SIZE)
        return 0;
    return SCANCODE_TO_KEY[scancode];
}

int input_shifts_from_mod(unsigned mod)
{
    int s = 0;
    if (mod & SDL_KMOD_SHIFT)
        s |= 0x1;
    if (mod & SDL_KMOD_CTRL)
        s |= 0x2;
    if (mod & SDL_KMOD_ALT)
        s |= 0x4;
    if (mod & SDL_KMOD_NUM)
        s |= 0x200;
    if (mod & SDL_KMOD_CAPS)
        s |= 0x400;
    return s;
}

int input_key_character(int scancode, int code, unsigned mod)
{
    switch (code) {
    case KEYC_ESC:
        return 27;
    case KEYC_BACKSPACE:
        return 8;
    case KEYC_TAB:
        return 9;
    case KEYC_ENTER:
    case KEYC_ENTER_PAD:
        return 13;
    case KEYC_DEL:
        return 127;
    default:
        break;
    }
    auto sc = static_cast<SDL_Scancode>(scancode);
    if (mod & (SDL_KMOD_CTRL | SDL_KMOD_ALT)) {
        SDL_Keycode k = SDL_GetKeyFromScancode(sc, SDL_KMOD_NONE, false);
        if ((mod & SDL_KMOD_CTRL) && k >= 'a' && k <= 'z')
            return static_cast<int>(k - 'a' + 1);
        return 0;
    }
    SDL_Keycode k = SDL_GetKeyFromScancode(sc, static_cast<SDL_Keymod>(mod), false);
    return (k >= 32 && k <= 255) ? static_cast<int>(k) : 0;
}
