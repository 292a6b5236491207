// UTF-8 text helpers. Every string of the layer is UTF-8; these decode,
// encode, measure, compare and copy it. Sizes are in bytes unless a name
// says characters.
#pragma once

// Decodes one character at *s and advances *s past it.
int a4_ugetx(const char** s);
// Decodes the first character of s.
int a4_ugetc(const char* s);
// Encodes c at s; returns the number of bytes written (1 to 6).
int a4_usetc(char* s, int c);
// Bytes that a4_usetc writes for c.
int a4_ucwidth(int c);
// Length of the character at s as announced by its first byte (1 to 8).
int a4_uwidth(const char* s);
// Characters before the terminator.
int a4_ustrlen(const char* s);
// Bytes before the terminator.
int a4_ustrsize(const char* s);
// Byte offset of character index; negative indexes count from the end.
int a4_uoffset(const char* s, int index);
// Character at index; negative indexes count from the end.
int a4_ugetat(const char* s, int index);
int a4_utolower(int c);
bool a4_uisspace(int c);
// Compares after a4_utolower; the difference of the first unequal pair.
int a4_ustricmp(const char* a, const char* b);
// Bounded copies: whole characters only, always terminated when size >= 1.
// A size of 0 or less writes nothing.
char* a4_ustrzcpy(char* dest, int size, const char* src);
char* a4_ustrzcat(char* dest, int size, const char* src);
char* a4_ustrzncpy(char* dest, int size, const char* src, int n);
// Characters below 256 as one byte, others as '^'; at most size - 1 bytes.
char* a4_utoascii(const char* src, char* buf, int size);
