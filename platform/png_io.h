// PNG reading and writing through libpng, for every part of the program
// that loads or saves PNG files (the game's image registry, screenshots,
// frame capture).
//
// Decoding keeps the kinds that the callers tell apart: palette images stay
// 8-bit indexed (SDL_PIXELFORMAT_INDEX8, with transparency entries carried
// into the palette's alpha), other images become RGB24 or RGBA32 (byte
// order R, G, B, A), with grey expanded and 16-bit samples reduced to 8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

// Images larger than this in either direction are refused before any
// pixel memory is reserved.
inline constexpr int PNG_IO_MAX_SIDE = 16384;

// Decodes a PNG held in memory; null on any error. Free with SDL_DestroySurface.
SDL_Surface* png_io_decode(const void* data, size_t size);

// Encodes a surface: INDEX8 with its palette, RGB24 and RGBA32 as they are,
// any other format converted to RGBA32. Returns false on any error.
bool png_io_encode_surface(SDL_Surface* surface, std::vector<uint8_t>* out);
// Encodes a plain buffer of R, G, B, A bytes (pitch bytes per row); with
// keep_alpha false the alpha bytes are dropped and an RGB file results.
bool png_io_encode_rgba(const uint8_t* rgba, int w, int h, int pitch, bool keep_alpha,
                        std::vector<uint8_t>* out);

// Encode and write atomically to a file-system path (see atomic_file.h).
bool png_io_save_surface(const char* path, SDL_Surface* surface);
bool png_io_save_rgba(const char* path, const uint8_t* rgba, int w, int h, int pitch, bool keep_alpha);
