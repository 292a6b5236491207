// Key codes: the numbering 1..126 of the key array, of keyboard-buffer
// entries (code x 256 + character) and of stored control settings. The
// platform input maps SDL scan codes onto it; the drawing layer's input
// calls and the game read it. One definition for all of them.
#pragma once

enum : int {
    KEY_A = 1, KEY_B = 2, KEY_C = 3, KEY_D = 4, KEY_E = 5, KEY_F = 6, KEY_G = 7, KEY_H = 8, KEY_I = 9,
    KEY_J = 10, KEY_K = 11, KEY_L = 12, KEY_M = 13, KEY_N = 14, KEY_O = 15, KEY_P = 16, KEY_Q = 17, KEY_R = 18,
    KEY_S = 19, KEY_T = 20, KEY_U = 21, KEY_V = 22, KEY_W = 23, KEY_X = 24, KEY_Y = 25, KEY_Z = 26,
    KEY_0 = 27, KEY_1 = 28, KEY_2 = 29, KEY_3 = 30, KEY_4 = 31, KEY_5 = 32, KEY_6 = 33, KEY_7 = 34, KEY_8 = 35, KEY_9 = 36,
    KEY_0_PAD = 37, KEY_1_PAD = 38, KEY_2_PAD = 39, KEY_3_PAD = 40, KEY_4_PAD = 41,
    KEY_5_PAD = 42, KEY_6_PAD = 43, KEY_7_PAD = 44, KEY_8_PAD = 45, KEY_9_PAD = 46,
    KEY_F1 = 47, KEY_F2 = 48, KEY_F3 = 49, KEY_F4 = 50, KEY_F5 = 51, KEY_F6 = 52,
    KEY_F7 = 53, KEY_F8 = 54, KEY_F9 = 55, KEY_F10 = 56, KEY_F11 = 57, KEY_F12 = 58,
    KEY_ESC = 59, KEY_TILDE = 60, KEY_MINUS = 61, KEY_EQUALS = 62, KEY_BACKSPACE = 63, KEY_TAB = 64,
    KEY_OPENBRACE = 65, KEY_CLOSEBRACE = 66, KEY_ENTER = 67, KEY_COLON = 68, KEY_QUOTE = 69,
    KEY_BACKSLASH = 70, KEY_BACKSLASH2 = 71, KEY_COMMA = 72, KEY_STOP = 73, KEY_SLASH = 74,
    KEY_SPACE = 75, KEY_INSERT = 76, KEY_DEL = 77, KEY_HOME = 78, KEY_END = 79, KEY_PGUP = 80,
    KEY_PGDN = 81, KEY_LEFT = 82, KEY_RIGHT = 83, KEY_UP = 84, KEY_DOWN = 85, KEY_SLASH_PAD = 86,
    KEY_ASTERISK = 87, KEY_MINUS_PAD = 88, KEY_PLUS_PAD = 89, KEY_DEL_PAD = 90, KEY_ENTER_PAD = 91,
    KEY_PRTSCR = 92, KEY_PAUSE = 93, KEY_YEN = 95, KEY_KANA = 96,
    KEY_MODIFIERS = 115,
    KEY_LSHIFT = 115, KEY_RSHIFT = 116, KEY_LCONTROL = 117, KEY_RCONTROL = 118, KEY_ALT = 119,
    KEY_ALTGR = 120, KEY_LWIN = 121, KEY_RWIN = 122, KEY_MENU = 123, KEY_SCRLOCK = 124,
    KEY_NUMLOCK = 125, KEY_CAPSLOCK = 126,
    KEY_MAX = 127
};

// Flags of the modifier word.
enum : int {
    KB_SHIFT_FLAG = 0x1,
    KB_CTRL_FLAG = 0x2,
    KB_ALT_FLAG = 0x4,
    KB_NUMLOCK_FLAG = 0x200,
    KB_CAPSLOCK_FLAG = 0x400
};
