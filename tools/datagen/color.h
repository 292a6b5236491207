// Colour arithmetic for 32-bit artwork (0x00RRGGBB, no alpha byte: the
// game's mask colour is compared against the whole pixel) and a
// deterministic hash noise, so that texture detail is the same on every run.
#pragma once

#include <cstdint>

inline constexpr int DG_MASK = 0xFF00FF;

constexpr int rgb(int r, int g, int b)
{
    return ((r & 255) << 16) | ((g & 255) << 8) | (b & 255);
}
constexpr int red_of(int c) { return (c >> 16) & 255; }
constexpr int green_of(int c) { return (c >> 8) & 255; }
constexpr int blue_of(int c) { return c & 255; }

// Linear mix, t in [0, 1]. Never yields the mask colour by accident: such a
// result is nudged by one green step.
int mix(int a, int b, float t);
// Scales brightness (f < 1 darker, > 1 lighter, clamped).
int scale(int c, float f);
int safe_color(int c);

// Hash noise in [0, 1) of integer coordinates and a seed.
float hash01(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1) with the given cell size, tiling with period
// (px, py) cells when they are positive, so textures can be made seamless.
float value_noise(float x, float y, float cell, uint32_t seed, int px = 0, int py = 0);

// A ramp of five colours from one base hue: outline, shadow, base, light, glint.
struct ramp;
ramp ramp_of(int base);
