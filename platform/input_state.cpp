// Storage of the input state and the keyboard ring buffer.
#include "platform/input_sdl.h"

unsigned char input_key[INPUT_KEY_COUNT];
int input_key_shifts = 0;
int input_mouse_x = 0, input_mouse_y = 0, input_mouse_b = 0;

namespace {

struct keybuf_state {
    int entries[INPUT_KEYBUF_SLOTS];
    int head;  // next write
    int tail;  // next read
};

keybuf_state g_keybuf;

}  // namespace

bool input_keybuf_empty() { return g_keybuf.head == g_keybuf.tail; }

int input_keybuf_pop()
{
    if (input_keybuf_empty())
        return 0;
    int entry = g_keybuf.entries[g_keybuf.tail];
    g_keybuf.tail = (g_keybuf.tail + 1) % INPUT_KEYBUF_SLOTS;
    return entry;
}

void input_keybuf_push(int code, int character)
{
    int next = (g_keybuf.head + 1) % INPUT_KEYBUF_SLOTS;
    if (next == g_keybuf.tail)
        return;  // full: the newest entry is the one lost
    g_keybuf.entries[g_keybuf.head] = code * 256 + (character & 0xFF);
    g_keybuf.head = next;
}

void input_keybuf_clear() { g_keybuf.head = g_keybuf.tail = 0; }
