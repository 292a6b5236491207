// The game's small doors to the platform: files and folders in the user's
// area, case-insensitive comparison, the high-resolution clock and pacing.
#pragma once

#include <cstdio>

FILE* port_fopen(const char* path, const char* mode);
int port_mkdir(const char* path);
int port_stricmp(const char* a, const char* b);
int port_qpc_low();
int port_qpf_low();
void port_wait_tick();
// Typing into a text field at canvas height y: on while the field is open,
// so that every keyboard layout and input method types (off again after).
void port_text_input(int on, int y);
void port_open_url(const char* url);
