// Frame capture: saves chosen frames as PNG files at given times or ticks,
// and ends a run after a given time or tick count.
#pragma once

#include <cstdint>

struct BITMAP;
struct SDL_Renderer;

inline constexpr int CAPTURE_LIST_MAX = 64;

void capture_configure(int argc, char** argv);
bool capture_pending();
// Saves what is due from the finished picture of the renderer.
void capture_frame(SDL_Renderer* renderer);
// Runs without a window: saves what is due from the bitmap itself.
void capture_bitmap(const BITMAP* bmp);
bool capture_exit_requested();

// Reads "n,n,n" into out (at most max numbers); returns how many.
int capture_parse_list(const char* text, uint64_t* out, int max);
// Reads one unsigned decimal (leading spaces skipped, no digits = 0,
// saturating); *end receives the first character after it.
uint64_t capture_parse_number(const char* text, const char** end);

// The folder in use ("" = capture off) and the next sequence number.
const char* capture_folder();
int capture_sequence();
// Tests: everything back to zero.
void capture_reset_for_test();
